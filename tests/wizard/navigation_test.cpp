// The frame of the wizard: a new run, the buttons of every step, the way
// between the steps, the ends of a run and what the host is told.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "support/temp_folder.h"
#include "wizard_fixture.h"

namespace tavlen::test {
namespace {

// Builds a fresh WizardRun in each test, clicks through its steps and reads the outcome back from
// the widgets, the wizard, the command and the host. The table of steps feeds one parameterised
// test: a row's function walks on from step 0, and its flags are then compared with the navigation
// buttons. The later tests set the ways a run can stop side by side, since they differ in whether
// the window stays loaded, the command ends and the host sees a cancel. Start() has to come before
// any click, except where the host itself shows the window.
constexpr const char* kStaff = TAVLEN_TEST_EXAMPLES "/staff.csv";

// Reads the number kept in the label's dynamic property "picture". Qt turns a property that was
// never set into 0, so the non-zero numbers expected below also prove that a picture was assigned.
int Picture(const WizardRun& run, const char* image) {
  return run.Find<QLabel>(image)->property("picture").toInt();
}

TEST(WizardFrame, ANewRunShowsStepZero) {
  WizardRun run;
  run.Start();
  EXPECT_EQ(run.wizard->CurrentStep(), 0);
  EXPECT_EQ(run.Window().windowTitle().toStdString(), ResourceText(kTextTitle));
  // isVisible() is true only when the window is shown as well, so this relies on Start() having
  // shown it.
  EXPECT_TRUE(run.Find("fraStep_0")->isVisible());
  EXPECT_TRUE(run.Find("fraStep_0")->isEnabled());
  for (const char* hidden : {"fraStep_1", "fraStep_2", "fraStep_3", "fraStep_4", "fraStep_5",
                             "fraStep_6", "fraStep_8"}) {
    EXPECT_FALSE(run.Find(hidden)->isVisible()) << hidden;
    // Hidden and disabled are checked apart, because hiding a widget in Qt leaves its enabled
    // state as it was.
    EXPECT_FALSE(run.Find(hidden)->isEnabled()) << hidden;
  }
  EXPECT_FALSE(run.Find("cmdNav_2")->isEnabled());
  EXPECT_TRUE(run.Find("cmdNav_3")->isEnabled());
  EXPECT_TRUE(run.Find("cmdNav_1")->isVisible());
  EXPECT_FALSE(run.Find("cmdNav_4")->isVisible());
  EXPECT_EQ(Picture(run, "imgStep_0"), 1);
  // The data-source and page-break choices a run starts with.
  EXPECT_TRUE(run.Find<QRadioButton>("optNoDataSource")->isChecked());
  EXPECT_TRUE(run.Find<QRadioButton>("optIgnorePageSize")->isChecked());
  EXPECT_EQ(Picture(run, "imgStep_3"), 1);
  EXPECT_EQ(Picture(run, "imgStep_8"), 12);
  EXPECT_EQ(run.Find<QLabel>("lblDataSourceHint")->text().toStdString(),
            ResourceText(kTextHintNoDataSource));
  for (const char* input : {"lblInputFile", "txtInputFile", "lblExample", "cmdBrowse"})
    EXPECT_FALSE(run.Find(input)->isEnabled()) << input;
  // Captions come from the string table.
  EXPECT_EQ(run.Find<QPushButton>("cmdNav_3")->text().toStdString(), ResourceText(1038));
  EXPECT_EQ(run.Find<QLabel>("lblStep_0")->text().toStdString(), ResourceText(1033));
  EXPECT_EQ(run.Find<QLabel>("lblHierarchy")->text().toStdString(), ResourceText(1083));
}

// One row of the table. `reach` gets a run that has just started at step 0; `back` and `next` are
// the enabled state of their buttons, while `cancel` and `finish` are the visibility of theirs.
struct StepCase {
  const char* name;
  std::function<void(WizardRun&)> reach;
  int step;
  bool back, next, cancel, finish;
};

// Must be called at step 0: the first Next() opens step 1, where the options are, and the second
// leaves it by the chosen one. In the rows below, optTextFile leads to step 2, optExcelFile to 3
// and optNoDataSource to 8.
void ToOption(WizardRun& run, const char* option) {
  run.Next();
  run.Click(option);
  run.Next();
}

class StepButtons : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepButtons, MatchTheStep) {
  const StepCase& c = GetParam();
  WizardRun run;
  run.Start();
  c.reach(run);
  EXPECT_EQ(run.wizard->CurrentStep(), c.step);
  EXPECT_EQ(run.Find("cmdNav_2")->isEnabled(), c.back);
  EXPECT_EQ(run.Find("cmdNav_3")->isEnabled(), c.next);
  EXPECT_EQ(run.Find("cmdNav_1")->isVisible(), c.cancel);
  EXPECT_EQ(run.Find("cmdNav_4")->isVisible(), c.finish);
  // The same flag serves twice, so the wizard's own answer and the visible Finish button cannot
  // drift apart.
  EXPECT_EQ(run.wizard->FinishStep(), c.finish);
  // The frame's name comes from the step number, so step 8 looks for "fraStep_8". The temporary
  // string lives until the end of the statement, which keeps c_str() valid during the search.
  EXPECT_TRUE(run.Find(("fraStep_" + std::to_string(c.step)).c_str())->isEnabled());
}

// In every row Next is enabled exactly where Cancel is visible, and Finish is visible where they
// are not. Back is off only at step 0. The lambda at the end turns `name` into part of the test's
// name, so a new row needs a name of its own.
INSTANTIATE_TEST_SUITE_P(
    Steps, StepButtons,
    ::testing::Values(
        // step 1 from step 0
        StepCase{"DataSource", [](WizardRun& r) { r.Next(); }, 1, true, true, true, false},
        // a new text file
        StepCase{"NewTextFile", [](WizardRun& r) { ToOption(r, "optTextFile"); }, 2, true, false,
                 false, true},
        // a new Excel file
        StepCase{"NewExcelFile", [](WizardRun& r) { ToOption(r, "optExcelFile"); }, 3, true, false,
                 false, true},
        // no data source: straight to the last step
        StepCase{"Sample", [](WizardRun& r) { ToOption(r, "optNoDataSource"); }, 8, true, false,
                 false, true},
        // an existing file: the top level, then columns, page breaks and the end
        StepCase{"TopLevel", [](WizardRun& r) { r.ToTopLevel(kStaff); }, 4, true, true, true,
                 false},
        StepCase{"Columns",
                 [](WizardRun& r) {
                   r.ToTopLevel(kStaff);
                   r.Next();
                 },
                 5, true, true, true, false},
        StepCase{"PageBreaks",
                 [](WizardRun& r) {
                   r.ToTopLevel(kStaff);
                   r.Next();
                   r.Next();
                 },
                 6, true, true, true, false},
        StepCase{"Finished",
                 [](WizardRun& r) {
                   // ToTopLevel() ends at step 4; the three clicks then go to 5, 6 and 8.
                   r.ToTopLevel(kStaff);
                   r.Next();
                   r.Next();
                   r.Next();
                 },
                 8, true, false, false, true},
        // Back from every step
        StepCase{"BackToStart",
                 [](WizardRun& r) {
                   r.Next();
                   r.Back();
                 },
                 0, false, true, true, false},
        StepCase{"BackFromTextFile",
                 [](WizardRun& r) {
                   ToOption(r, "optTextFile");
                   r.Back();
                 },
                 1, true, true, true, false},
        StepCase{"BackFromSample",
                 [](WizardRun& r) {
                   // Step 8 was reached straight from step 1, so Back returns there and not to the
                   // page breaks.
                   ToOption(r, "optNoDataSource");
                   r.Back();
                 },
                 1, true, true, true, false},
        StepCase{"BackFromFinishedWithData",
                 [](WizardRun& r) {
                   // The same step 8, but reached through the data steps: here Back leads to 6.
                   // Together with the row for the sample this shows that Back depends on the way
                   // taken.
                   r.ToTopLevel(kStaff);
                   r.Next();
                   r.Next();
                   r.Next();
                   r.Back();
                 },
                 6, true, true, true, false},
        StepCase{"BackFromPageBreaks",
                 [](WizardRun& r) {
                   r.ToTopLevel(kStaff);
                   r.Next();
                   r.Next();
                   r.Back();
                 },
                 5, true, true, true, false},
        StepCase{"BackFromColumns",
                 [](WizardRun& r) {
                   r.ToTopLevel(kStaff);
                   r.Next();
                   r.Back();
                 },
                 4, true, true, true, false},
        StepCase{"BackFromTopLevel",
                 [](WizardRun& r) {
                   // Back from step 4 skips 3 and 2, which belong to the options for new files.
                   r.ToTopLevel(kStaff);
                   r.Back();
                 },
                 1, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WizardFrame, WithoutADataSourceFinishDrawsTheSample) {
  WizardRun run;
  run.Start();
  ToOption(run, "optNoDataSource");
  // Checked before Finish(), while the window is still up; once it is hidden, its controls report
  // themselves invisible anyway.
  EXPECT_FALSE(run.Find("tvwHierarchy")->isVisible());
  EXPECT_FALSE(run.Find("lblHierarchy")->isVisible());
  EXPECT_EQ(run.wizard->Hierarchy().Count(), 9);
  EXPECT_EQ(run.wizard->Options().pageRule, PageRule::IgnorePageSize);
  run.Finish();
  EXPECT_FALSE(run.Window().isVisible());
  EXPECT_TRUE(run.command->Ended());
  EXPECT_FALSE(run.host->Cancelled());
  ASSERT_EQ(run.document->SheetList().size(), 1u);
  EXPECT_TRUE(run.messages.shown.empty());
}

TEST(WizardFrame, CancelEndsTheCommandAndTellsTheHost) {
  WizardRun run;
  run.Start();
  run.Next();
  run.Cancel();
  EXPECT_FALSE(run.Window().isVisible());
  // Cancel hides the window without unloading it, so the wizard can still be asked for its step
  // below.
  EXPECT_TRUE(run.wizard->Loaded());
  EXPECT_TRUE(run.host->Cancelled());
  EXPECT_TRUE(run.command->Ended());
  EXPECT_EQ(run.wizard->CurrentStep(), 1);  // the step does not change
}

TEST(WizardFrame, EscPressesCancelWhileCancelIsShown) {
  WizardRun run;
  run.Start();
  ToOption(run, "optNoDataSource");  // step 8: Finish in Cancel's place
  // A plain QDialog closes on Esc by itself, so a window that stays open here shows that the
  // wizard decides about the key.
  QTest::keyClick(&run.Window(), Qt::Key_Escape);
  EXPECT_TRUE(run.Window().isVisible());
  // Back to step 1, where Cancel is visible again and the same key ends the run.
  run.Back();
  QTest::keyClick(&run.Window(), Qt::Key_Escape);
  EXPECT_FALSE(run.Window().isVisible());
  EXPECT_TRUE(run.host->Cancelled());
}

TEST(WizardFrame, ACloseFromTheTitleBarActsAsCancelAndKeepsTheWindowLoaded) {
  WizardRun run;
  run.Start();
  run.Next();
  EXPECT_TRUE(run.Window().close() == false);  // the close is refused...
  EXPECT_FALSE(run.Window().isVisible());      // ...but the window is hidden
  EXPECT_TRUE(run.wizard->Loaded());
  EXPECT_TRUE(run.host->Cancelled());
  EXPECT_TRUE(run.command->Ended());
}

// Unload() differs from Cancel and from a close by the user: the window goes, but the command does
// not end and the host sees no cancel.
TEST(WizardFrame, AnUnloadFromCodeTellsTheHostNothing) {
  WizardRun run;
  run.Start();
  run.wizard->Unload();
  EXPECT_FALSE(run.wizard->Loaded());
  EXPECT_FALSE(run.host->Cancelled());
  EXPECT_FALSE(run.command->Ended());
  // The host may still raise events: nothing happens without the window.
  run.command->RaiseDeactivate();
  // Destroying the wizard must unbind the command, which lives on in the fixture's shared pointer
  // and can still raise events. From here run.wizard is null, so helpers that go through Window()
  // can no longer be used.
  run.wizard.reset();
  EXPECT_FALSE(run.command->Bound());
  run.command->RaiseActivate();
}

TEST(WizardFrame, TheHostShowsTheWindowModallyUntilItIsHidden) {
  WizardRun run;
  // Start() is avoided because it would show the window without a modal loop; handing over the
  // command only loads it.
  run.wizard->koCommand1().SetCommand(run.command);
  EXPECT_TRUE(run.command->Bound());
  EXPECT_FALSE(run.Window().isVisible());  // loaded, not shown
  bool shownModally = false;
  // Queued before RaiseActivate(), which blocks: the timer fires once the modal loop runs, and its
  // Cancel() is what lets that call return. The result is kept in a variable and checked
  // afterwards.
  QTimer::singleShot(0, [&] {
    shownModally = run.Window().isVisible() && run.Window().isModal();
    run.Next();
    run.Cancel();
  });
  run.command->RaiseActivate();  // returns once Cancel has hidden the window
  EXPECT_TRUE(shownModally);
  EXPECT_TRUE(run.command->Ended());
  // Deactivate hides a window shown again.
  run.Window().show();
  run.command->RaiseDeactivate();
  EXPECT_FALSE(run.Window().isVisible());
  run.command->RaiseTerminate();
  EXPECT_FALSE(run.wizard->DataSourceOpen());
}

// Both runs are alive at once, so state held in statics instead of in the wizard would show up in
// the second.
TEST(WizardFrame, TwoRunsShareNoState) {
  WizardRun first;
  first.Start();
  first.ToTopLevel(kStaff);
  // The click toggles the box in the first run; the second must still find it ticked, as a new run
  // has it.
  first.Click("chkTopLevelManager");
  first.Next();
  WizardRun second;
  second.Start();
  EXPECT_EQ(second.wizard->CurrentStep(), 0);
  EXPECT_FALSE(second.wizard->DataSourceOpen());
  EXPECT_TRUE(second.Find<QRadioButton>("optNoDataSource")->isChecked());
  EXPECT_TRUE(second.Find<QAbstractButton>("chkTopLevelManager")->isChecked());
  EXPECT_TRUE(second.Items("lstDataToDisplay").empty());
  EXPECT_TRUE(second.Find<QLineEdit>("txtInputFile")->text().isEmpty());
  EXPECT_NE(first.wizard->Window(), second.wizard->Window());
}

}  // namespace
}  // namespace tavlen::test
