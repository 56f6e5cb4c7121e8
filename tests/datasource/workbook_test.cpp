// The workbook readers: values as a spreadsheet shows them, the table list,
// named ranges, and broken or hostile files.
#include <gtest/gtest.h>

#include <zip.h>

#include <fstream>
#include <sstream>

#include "datasource/cell_text.h"
#include "datasource/data_source.h"
#include "datasource/workbook_reader.h"
#include "support/temp_folder.h"
#include "test_tables.h"
#include "xlsx_builder.h"

namespace tavlen {
namespace {

using test::TempFolder;
using testing::AllRows;
using testing::kNull;
using testing::Rows;
using testing::XlsxParts;
using testing::XlsxSheet;

const std::string kFixtures = TAVLEN_TEST_FIXTURES;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(CellText, NumbersAndDatesAsASpreadsheetShowsThem) {
  EXPECT_EQ(NumberCellText(5551234), "5551234");
  EXPECT_EQ(NumberCellText(0.5), "0.5");
  EXPECT_EQ(NumberCellText(-2), "-2");
  EXPECT_EQ(NumberCellText(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(NumberCellText(1e20), "1E+20");
  EXPECT_EQ(NumberCellText(1.5e-7), "1.5E-07");
  EXPECT_EQ(DateCellText(1, false, DateKind::Date), "1900-01-01");
  EXPECT_EQ(DateCellText(60, false, DateKind::Date), "1900-02-29");  // the 1900 system's own day
  EXPECT_EQ(DateCellText(61, false, DateKind::Date), "1900-03-01");
  EXPECT_EQ(DateCellText(45000, false, DateKind::Date), "2023-03-15");
  EXPECT_EQ(DateCellText(0, true, DateKind::Date), "1904-01-01");
  EXPECT_EQ(DateCellText(45000.75, false, DateKind::DateTime), "2023-03-15 18:00:00");
  EXPECT_EQ(DateCellText(0.5, false, DateKind::Time), "12:00:00");
}

TEST(XlsReader, ReadsTheFixtureAsASpreadsheetShowsIt) {
  std::vector<std::string> names;
  ReadResult r = XlsTableNames(kFixtures + "/staff.xls", names);
  ASSERT_TRUE(r) << r.Describe("staff.xls");
  EXPECT_EQ(names, (std::vector<std::string>{"Employee Database$", "Notes$"}));
  RecordSet records;
  r = ReadXlsTable(kFixtures + "/staff.xls", "Employee Database$", records);
  ASSERT_TRUE(r) << r.Describe("staff.xls");
  EXPECT_EQ(records.Columns(),
            (std::vector<std::string>{"Name", "Reports To", "Position", "Department", "Telephone",
                                      "Symbol", "Started", "FTE"}));
  EXPECT_EQ(AllRows(records),
            (Rows{{"Ann", kNull, "Chair", "Board", "5551234", "Executive.sym", "2001-03-14", "1"},
                  {"Bob", "Ann", "Sales Lead", "Sales", "5551235", kNull, "2010-12-31", "0.5"},
                  {"Cy", "Ann", "Ingeni\xC3\xB8r", "IT", kNull, kNull, kNull, "1.25"}}));
  records.MoveFirst();
  EXPECT_EQ(records.SourceRow(), 2);
}

// A spreadsheet program's own copy of the fixture's content.
std::vector<XlsxSheet> StaffSheets() {
  return {{"Notes", {{"Read me first"}}},
          {"Staff",
           {{"Name", "Reports To", "Department", "Telephone", "Started", "Active"},
            {"Ann", "", "Board", "=n:5551234", "=d:37000", "=b:1"},
            {"Bob", "Ann", "=i:Sales & Service", "=n:5551235.5", "", "=b:0"},
            {"Cy", "Ann", "IT"}},
           3,
           2}};
}

TEST(XlsxReader, SharedAndInlineStringsNumbersBooleansAndDates) {
  TempFolder folder;
  std::string path = folder.Path("staff.xlsx");
  ASSERT_TRUE(testing::WriteZip(path, XlsxParts(StaffSheets())));
  std::vector<std::string> names;
  ASSERT_TRUE(XlsxTableNames(path, names));
  EXPECT_EQ(names, (std::vector<std::string>{"Notes$", "Staff$"}));
  RecordSet records;
  ReadResult r = ReadXlsxTable(path, "Staff$", records);
  ASSERT_TRUE(r) << r.Describe(path);
  EXPECT_EQ(records.Columns().size(), 6u);
  EXPECT_EQ(AllRows(records), (Rows{{"Ann", kNull, "Board", "5551234", "2001-04-19", "TRUE"},
                                    {"Bob", "Ann", "Sales & Service", "5551235.5", kNull, "FALSE"},
                                    {"Cy", "Ann", "IT", kNull, kNull, kNull}}));
  records.MoveFirst();
  EXPECT_EQ(records.SourceRow(), 4);  // the table's header is on sheet row 3
}

TEST(XlsxReader, FindsEmployeeDatabaseAsARangeOnAnotherSheet) {
  TempFolder folder;
  std::vector<XlsxSheet> sheets = {
      {"Cover", {{"Staff list 2024"}}},
      {"People list",
       {{"ignored"}, {}, {"Name", "Reports To", "Extra"}, {"Ann", "", "x"}, {"Bob", "Ann", "y"}}}};
  std::string path = folder.Path("named.xlsx");
  ASSERT_TRUE(
      testing::WriteZip(path, XlsxParts(sheets, {{"Employee Database", "'People list'!$A$3:$B$5"},
                                                 {"_xlnm.Print_Area", "Cover!$A$1"}})));
  DataFileOpening opening = OpenDataFile(path);
  ASSERT_TRUE(opening.result) << opening.result.Describe(path);
  EXPECT_EQ(opening.records->TableName(), "Employee Database");
  EXPECT_EQ(opening.records->Columns(), (std::vector<std::string>{"Name", "Reports To"}));
  EXPECT_EQ(AllRows(*opening.records), (Rows{{"Ann", kNull}, {"Bob", "Ann"}}));
}

struct BrokenCase {
  const char* what;
  testing::ZipEntries entries;  // empty: the raw bytes below instead
  std::string raw;
  ReadStatus status;
  long row;
  long column;
};

testing::ZipEntries WithPart(const std::string& name, const std::string& content) {
  testing::ZipEntries parts =
      XlsxParts({{"Employee Database", {{"Name", "Reports To"}, {"Ann", "x"}}}});
  for (auto& p : parts) {
    if (p.first == name) p.second = content;
  }
  return parts;
}

testing::ZipEntries Without(const std::string& name) {
  testing::ZipEntries parts = XlsxParts({{"Employee Database", {{"Name"}}}});
  std::erase_if(parts, [&](const auto& p) { return p.first == name; });
  return parts;
}

class BrokenXlsx : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenXlsx, RefusedWithStatusAndPlace) {
  const BrokenCase& c = GetParam();
  TempFolder folder;
  std::string path = folder.Path("broken.xlsx");
  if (c.entries.empty()) {
    folder.Write("broken.xlsx", c.raw);
  } else {
    ASSERT_TRUE(testing::WriteZip(path, c.entries));
  }
  RecordSet records;
  ReadResult r = ReadXlsxTable(path, "Employee Database$", records);
  EXPECT_EQ(r.status, c.status) << r.Describe(path);
  EXPECT_EQ(r.row, c.row);
  EXPECT_EQ(r.column, c.column);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenXlsx,
    ::testing::Values(
        // not a zip container at all
        BrokenCase{"text", {}, "Name,Reports To\n", ReadStatus::CorruptWorkbook, 0, 0},
        // the first bytes of a zip file and nothing more
        BrokenCase{"truncated",
                   {},
                   std::string("PK\x03\x04\x14\0\0\0", 8),
                   ReadStatus::CorruptWorkbook,
                   0,
                   0},
        // no workbook part
        BrokenCase{"no workbook", Without("xl/workbook.xml"), "", ReadStatus::CorruptWorkbook, 0,
                   0},
        // a worksheet that is not XML
        BrokenCase{"bad xml", WithPart("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>"),
                   "", ReadStatus::CorruptWorkbook, 0, 0},
        // a cell that names a shared string beyond the list, at B2
        BrokenCase{
            "bad string index",
            WithPart(
                "xl/worksheets/sheet1.xml",
                "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"
                "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>99</v></c></row></sheetData></worksheet>"),
            "", ReadStatus::CorruptWorkbook, 2, 2},
        // a cell far beyond the sheet's last column
        BrokenCase{"bad reference",
                   WithPart("xl/worksheets/sheet1.xml",
                            "<worksheet><sheetData><row r=\"7\"><c r=\"ZZZZ7\"><v>1</v></c></row>"
                            "</sheetData></worksheet>"),
                   "", ReadStatus::CorruptWorkbook, 7, 0},
        // two cells so far apart that the table between them is too large
        BrokenCase{"huge area",
                   WithPart("xl/worksheets/sheet1.xml",
                            "<worksheet><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                            "<row r=\"1000000\"><c "
                            "r=\"XFD1000000\"><v>1</v></c></row></sheetData></worksheet>"),
                   "", ReadStatus::FileTooLarge, 0, 0},
        // a worksheet that inflates beyond the part bound (a zip bomb)
        BrokenCase{"zip bomb",
                   WithPart("xl/worksheets/sheet1.xml",
                            "<worksheet>" + std::string(size_t{40} << 20, ' ')),
                   "", ReadStatus::FileTooLarge, 0, 0},
        // a sheet with nothing in it has no header
        BrokenCase{"empty sheet",
                   WithPart("xl/worksheets/sheet1.xml", "<worksheet><sheetData/></worksheet>"), "",
                   ReadStatus::Empty, 0, 0}),
    testing::CaseName());

// A part that claims to be small and inflates to far more than the bound:
// reading stops at the bound, whatever the container says.
TEST(XlsxReader, APartThatLiesAboutItsSizeIsNotReadBeyondTheBound) {
  TempFolder folder;
  std::string path = folder.Path("liar.xlsx");
  ASSERT_TRUE(testing::WriteZip(
      path,
      WithPart("xl/worksheets/sheet1.xml", "<worksheet>" + std::string(size_t{40} << 20, ' '))));
  std::string bytes = Slurp(path);
  const std::string part = "xl/worksheets/sheet1.xml";
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto get16 = [&](size_t at) {
    return static_cast<size_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<size_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
  };
  int patched = 0;
  for (size_t at = 0; at + 46 < bytes.size(); ++at) {
    if (bytes.compare(at, 4, "PK\x03\x04") == 0 && bytes.compare(at + 30, part.size(), part) == 0 &&
        get16(at + 26) == part.size()) {
      put32(at + 22, 1000), ++patched;  // the local header's uncompressed size
    } else if (bytes.compare(at, 4, "PK\x01\x02") == 0 &&
               bytes.compare(at + 46, part.size(), part) == 0 && get16(at + 28) == part.size()) {
      put32(at + 24, 1000), ++patched;  // the central directory's
    }
  }
  ASSERT_EQ(patched, 2);
  folder.Write("liar.xlsx", bytes);
  RecordSet records;
  ReadResult r = ReadXlsxTable(path, "Employee Database$", records);
  EXPECT_TRUE(r.status == ReadStatus::FileTooLarge || r.status == ReadStatus::CorruptWorkbook)
      << r.Describe(path);
}

// Damaged workbooks on which the .xls library reads far past its buffers:
// the program is told the file is damaged and goes on.
struct DamageCase {
  const char* what;
  size_t offset;
  unsigned char flip;
};

class DamagedXls : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedXls, IsRefusedAndTheProgramGoesOn) {
  TempFolder folder;
  std::string bytes = Slurp(kFixtures + "/staff.xls");
  ASSERT_LT(GetParam().offset, bytes.size());
  bytes[GetParam().offset] = static_cast<char>(bytes[GetParam().offset] ^ GetParam().flip);
  std::string path = folder.Write("damaged.xls", bytes);
  std::vector<std::string> names;
  ReadResult r = XlsTableNames(path, names);
  if (r) r = ReadXlsTable(path, "Employee Database$", *std::make_unique<RecordSet>());
  EXPECT_EQ(r.status, ReadStatus::CorruptWorkbook) << r.Describe(path);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedXls,
                         ::testing::Values(
                             // a directory entry of the container claims a 23,058-byte name
                             DamageCase{"directory name length", 5313, 0x5A},
                             // a record length in the workbook stream that points past its end
                             DamageCase{"record length", 1842, 0xFF}),
                         testing::CaseName());

// Every cut and many flipped bytes of a real workbook: refused or read,
// never a crash or a hang.
TEST(BrokenWorkbooks, TruncatedAndCorruptFilesNeverCrash) {
  TempFolder folder;
  std::string xls = Slurp(kFixtures + "/staff.xls");
  ASSERT_GT(xls.size(), 1000u);
  std::string xlsxPath = folder.Path("good.xlsx");
  ASSERT_TRUE(testing::WriteZip(xlsxPath, XlsxParts(StaffSheets())));
  std::string xlsx = Slurp(xlsxPath);
  // A workbook whose table is a named range: its name records are read too.
  std::string ranges = Slurp(kFixtures + "/range_gnumeric.xls");
  for (const auto& [bytes, name] :
       {std::pair{xls, "cut.xls"}, std::pair{xlsx, "cut.xlsx"}, std::pair{ranges, "ranges.xls"}}) {
    const bool isXls = std::string(name).ends_with(".xls");
    // Lists the tables and reads one, as opening the file would.
    auto readWorkbook = [isXls](const std::string& path) {
      RecordSet records;
      std::vector<std::string> names;
      ReadResult r = isXls ? XlsTableNames(path, names) : XlsxTableNames(path, names);
      if (r && !names.empty())
        r = isXls ? ReadXlsTable(path, names[0], records)
                  : ReadXlsxTable(path, names.back(), records);
      return r;
    };
    for (size_t cut = 0; cut < bytes.size(); cut += bytes.size() / 40 + 1) {
      std::string path = folder.Write(name, bytes.substr(0, cut));
      ReadResult r = readWorkbook(path);
      EXPECT_FALSE(cut == 0 && r) << name;
    }
    // Each .xls read starts a child process: fewer, spread-out flips there.
    for (size_t at = 0; at < bytes.size(); at += isXls ? 31 : 7) {
      std::string flipped = bytes;
      flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
      std::string path = folder.Write(name, flipped);
      ReadResult r = readWorkbook(path);
      if (!r) {
        EXPECT_FALSE(r.message.empty());
      }
    }
  }
}

}  // namespace
}  // namespace tavlen
