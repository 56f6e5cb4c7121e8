// Named ranges of .xls workbooks: as spreadsheet programs save them, the
// areas a range may cover, names that are no tables, and damaged name
// records.
#include <gtest/gtest.h>

#include "biff_workbook.h"
#include "datasource/data_source.h"
#include "datasource/workbook_reader.h"
#include "support/temp_folder.h"
#include "test_tables.h"

namespace tavlen {
namespace {

using test::TempFolder;
using testing::AllRows;
using testing::kNull;
using testing::Rows;

const std::string kFixtures = TAVLEN_TEST_FIXTURES;

// Writes `book` into `folder` as an .xls file.
std::string WriteBook(const TempFolder& folder, const biff::Book& book) {
  const std::string stream = biff::WorkbookStream(book);
  EXPECT_FALSE(stream.empty());
  std::string error;
  const std::string file = biff::CompoundFile(stream, error);
  EXPECT_FALSE(file.empty()) << error;
  return folder.Write("book.xls", file);
}

struct SavedCase {
  const char* what;  // the fixture's file name
  std::vector<std::string> tables;
  Rows rows;
  long firstRow;  // the sheet row of the first person
};

class SavedByASpreadsheetProgram : public ::testing::TestWithParam<SavedCase> {};

// The range opens, and nothing of the cells around it.
TEST_P(SavedByASpreadsheetProgram, TheRangeIsTheTable) {
  const std::string path = kFixtures + "/" + GetParam().what;
  std::vector<std::string> names;
  ReadResult r = XlsTableNames(path, names);
  ASSERT_TRUE(r) << r.Describe(path);
  EXPECT_EQ(names, GetParam().tables);
  DataFileOpening opening = OpenDataFile(path);
  ASSERT_TRUE(opening.result) << opening.result.Describe(path);
  RecordSet& records = *opening.records;
  EXPECT_EQ(records.TableName(), "Employee Database");
  EXPECT_EQ(records.Columns(), (std::vector<std::string>{"Name", "Reports To", "Department"}));
  EXPECT_EQ(AllRows(records), GetParam().rows);
  records.MoveFirst();
  EXPECT_EQ(records.SourceRow(), GetParam().firstRow);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, SavedByASpreadsheetProgram,
    ::testing::Values(
        // B3:D7 of "People", with a title above, cells left, right and below
        SavedCase{"range_libreoffice.xls",
                  {"Employee Database", "Notes$", "Offices", "People$"},
                  {{"Ann", kNull, "Board"},
                   {"Bob", "Ann", "Sales"},
                   {"Cy", "Ann", "IT"},
                   {"Di", "Bob", "7"}},
                  4},
        // C2:E6 of "Org", with a numbered column left and notes right and below
        SavedCase{"range_gnumeric.xls",
                  {"Employee Database", "Org$"},
                  {{"Eva", kNull, "Board"},
                   {"Finn", "Eva", "Finance"},
                   {"Gro", "Eva", "Ingeni\xC3\xB8r"},
                   {"Hal", "Finn", kNull}},
                  3}),
    testing::CaseName());

// The name `name` of the area rows row1..row2, columns column1..column2 of
// sheet `sheet` (all 0-based).
biff::DefinedName Range(const char* name, uint16_t sheet, uint16_t row1, uint16_t row2,
                        uint16_t column1, uint16_t column2) {
  biff::DefinedName n;
  n.name = name, n.sheet = sheet;
  n.row1 = row1, n.row2 = row2, n.column1 = column1, n.column2 = column2;
  return n;
}

// A sheet "Staff": a title in A1, the table's header in B3:C3, two people,
// a cell beside them and one below.
biff::Sheet StaffSheet() {
  biff::Sheet s{"Staff", {}, {}};
  auto text = [&](uint16_t row, uint16_t column, const char* t) {
    s.cells.push_back({row, column, t, std::nullopt, false});
  };
  text(0, 0, "Staff list");
  text(2, 1, "Name"), text(2, 2, "Reports To");
  text(3, 1, "Ann"), text(3, 3, "beside");
  text(4, 1, "Bob"), text(4, 2, "Ann");
  text(6, 1, "below");
  return s;
}

struct AreaCase {
  const char* what;
  uint16_t row1, row2, column1, column2;
  std::vector<std::string> columns;
  Rows rows;
  long firstRow;
};

class RangeArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(RangeArea, GivesTheCellsOfTheArea) {
  const AreaCase& c = GetParam();
  TempFolder folder;
  biff::Book book{{{"Notes", {}, {}}, StaffSheet()}, {}, {}, false};
  book.names.push_back(Range("Employee Database", 1, c.row1, c.row2, c.column1, c.column2));
  const std::string path = WriteBook(folder, book);
  RecordSet records;
  ReadResult r = ReadXlsTable(path, "Employee Database", records);
  ASSERT_TRUE(r) << r.Describe(path);
  EXPECT_EQ(records.Columns(), c.columns);
  EXPECT_EQ(AllRows(records), c.rows);
  records.MoveFirst();
  if (!records.Eof()) {
    EXPECT_EQ(records.SourceRow(), c.firstRow);
  }
}

INSTANTIATE_TEST_SUITE_P(Areas, RangeArea,
                         ::testing::Values(
                             // B3:C5: the header and two people, the cell beside them left out
                             AreaCase{"within the cells",
                                      2,
                                      4,
                                      1,
                                      2,
                                      {"Name", "Reports To"},
                                      {{"Ann", kNull}, {"Bob", "Ann"}},
                                      4},
                             // B3:C9: rows past the sheet's last cell are empty rows of the range
                             AreaCase{"beyond the last cell",
                                      2,
                                      8,
                                      1,
                                      2,
                                      {"Name", "Reports To"},
                                      {{"Ann", kNull},
                                       {"Bob", "Ann"},
                                       {kNull, kNull},
                                       {"below", kNull},
                                       {kNull, kNull},
                                       {kNull, kNull}},
                                      4},
                             // B:C, whole columns: the part of them that holds values
                             AreaCase{
                                 "whole columns",
                                 0,
                                 65535,
                                 1,
                                 2,
                                 {"Name", "Reports To"},
                                 {{"Ann", kNull}, {"Bob", "Ann"}, {kNull, kNull}, {"below", kNull}},
                                 4},
                             // B3 alone: a header and nobody
                             AreaCase{"one cell", 2, 2, 1, 1, {"Name"}, {}, 0}),
                         testing::CaseName());

// The bytes of a formula.
std::string Bytes(std::initializer_list<unsigned> bytes) {
  std::string s;
  for (unsigned b : bytes) s += static_cast<char>(b);
  return s;
}

TEST(XlsNames, OnlyNamesOfOneAreaOfASheetAreTables) {
  TempFolder folder;
  biff::Book book{{StaffSheet(), {"Other", {}, {}}}, {}, {}, false};
  auto name = [&](const char* text, uint16_t options, std::string formula, uint16_t scope = 0) {
    biff::DefinedName n = Range(text, 0, 2, 4, 1, 2);
    n.scope = scope, n.options = options, n.formula = std::move(formula);
    book.names.push_back(n);
  };
  name("Plain", 0, "");
  name("Hidden", 0x0001, "");                                       // still a table
  name("Local", 0, "", 2);                                          // local to "Other"
  name("Cell", 0, Bytes({0x3A, 0, 0, 2, 0, 1, 0}));                 // B3 as a 3-D cell
  name("Valued", 0, Bytes({0x5B, 0, 0, 2, 0, 4, 0, 1, 0, 2, 0}));   // value-class area
  name("\x06", 0x0020, "");                                         // the print area
  name("Macro", 0x000E, "");                                        // a command macro
  name("Answer", 0, Bytes({0x1E, 42, 0}));                          // the number 42
  name("Broken", 0, Bytes({0x3D, 0, 0, 2, 0, 4, 0, 1, 0, 2, 0}));   // #REF!
  name("Nowhere", 0, Bytes({0x3B, 9, 0, 2, 0, 4, 0, 1, 0, 2, 0}));  // no such sheet entry
  name("Both", 0, Bytes({0x3B, 0, 0, 2, 0, 4, 0, 1, 0, 2, 0,   0x3B,
                         1,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10}));  // two areas
  const std::string path = WriteBook(folder, book);
  std::vector<std::string> names;
  ReadResult r = XlsTableNames(path, names);
  ASSERT_TRUE(r) << r.Describe(path);
  EXPECT_EQ(names, (std::vector<std::string>{"Cell", "Hidden", "Local", "Other$", "Plain", "Staff$",
                                             "Valued"}));
  RecordSet records;
  ASSERT_TRUE(ReadXlsTable(path, "Cell", records));
  EXPECT_EQ(records.Columns(), std::vector<std::string>{"Name"});
}

struct DamagedCase {
  const char* what;
  uint16_t type;
  std::string body;
  const char* inMessage;
};

class DamagedNameRecord : public ::testing::TestWithParam<DamagedCase> {};

// Every length of the records is checked against what is there: the
// workbook is refused with a message that names it.
TEST_P(DamagedNameRecord, IsRefusedNamingTheFile) {
  TempFolder folder;
  biff::Book book{{StaffSheet()}, {}, {}, false};
  book.names.push_back(Range("Employee Database", 0, 2, 4, 1, 2));
  book.extraGlobals.push_back({GetParam().type, GetParam().body});
  const std::string path = WriteBook(folder, book);
  DataFileOpening opening = OpenDataFile(path);
  EXPECT_EQ(opening.result.status, ReadStatus::CorruptWorkbook);
  const std::string message = opening.result.Describe(path);
  EXPECT_EQ(message.rfind(path + ": the workbook is damaged: ", 0), 0u) << message;
  EXPECT_NE(message.find(GetParam().inMessage), std::string::npos) << message;
}

// A NAME record: options, no key, name length, formula length, 0, scope,
// four empty text lengths; then the name and the formula.
std::string NameBody(unsigned nameLength, unsigned formulaLength, const std::string& rest) {
  return Bytes({0, 0, 0, nameLength, formulaLength & 0xFF, formulaLength >> 8, 0, 0, 0, 0, 0, 0, 0,
                0}) +
         rest;
}

INSTANTIATE_TEST_SUITE_P(
    Records, DamagedNameRecord,
    ::testing::Values(
        // ten bytes where the fixed part alone takes fourteen
        DamagedCase{"cut short", 0x0018, std::string(10, '\0'), "shorter than its fixed fields"},
        // a name of 40 characters with 3 there
        DamagedCase{"name too long", 0x0018, NameBody(40, 0, Bytes({0, 'A', 'n', 'n'})),
                    "text runs past"},
        // two-byte characters: 3 of them want 6 bytes, 5 are there
        DamagedCase{"wide name cut", 0x0018, NameBody(3, 0, Bytes({1, 'A', 0, 'n', 0, 'n'})),
                    "text runs past"},
        // a formula of 300 bytes with 11 there
        DamagedCase{"formula too long", 0x0018,
                    NameBody(1, 300, Bytes({0, 'X', 0x3B, 0, 0, 2, 0, 4, 0, 1, 0, 2, 0})),
                    "formula runs past"},
        // an external-sheet table of 1000 entries with one there
        DamagedCase{"sheet table cut", 0x0017, Bytes({0xE8, 0x03, 0, 0, 0, 0, 0, 0}),
                    "external-sheet table"},
        // a sheet entry whose name runs past it
        DamagedCase{"sheet entry cut", 0x0085, Bytes({0, 0, 0, 0, 0, 0, 20, 0, 'S'}),
                    "sheet entry"}),
    testing::CaseName());

}  // namespace
}  // namespace tavlen
