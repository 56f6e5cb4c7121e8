// Opening the named data file and the lists made from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "datasource/data_source.h"
#include "datasource/text_reader.h"
#include "hostif/error_reporter.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "support/temp_folder.h"
#include "test_tables.h"
#include "xlsx_builder.h"

namespace tavlen {
namespace {

using test::TempFolder;

const std::string kFixtures = TAVLEN_TEST_FIXTURES;
// The source that error reports must carry when an opening fails.
constexpr const char* kOpen = "zutTavlen.frmWizard:OpenInputFile";

// Each opening can speak through two channels: a message to the user or a report to the error
// reporter. Open records both for its latest call only, so a test may open several files in turn
// and check each by itself.
class OpeningDataFiles : public ::testing::Test {
 protected:
  // The texts must be loaded before any test runs, because ExpectOneMessage looks up the expected
  // message and title with ResourceText.
  static void SetUpTestSuite() {
    LoadResourceLibrary(TAVLEN_TEST_TRANSLATIONS, "zutTavlen.clsAddIn:Initialize");
  }
  static void TearDownTestSuite() { FreeResourceLibrary(); }

  // Opens `path` and says what the user and the error reporter were told.
  std::unique_ptr<RecordSet> Open(const std::string& path) {
    // A fresh service drops the messages of an earlier Open, which would otherwise spoil the count
    // of one in tests that loop over files.
    messages_ = RecordingMessageService();
    ScopedErrorCapture capture;
    auto records = OpenInputFile(path, messages_);
    // Copied out here because the capture ends with this function, while the tests look at the
    // reports afterwards.
    reports_ = capture.reports;
    return records;
  }
  // The one message shown, which must be `id` with the title and icon.
  void ExpectOneMessage(long id) {
    // An ASSERT, since the lines below index the first message and must not run when there is
    // none.
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, ResourceText(id));
    // If the id had no text, both sides of the comparison above could be empty and still match.
    EXPECT_FALSE(messages_.shown[0].text.empty());
    EXPECT_EQ(messages_.shown[0].title, ResourceText(kTextTitle));
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Information);
    EXPECT_TRUE(reports_.empty());
  }

  TempFolder folder_;
  RecordingMessageService messages_;
  std::vector<ErrorReport> reports_;
};

TEST(TextTable, ExtensionAndMatchTextOfAWindowsPath) {
  // The name keeps its letter case while the extension is lowered and joined on with "#", so
  // STAFF.CSV becomes STAFF#csv. Windows paths name their separator; the last call relies on the
  // default, which splits at "/".
  EXPECT_EQ(TextTableMatch("D:\\Data\\STAFF.CSV", '\\'), "STAFF#csv");
  EXPECT_EQ(TextTableMatch("D:\\Data\\list.TXT", '\\'), "list#txt");
  EXPECT_EQ(TextTableMatch("/data/staff.csv"), "staff#csv");
}

TEST_F(OpeningDataFiles, ALetterCaseOtherThanTheStoredNameIsTheSameFile) {
  // Where the file system tells letter case apart, no file called STAFF.CSV exists, so the opening
  // itself has to match the request to staff.csv.
  folder_.Write("staff.csv", "Name,Reports To\nAnn,\n");
  auto records = Open(folder_.Path("STAFF.CSV"));
  ASSERT_TRUE(records);
  EXPECT_EQ(records->RecordCount(), 1);
  EXPECT_TRUE(messages_.shown.empty());
  EXPECT_TRUE(reports_.empty());
}

// "mystaff.csv" ends in the requested name, so a search by ending would find it and read "Wrong".
// Once staff.csv is removed, the longer name must not stand in for it either.
TEST_F(OpeningDataFiles, TheNamedTextFileAndNoOtherIsRead) {
  folder_.Write("mystaff.csv", "Name,Reports To\nWrong,\n");
  folder_.Write("staff.csv", "Name,Reports To\nRight,\n");
  auto records = Open(folder_.Path("staff.csv"));
  ASSERT_TRUE(records);
  records->MoveFirst();
  EXPECT_EQ(records->Field("Name"), Cell("Right"));
  std::filesystem::remove(folder_.Path("staff.csv"));
  EXPECT_FALSE(Open(folder_.Path("staff.csv")));
  ExpectOneMessage(kTextDataFileMissing);
}

TEST_F(OpeningDataFiles, FoldersWildcardsAndMissingFilesGetTheMissingFileMessage) {
  folder_.Write("staff.csv", "Name,Reports To\n");
  std::filesystem::create_directory(folder_.Path("folder.csv"));
  // staff.csv exists so that both wildcard paths would find a file if they were taken as patterns.
  // The folder carries a data file's extension, and the last path fails already at its parent
  // folder.
  for (const std::string& path :
       {folder_.Path("folder.csv"), folder_.Path("*.csv"), folder_.Path("sta?f.csv"),
        folder_.Path("nobody.csv"), folder_.Path("missing/staff.csv")}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(Open(path));
    ExpectOneMessage(kTextDataFileMissing);
  }
}

TEST_F(OpeningDataFiles, AWorkbookWithoutTheStaffTableGetsTheNoTableMessage) {
  // The file exists and opens, so the message is about the table and not about a missing file.
  EXPECT_FALSE(Open(kFixtures + "/lowercase_sheet.xls"));  // "employee database": other letter case
  ExpectOneMessage(kTextDataTableMissing);
  auto records = Open(kFixtures + "/staff.xls");
  ASSERT_TRUE(records);
  EXPECT_EQ(records->TableName(), "Employee Database$");
}

// These failures take the other channel: one report under the name of OpenInputFile, and nothing
// shown to the user. In the quote case the header is row 1, and the unclosed quote opens in the
// second field of the next line, hence "row 2, column 2".
TEST_F(OpeningDataFiles, OtherFilesAndBrokenOnesAreReportedOnceWithoutAMessage) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* inReport;  // part of the report's text
  };
  const Case cases[] = {
      {"letter.doc", "Name,Reports To\n", ".doc"},                       // not a data file
      {"quote.csv", "Name,Reports To\nAnn,\"Bob\n", "row 2, column 2"},  // where the quote opened
      {"empty.csv", "", "no header"},                                    // nothing in it
      {"broken.xlsx", "PK\x03\x04garbage", "broken.xlsx"},               // a cut-off container
      {"broken.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), "broken.xls"},  // likewise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = folder_.Write(c.name, c.bytes);
    EXPECT_FALSE(Open(path));
    EXPECT_TRUE(messages_.shown.empty());
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].procedureSource, kOpen);
    EXPECT_NE(reports_[0].description.find(c.inReport), std::string::npos)
        << reports_[0].description;
  }
}

TEST_F(OpeningDataFiles, NothingIsEverWrittenToTheDataFile) {
  std::string path = folder_.Write("staff.csv", "Name,Reports To\nAnn,\n");
  auto before = std::filesystem::last_write_time(path);
  // With only read permission left, an opening that asks for write access fails for an ordinary
  // user.
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  ASSERT_TRUE(Open(path));
  EXPECT_EQ(std::filesystem::last_write_time(path), before);
  // The header line takes 16 bytes and "Ann," with its line end 5, which makes 21.
  EXPECT_EQ(std::filesystem::file_size(path), 21u);
}

RecordSet Table(const std::string& text) {
  RecordSet records;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used in
  // a function that returns one.
  EXPECT_TRUE(ReadTextTable(text, records));
  return records;
}

using Candidates = std::vector<std::pair<std::string, std::string>>;

// Turns the candidates into plain pairs, so one comparison covers names, departments, order and
// doubled entries.
Candidates Pairs(const std::vector<ManagerCandidate>& list) {
  Candidates pairs;
  for (const auto& c : list) pairs.emplace_back(c.name, c.department);
  return pairs;
}

// One opening of a workbook or text file and its outcome. An empty `table` means the opening must
// be refused, and `inMessage` is then looked for in the refusal instead of the note.
struct ChoiceCase {
  const char* what;
  std::string file;  // in the fixtures, or made here: one-sheet.xlsx, two-sheets.xlsx, staff.csv
  TableChoice choice;
  const char* table;      // the table read; "" when none is
  const char* inMessage;  // part of the note, or of the message when none is read
};

class ChoosingAWorkbookTable : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoosingAWorkbookTable, ReadsTheChosenTableOrListsThemAll) {
  const ChoiceCase& c = GetParam();
  TempFolder folder;
  // Holds for the stored fixtures; the three file names tested below are made in the temporary
  // folder and replace this path.
  std::string path = kFixtures + "/" + c.file;
  const testing::XlsxSheet sheet{"Sheet1", {{"Name", "Reports To"}, {"Ann", ""}}};
  if (c.file == "one-sheet.xlsx") {
    path = folder.Path(c.file);
    ASSERT_TRUE(testing::WriteZip(path, testing::XlsxParts({sheet})));
  } else if (c.file == "two-sheets.xlsx") {
    path = folder.Path(c.file);
    // The second sheet leaves the workbook without an only sheet, so the choice that accepts one
    // has nothing to take.
    ASSERT_TRUE(testing::WriteZip(path, testing::XlsxParts({sheet, {"Sheet2", {{"x"}}}})));
  } else if (c.file == "staff.csv") {
    path = folder.Write(c.file, "Name,Reports To\nAnn,\n");
  }
  DataFileOpening opening = OpenDataFile(path, c.choice);
  // True when the expected table name has at least one character, that is, when a table should be
  // read.
  if (*c.table) {
    ASSERT_TRUE(opening.result) << opening.result.Describe(path);
    EXPECT_EQ(opening.records->TableName(), c.table);
    EXPECT_NE(opening.note.find(c.inMessage), std::string::npos) << opening.note;
  } else {
    // Every refusal has this same status, whether the name is unknown, no default table is found
    // or the file is a text file; the message tells them apart.
    EXPECT_EQ(opening.result.status, ReadStatus::NoSuchTable);
    EXPECT_NE(opening.result.message.find(c.inMessage), std::string::npos)
        << opening.result.message;
  }
}

// A sheet that was read is named with a trailing "$" and a range without it: "Notes$" against
// "Offices". The flag in the choice matters when no name is given: for lowercase_sheet.xls, {"",
// false} is refused, while {"", true} reads "employee database$" and adds a note.
INSTANTIATE_TEST_SUITE_P(
    Choices, ChoosingAWorkbookTable,
    ::testing::Values(
        // no choice: the range named "Employee Database", and no note
        ChoiceCase{"default", "range_libreoffice.xls", {}, "Employee Database", ""},
        // a sheet by its name, and a range by its name
        ChoiceCase{"sheet", "range_libreoffice.xls", {"Notes", false}, "Notes$", ""},
        ChoiceCase{"range", "range_libreoffice.xls", {"Offices", false}, "Offices", ""},
        // a name the workbook lacks: every sheet and range is listed
        ChoiceCase{"unknown",
                   "range_libreoffice.xls",
                   {"Staff", false},
                   "",
                   "no sheet or range named \"Staff\"; it has the sheets \"Notes\" and "
                   "\"People\" and the ranges \"Employee Database\" and \"Offices\""},
        // the wizard's rule: the only sheet, in other letter case, is not the table
        ChoiceCase{"only sheet refused",
                   "lowercase_sheet.xls",
                   {"", false},
                   "",
                   "named \"Employee Database\"; it has the sheet \"employee database\""},
        // the command line's: a workbook of one sheet gives it, and says so
        ChoiceCase{"only sheet taken",
                   "lowercase_sheet.xls",
                   {"", true},
                   "employee database$",
                   "read the only sheet, \"employee database\""},
        ChoiceCase{"only sheet of an xlsx",
                   "one-sheet.xlsx",
                   {"", true},
                   "Sheet1$",
                   "read the only sheet, \"Sheet1\""},
        // two sheets and neither is the table: nothing is guessed
        ChoiceCase{"two sheets",
                   "two-sheets.xlsx",
                   {"", true},
                   "",
                   "it has the sheets \"Sheet1\" and \"Sheet2\""},
        // a name given is never replaced by the only sheet
        ChoiceCase{"named and missing",
                   "range_gnumeric.xls",
                   {"Notes", true},
                   "",
                   "it has the sheet \"Org\" and the range \"Employee Database\""},
        // a text file has no tables to choose from
        ChoiceCase{"text file", "staff.csv", {"Staff", false}, "", "no sheets or ranges"}),
    testing::CaseName());

// The department is that of the first subordinate, not the manager's own. Bob's row adds Ann with
// "Sales", although she is in "Board" herself, and Cy's row leaves that entry as it is. Di's row
// adds Bob with an empty department. Ann's row names no manager and adds nothing.
TEST(TopLevelManagers, ManagersInTheOrderFirstNamedWithTheirSubordinatesDepartment) {
  RecordSet records =
      Table("Name,Reports To,Department\nAnn,,Board\nBob,Ann,Sales\nCy,Ann,IT\nDi,Bob,\n");
  EXPECT_EQ(Pairs(GetTopLevelManagers(records)), (Candidates{{"Ann", "Sales"}, {"Bob", ""}}));
  // The call leaves the records at their end, so the second call below must go back to the first
  // row by itself.
  EXPECT_TRUE(records.Eof());
  // A second call gives the same list, not a doubled one.
  EXPECT_EQ(Pairs(GetTopLevelManagers(records)), (Candidates{{"Ann", "Sales"}, {"Bob", ""}}));
}

// The first row names Zed as manager but has no name of its own, so Zed is left out. "ann" and
// "Ann" stay two managers.
TEST(TopLevelManagers, NamelessRowsAddNothingAndLetterCaseCounts) {
  RecordSet records = Table("Name,Reports To,Department\n,Zed,X\nEve,ann,A\nFay,Ann,B\n");
  EXPECT_EQ(Pairs(GetTopLevelManagers(records)), (Candidates{{"ann", "A"}, {"Ann", "B"}}));
  RecordSet headerOnly = Table("Name,Reports To,Department\n");
  EXPECT_TRUE(GetTopLevelManagers(headerOnly).empty());
}

// Department is optional: without the column the manager is still listed, with an empty
// department, and nothing is reported.
TEST(TopLevelManagers, AListWithoutDepartmentsStillHasItsManagers) {
  RecordSet records = Table("Name,Reports To\nAnn,\nBob,Ann\n");
  ScopedErrorCapture capture;
  EXPECT_EQ(Pairs(GetTopLevelManagers(records)), (Candidates{{"Ann", ""}}));
  EXPECT_TRUE(capture.reports.empty());
}

// The first header lacks Name, the second Reports To. Unlike a missing Department, either one ends
// in an empty list and a single report.
TEST(TopLevelManagers, AMissingNameOrReportsToColumnIsReportedByName) {
  for (const char* header : {"Person,Reports To\nAnn,Bob\n", "Name,Manager\nAnn,Bob\n"}) {
    RecordSet records = Table(header);
    ScopedErrorCapture capture;
    EXPECT_TRUE(GetTopLevelManagers(records).empty());
    ASSERT_EQ(capture.CountFrom("zutTavlen.frmWizard:GetTopLevelManagers"), 1);
    EXPECT_EQ(capture.reports[0].number, 3265);
    const std::string& d = capture.reports[0].description;
    // The report writes the first column as "name" in small letters, unlike the header's usual
    // "Name", and this search minds letter case.
    EXPECT_TRUE(d.find("\"name\"") != std::string::npos ||
                d.find("\"Reports To\"") != std::string::npos)
        << d;
  }
}

// The table has no rows, so the columns must come from the header alone.
TEST(DataSourceColumns, AllColumnsInHeaderOrder) {
  RecordSet records = Table("Name,Reports To,Position,Department,Telephone,Symbol\n");
  EXPECT_EQ(GetDataSourceColumns(records),
            (std::vector<std::string>{"Name", "Reports To", "Position", "Department", "Telephone",
                                      "Symbol"}));
}

}  // namespace
}  // namespace tavlen

namespace tavlen {
namespace {

// Both formats must give the same columns in the same order and the same rows, so an edit to one
// example file has to be made in the other too.
TEST(ExampleFiles, TheWorkbookHoldsTheSameStaffAsTheTextFile) {
  DataFileOpening text = OpenDataFile(std::string(TAVLEN_TEST_EXAMPLES) + "/staff.csv");
  DataFileOpening book = OpenDataFile(std::string(TAVLEN_TEST_EXAMPLES) + "/staff.xlsx");
  ASSERT_TRUE(text.result && book.result);
  EXPECT_EQ(book.records->TableName(), "Employee Database$");
  EXPECT_EQ(book.records->Columns(), text.records->Columns());
  EXPECT_EQ(testing::AllRows(*book.records), testing::AllRows(*text.records));
}

TEST(ExampleFiles, AWorkbookIsReadAsWhatItHoldsWhateverItsExtension) {
  TempFolder folder;
  std::string copy = folder.Path("staff.xls");
  // An .xlsx workbook under the .xls extension: a reader picked by extension alone would be the
  // wrong one, so the content has to decide. The count of 25 is tied to the example file and
  // changes with its staff.
  std::filesystem::copy_file(std::string(TAVLEN_TEST_EXAMPLES) + "/staff.xlsx", copy);
  DataFileOpening opening = OpenDataFile(copy);
  ASSERT_TRUE(opening.result) << opening.result.Describe(copy);
  EXPECT_EQ(opening.records->RecordCount(), 25);
}

}  // namespace
}  // namespace tavlen
