// The shipped workbook template, as our own reader opens it.
#include <gtest/gtest.h>

#include "datasource/workbook_reader.h"
#include "platform/runtime_paths.h"

namespace tavlen {
namespace {

TEST(WorkbookTemplate, HoldsTheSixColumnsOfANewDataFileAndNobody) {
  const std::string path = TemplateFile();
  std::vector<std::string> names;
  // A listed name ending in $ is a whole sheet, and a named range is listed without it, so one
  // such name means one sheet and no range.
  ReadResult r = XlsTableNames(path, names);
  ASSERT_TRUE(r) << r.Describe(path);
  EXPECT_EQ(names, std::vector<std::string>{"Employee Database$"});
  RecordSet records;
  r = ReadXlsTable(path, "Employee Database$", records);
  ASSERT_TRUE(r) << r.Describe(path);
  EXPECT_EQ(records.Columns(), (std::vector<std::string>{"Name", "Reports To", "Position",
                                                         "Department", "Telephone", "Symbol"}));
  // Six columns with no records means the header row is there and no row follows it.
  EXPECT_EQ(records.RecordCount(), 0);
}

}  // namespace
}  // namespace tavlen
