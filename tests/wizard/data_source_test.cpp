// Step 1: the four data-source choices, browsing, the spreadsheet check and
// opening the data file on Next.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <filesystem>

#include "hostif/error_reporter.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "support/temp_folder.h"
#include "wizard_fixture.h"

namespace tavlen::test {
namespace {

constexpr const char* kHeader = "Name,Reports To,Position,Department,Telephone,Symbol\n";

std::vector<std::string> Managers(const WizardRun& run) {
  std::vector<std::string> names;
  auto* list = run.Find<QTreeWidget>("lvwTopLevelManagers");
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    names.push_back(list->topLevelItem(i)->text(0).toStdString());
  return names;
}

struct OptionCase {
  const char* option;
  int picture;
  long hint;
  bool inputControls;    // the four input-file controls enabled
  const char* pageRule;  // the page-break option it chooses, or null
};

class DataSourceOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(DataSourceOption, ShowsItsPictureAndHintAndSetsThePageRule) {
  const OptionCase& c = GetParam();
  WizardRun run;
  run.Start();
  run.Next();
  run.Type("txtInputFile", "/somewhere/staff.csv");
  // Start from the other end: an existing file, or no data source.
  run.Click(std::string(c.option) == "optInputFile" ? "optNoDataSource" : "optInputFile");
  // A page rule of the user's, chosen on step 6 earlier.
  run.Find<QRadioButton>("optNewPageAfterXLevels")->setChecked(true);
  run.Click(c.option);
  EXPECT_EQ(run.Find<QLabel>("imgStep_3")->property("picture").toInt(), c.picture);
  EXPECT_EQ(run.Find<QLabel>("lblDataSourceHint")->text().toStdString(), ResourceText(c.hint));
  for (const char* input : {"lblInputFile", "txtInputFile", "lblExample", "cmdBrowse"})
    EXPECT_EQ(run.Find(input)->isEnabled(), c.inputControls) << input;
  EXPECT_EQ(run.Find<QLineEdit>("txtInputFile")->text().toStdString(), "/somewhere/staff.csv");
  const char* rule = c.pageRule ? c.pageRule : "optNewPageAfterXLevels";
  EXPECT_TRUE(run.Find<QRadioButton>(rule)->isChecked()) << rule;
}

INSTANTIATE_TEST_SUITE_P(
    Options, DataSourceOption,
    ::testing::Values(
        // the sample is laid out ignoring the page size
        OptionCase{"optNoDataSource", 1, kTextHintNoDataSource, false, "optIgnorePageSize"},
        OptionCase{"optTextFile", 4, kTextHintTextFile, false, nullptr},
        OptionCase{"optExcelFile", 5, kTextHintExcelFile, false, nullptr},
        // a data file starts fitted to one sheet
        OptionCase{"optInputFile", 6, kTextHintInputFile, true, "optAutoScale"}),
    [](const auto& info) { return std::string(info.param.option); });

TEST(DataSourceStep, BrowseAsksForAnExistingFileAndKeepsThePathOnCancel) {
  WizardRun run;
  run.Start();
  run.Next();
  run.Click("optInputFile");
  run.Type("txtInputFile", "typed.csv");
  run.Click("cmdBrowse");  // cancelled
  EXPECT_EQ(run.Find<QLineEdit>("txtInputFile")->text().toStdString(), "typed.csv");
  ASSERT_EQ(run.dialogs.size(), 1u);
  EXPECT_EQ(run.dialogs[0].first, ResourceText(kTextBrowseTitle));
  EXPECT_EQ(run.dialogs[0].second, ResourceText(kTextBrowseFilter));
  // Qt's filter form: "Description (*.a *.b);;Other (*)".
  EXPECT_NE(run.dialogs[0].second.find("(*.csv"), std::string::npos);
  run.fileAnswer = "/data/chosen staff.xls";
  run.Click("cmdBrowse");
  EXPECT_EQ(run.Find<QLineEdit>("txtInputFile")->text().toStdString(), "/data/chosen staff.xls");
}

TEST(DataSourceStep, WithoutASpreadsheetProgramTheExcelChoiceIsOff) {
  WizardRun run;
  run.spreadsheetProgram.reset();
  run.Start();
  // Decided when step 1 is shown.
  EXPECT_FALSE(run.Find("optExcelFile")->testAttribute(Qt::WA_ForceDisabled));
  run.Next();
  EXPECT_FALSE(run.Find("optExcelFile")->isEnabled());
  // A program installed meanwhile does not bring it back in this run.
  run.spreadsheetProgram = "Gnumeric";
  run.Back();
  run.Next();
  EXPECT_FALSE(run.Find("optExcelFile")->isEnabled());

  WizardRun withProgram;
  withProgram.Start();
  withProgram.Next();
  EXPECT_TRUE(withProgram.Find("optExcelFile")->isEnabled());
}

struct BadPathCase {
  const char* name;
  std::string path;  // "FOLDER/" is replaced by a temporary folder
  long message;      // 0: a failure report instead of a message
};

class DataSourceBadPath : public ::testing::TestWithParam<BadPathCase> {};

TEST_P(DataSourceBadPath, TellsWhyAndStaysUsable) {
  TempFolder folder;
  folder.Write("garbage.xls", std::string("\xd0\xcf\x11\xe0 not a workbook", 20));
  folder.Write("no-managers.csv", "Name,Department\nAnn,Board\n");
  folder.Write("sub.csv/keep", "");  // a folder that looks like a data file
  std::filesystem::create_directories(folder.Folder() / "sub.csv");
  std::string path = GetParam().path;
  if (path.rfind("FOLDER/", 0) == 0) path = folder.Path(path.substr(7));
  ScopedErrorCapture reports;
  WizardRun run;
  run.Start();
  run.Next();
  run.Click("optInputFile");
  run.Type("txtInputFile", path);
  run.Next();
  EXPECT_EQ(run.wizard->CurrentStep(), 1);
  EXPECT_FALSE(run.wizard->DataSourceOpen());
  if (GetParam().message) {
    ASSERT_EQ(run.messages.shown.size(), 1u);
    EXPECT_EQ(run.messages.shown[0].text.rfind(ResourceText(GetParam().message), 0), 0u)
        << run.messages.shown[0].text;
    EXPECT_EQ(run.messages.shown[0].title, ResourceText(kTextTitle));
    EXPECT_EQ(run.messages.shown[0].icon, MessageIcon::Information);
  } else {
    EXPECT_EQ(reports.CountFrom("zutTavlen.frmWizard:OpenInputFile"), 1);
  }
  // The step stays usable: a good file goes on.
  run.Type("txtInputFile", TAVLEN_TEST_EXAMPLES "/staff.csv");
  run.Next();
  EXPECT_EQ(run.wizard->CurrentStep(), 4);
}

INSTANTIATE_TEST_SUITE_P(Paths, DataSourceBadPath,
                         ::testing::Values(
                             // nothing typed: message 1002
                             BadPathCase{"Empty", "", kTextNoInputFile},
                             // no such file: message 1030
                             BadPathCase{"Missing", "FOLDER/nobody.csv", kTextDataFileMissing},
                             // a folder is no data file
                             BadPathCase{"Folder", "FOLDER/sub.csv", kTextDataFileMissing},
                             // a workbook the reader refuses
                             BadPathCase{"Damaged", "FOLDER/garbage.xls", 0},
                             // a list that cannot make a tree: no "Reports To"
                             BadPathCase{"NoManagerColumn", "FOLDER/no-managers.csv",
                                         kTextColumnMissing}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataSourceStep, TheRecordSetIsKeptWhileThePathStaysTheSame) {
  TempFolder folder;
  const std::string a =
      folder.Write("a.csv", std::string(kHeader) + "Ann,,,Board,,\nBen,Ann,,Sales,,\n");
  const std::string b = folder.Write("b.csv", std::string(kHeader) + "Cy,,,Ops,,\nDi,Cy,,Ops,,\n");
  WizardRun run;
  run.Start();
  run.ToTopLevel(a);
  EXPECT_EQ(Managers(run), (std::vector<std::string>{"Ann"}));
  // The file changes on disk; the same path keeps the record set read first.
  folder.Write("a.csv", std::string(kHeader) + "Zed,,,Board,,\nYo,Zed,,Sales,,\n");
  run.Back();
  run.Click("chkTopLevelManager");  // a pick on the list...
  run.Next();
  EXPECT_EQ(run.wizard->CurrentStep(), 4);
  EXPECT_EQ(Managers(run), (std::vector<std::string>{"Ann"}));
  // Another path is what the window names: it is read.
  run.Back();
  run.Type("txtInputFile", b);
  run.Next();
  EXPECT_EQ(Managers(run), (std::vector<std::string>{"Cy"}));
  run.Next();
  run.Next();
  run.Next();
  EXPECT_EQ(run.wizard->Hierarchy().Item(1).Text(), "Cy");
}

TEST(DataSourceStep, AFileThatGoesAwayAfterNextIsNotNeededAgain) {
  TempFolder folder;
  const std::string a =
      folder.Write("a.csv", std::string(kHeader) + "Ann,,,Board,,\nBen,Ann,,Sales,,\n");
  WizardRun run;
  run.Start();
  run.ToTopLevel(a);
  std::filesystem::remove(a);
  run.Next();
  run.Next();
  run.Next();
  EXPECT_EQ(run.wizard->Hierarchy().Count(), 2);
  run.Finish();
  EXPECT_EQ(run.document->SheetList().size(), 1u);
  EXPECT_TRUE(run.command->Ended());
}

}  // namespace
}  // namespace tavlen::test
