// Writes the example workbook from the example text file:
//   make_example_workbook examples/staff.csv examples/staff.xlsx
// The staff go to a sheet "Employee Database"; telephone numbers as numbers.
#include <cstdio>

#include "datasource/text_reader.h"
#include "xlsx_builder.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_example_workbook STAFF.csv OUT.xlsx\n");
    return 2;
  }
  tavlen::RecordSet records;
  tavlen::ReadResult r = tavlen::ReadTextFile(argv[1], records);
  if (!r) {
    std::fprintf(stderr, "%s\n", r.Describe(argv[1]).c_str());
    return 1;
  }
  tavlen::testing::XlsxSheet sheet{"Employee Database", {records.Columns()}};
  int phone = records.ColumnIndex("Telephone");
  for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
    std::vector<std::string> row;
    for (size_t i = 0; i < records.Columns().size(); ++i) {
      auto v = records.Value(static_cast<int>(i));
      row.push_back(!v                             ? ""
                    : static_cast<int>(i) == phone ? "=n:" + std::string(*v)
                                                   : std::string(*v));
    }
    sheet.rows.push_back(row);
  }
  return tavlen::testing::WriteZip(argv[2], tavlen::testing::XlsxParts({sheet})) ? 0 : 1;
}
