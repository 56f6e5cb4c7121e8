// Finish on steps 2, 3 and 8: a new text file, a new workbook, the chart;
// and step 8's view of the hierarchy and of what its loading found.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTreeWidget>
#include <filesystem>

#include "datasource/text_file_template.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "wizard_fixture.h"

namespace tavlen::test {
namespace {

// A run on the new-text-file step.
void ToTextFile(WizardRun& run, const std::string& path) {
  run.Start();
  run.Next();
  // The choice has to be made before the next Next, because it decides that step 2 follows step 1.
  run.Click("optTextFile");
  run.Next();
  // Stops short of Finish, so a test can still set answers and launch results on the run after
  // this call.
  run.Type("txtTextFile", path);
}

TEST(FinishTextFile, AnEmptyPathIsRefusedAndNothingIsWritten) {
  WizardRun run;
  ToTextFile(run, "");
  run.Finish();
  // Comparing the whole list of texts also proves that no second message followed.
  EXPECT_EQ(Texts(run.messages), (std::vector<std::string>{ResourceText(kTextNoNewTextFile)}));
  EXPECT_EQ(run.wizard->CurrentStep(), 2);
  EXPECT_TRUE(run.Window().isVisible());
  EXPECT_TRUE(run.programCalls.empty());
}

TEST(FinishTextFile, WritesTheHeaderAndOpensTheFileInTheTextEditor) {
  TempFolder folder;
  const std::string path = folder.Path("new staff.csv");
  WizardRun run;
  ToTextFile(run, path);
  run.Finish();
  // The file must equal the header text byte for byte, with nothing before or after it.
  EXPECT_EQ(FileBytes(path), kTextFileHeader);
  ASSERT_EQ(run.programCalls.size(), 1u);
  EXPECT_EQ(run.programCalls[0].mimeType, "text/plain");
  EXPECT_EQ(run.programCalls[0].path, path);
  EXPECT_FALSE(run.Window().isVisible());
  EXPECT_TRUE(run.command->Ended());
  // The command ends as completed, not cancelled, although this way through the wizard draws no
  // sheet.
  EXPECT_FALSE(run.host->Cancelled());
  EXPECT_TRUE(run.document->SheetList().empty());
}

TEST(FinishTextFile, APathFromHomeIsWrittenThere) {
  TempFolder folder;
  const char* home = std::getenv("HOME");
  // The value is copied before setenv, since the pointer from getenv may not stay valid once the
  // variable changes.
  const std::string oldHome = home ? home : "";
  ::setenv("HOME", folder.Path().c_str(), 1);
  // The run is made while HOME already names the temporary folder, and HOME is put back only after
  // Finish, so "~" is resolved against that folder.
  WizardRun run;
  ToTextFile(run, "~/staff.csv");
  run.Finish();
  ::setenv("HOME", oldHome.c_str(), 1);
  EXPECT_EQ(FileBytes(folder.Path("staff.csv")), kTextFileHeader);
}

TEST(FinishTextFile, WhenNoEditorStartsTheWizardSaysWhichAndStays) {
  TempFolder folder;
  const std::string path = folder.Path("staff.csv");
  WizardRun run;
  // The fields are whether the program started, its name and the reason for a failure.
  run.launchAnswer = {false, "Text Editor", "not found"};
  ToTextFile(run, path);
  run.Finish();
  ASSERT_EQ(run.messages.shown.size(), 1u);
  // The message names the file and the program. The reason "not found" is not added to it.
  EXPECT_EQ(run.messages.shown[0].text, ResourceText(kTextEditorFailedBeforePath) + " " + path +
                                            " " + ResourceText(kTextEditorFailedBeforeProgram) +
                                            " Text Editor");
  EXPECT_EQ(run.messages.shown[0].icon, MessageIcon::Information);
  EXPECT_EQ(run.wizard->CurrentStep(), 2);
  EXPECT_FALSE(run.command->Ended());
  EXPECT_EQ(FileBytes(path), kTextFileHeader);  // written before the start was tried
}

TEST(FinishTextFile, AFileWithDataIsReplacedOnlyWhenTheUserSaysSo) {
  TempFolder folder;
  const std::string staff = "Name,Reports To\nAnn,\n";
  const std::string path = folder.Write("staff.csv", staff);
  WizardRun run;
  // One answer is queued, for the first Finish: No keeps the file, the step and the editor closed.
  // The second Finish must then replace the file.
  run.messages.answers = {MessageAnswer::No};
  ToTextFile(run, path);
  run.Finish();
  ASSERT_EQ(run.messages.shown.size(), 1u);
  EXPECT_EQ(run.messages.shown[0].buttons, MessageButtons::YesNo);
  EXPECT_NE(run.messages.shown[0].text.find(path), std::string::npos);
  EXPECT_EQ(FileBytes(path), staff);
  EXPECT_EQ(run.wizard->CurrentStep(), 2);
  EXPECT_TRUE(run.programCalls.empty());
  run.Finish();  // answered Yes
  EXPECT_EQ(FileBytes(path), kTextFileHeader);
  EXPECT_TRUE(run.command->Ended());
}

// A run on the new-Excel-file step with `workbookTemplate`.
void ToExcelFile(WizardRun& run) {
  // The same route as ToTextFile with the other choice, but step 3 needs no path typed. The
  // template path was given when the run was made.
  run.Start();
  run.Next();
  run.Click("optExcelFile");
  run.Next();
}

TEST(FinishExcelFile, OpensANewWorkbookMadeFromTheTemplate) {
  TempFolder folder;
  // The content serves for comparison: the copy and the template are both checked against it byte
  // for byte.
  const std::string workbook = std::string("\xd0\xcf\x11\xe0", 4) + "template bytes";
  const std::string templateFile = folder.Write("Tavlen Datasource.XLT", workbook);
  WizardRun run(templateFile);
  ToExcelFile(run);
  run.Finish();
  ASSERT_EQ(run.programCalls.size(), 1u);
  const ProgramCall& call = run.programCalls[0];
  EXPECT_EQ(call.mimeType, "application/vnd.ms-excel");
  // The program gets a copy under another path, with .xls in place of the template's .XLT, so
  // saving the new workbook cannot overwrite the template.
  EXPECT_NE(call.path, templateFile);
  EXPECT_EQ(std::filesystem::path(call.path).extension(), ".xls");
  EXPECT_EQ(FileBytes(call.path), workbook);
  EXPECT_EQ(FileBytes(templateFile), workbook);
  EXPECT_TRUE(run.command->Ended());
  EXPECT_FALSE(run.Window().isVisible());
  // The copy is removed together with its folder, and only after the checks that read it.
  std::filesystem::remove_all(std::filesystem::path(call.path).parent_path());
}

// Each case breaks one condition and leaves the others good, so the message can only come from
// that one.
struct ExcelFailureCase {
  const char* name;
  bool templatePresent;
  bool program;  // a spreadsheet program is registered
  bool starts;   // and it starts
  long message;  // the text the message starts with
};

class FinishExcelFileFails : public ::testing::TestWithParam<ExcelFailureCase> {};

TEST_P(FinishExcelFileFails, SaysWhyAndStaysOnTheStep) {
  const ExcelFailureCase& c = GetParam();
  TempFolder folder;
  // Path only builds the name, so in the missing case the wizard gets a template path with no file
  // behind it.
  const std::string templateFile = c.templatePresent
                                       ? folder.Write("Tavlen Datasource.XLT", "bytes")
                                       : folder.Path("Tavlen Datasource.XLT");
  WizardRun run(templateFile);
  ToExcelFile(run);
  // The program is taken away only now: step 1 switches the Excel choice off when it finds no
  // program, and step 3 could not be reached.
  if (!c.program) run.spreadsheetProgram.reset();
  run.launchAnswer = {c.starts, "Gnumeric", c.starts ? "" : "failed to execute"};
  run.Finish();
  ASSERT_EQ(run.messages.shown.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test and
  // details may follow the fixed text.
  EXPECT_EQ(run.messages.shown[0].text.rfind(ResourceText(c.message), 0), 0u)
      << run.messages.shown[0].text;
  EXPECT_EQ(run.wizard->CurrentStep(), 3);
  EXPECT_TRUE(run.Window().isVisible());
  EXPECT_FALSE(run.command->Ended());
  // A failed start is still recorded as a call and has a copy to clear away. Without calls the
  // loop does nothing.
  for (const ProgramCall& call : run.programCalls)
    std::filesystem::remove_all(std::filesystem::path(call.path).parent_path());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FinishExcelFileFails,
    ::testing::Values(
        // the template is not where it is shipped
        ExcelFailureCase{"TemplateMissing", false, true, true, kTextTemplateMissing},
        // no program opens .xls workbooks
        ExcelFailureCase{"NoProgram", true, false, true, kTextNoSpreadsheet},
        // the program is registered but does not start
        ExcelFailureCase{"ProgramFails", true, true, false, kTextSpreadsheetFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FinishedStep, ShowsTheTreeAndWhatItsLoadingLeftOut) {
  TempFolder folder;
  // Rows count from the header as row 1: Ann is row 2, the first Bob row 3, Cy row 4 and the
  // second Bob row 5.
  const std::string file = folder.Write("staff.csv",
                                        "Name,Reports To,Department\n"
                                        "Ann,,Board\n"
                                        "Bob,Ann,Sales\n"
                                        "Cy,Nobody,Sales\n"
                                        "Bob,Ann,Ops\n");
  WizardRun run;
  run.Start();
  run.ToTopLevel(file);
  run.Next();
  run.Next();
  run.Next();
  // From step 4 the three Nexts lead to steps 5, 6 and 8.
  ASSERT_EQ(run.wizard->CurrentStep(), 8);
  auto* tree = run.Find<QTreeWidget>("tvwHierarchy");
  EXPECT_TRUE(tree->isVisible());
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  QTreeWidgetItem* top = tree->topLevelItem(0);
  EXPECT_EQ(top->text(0), "Ann");
  EXPECT_TRUE(top->isExpanded());
  EXPECT_TRUE(top->isSelected());
  // One child shows both omissions: the second Bob adds no node, and Cy, whose manager is not in
  // the list, is neither below Ann nor a second top item.
  ASSERT_EQ(top->childCount(), 1);
  EXPECT_EQ(top->child(0)->text(0), "Bob");
  auto* log = run.Find<QListWidget>("lstLoadMessages");
  EXPECT_TRUE(log->isVisible());
  std::string all;
  // The rows are joined into one text, so the checks depend neither on the order of the findings
  // nor on their full wording.
  for (int i = 0; i < log->count(); ++i) all += log->item(i)->text().toStdString() + "\n";
  EXPECT_NE(all.find("row 4"), std::string::npos) << all;  // Cy's unknown manager
  EXPECT_NE(all.find("Nobody"), std::string::npos) << all;
  EXPECT_NE(all.find("row 3"), std::string::npos) << all;  // Bob named twice
  // The list shows one row for each log entry, so no finding is dropped or split.
  EXPECT_EQ(log->count(), static_cast<int>(run.wizard->LoadLog().Entries().size()));

  // A clean list shows no findings.
  WizardRun clean;
  clean.Start();
  clean.ToTopLevel(TAVLEN_TEST_EXAMPLES "/staff.csv");
  clean.Next();
  clean.Next();
  clean.Next();
  EXPECT_FALSE(clean.Find("lstLoadMessages")->isVisible());
}

TEST(FinishedStep, ALargeChartIsDrawnWithAProgressWindowThatGoesAway) {
  TempFolder folder;
  std::string staff = "Name,Reports To,Department\nBoss,,Board\n";
  // The remainder of i by 7 spreads the 700 reports over departments D0 to D6, all directly under
  // Boss.
  for (int i = 1; i <= 700; ++i)
    staff += "P" + std::to_string(i) + ",Boss,D" + std::to_string(i % 7) + "\n";
  WizardRun run;
  run.Start();
  run.ToTopLevel(folder.Write("staff.csv", staff));
  run.Next();
  run.Next();
  run.Next();
  run.Finish();
  EXPECT_TRUE(run.command->Ended());
  ASSERT_EQ(run.document->SheetList().size(), 1u);
  // Boss and 700 reports make 701 boxes, all on the one sheet.
  EXPECT_EQ(run.document->SheetList()[0]->Symbols().size(), 701u);
  // findChild also finds hidden children, so null means the progress window is gone and not merely
  // out of sight.
  EXPECT_EQ(run.Window().findChild<QWidget*>("dlgProgress"), nullptr);
}

}  // namespace
}  // namespace tavlen::test
