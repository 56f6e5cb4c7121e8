// Step 5: the display column list, its five buttons and double clicks.
#include <gtest/gtest.h>

#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "support/temp_folder.h"
#include "wizard_fixture.h"

namespace tavlen::test {
namespace {

using Names = std::vector<std::string>;

// Name stands first and Department fourth, so the defaults take these two and leave the other four
// to the left list in this order.
constexpr const char* kFullHeader = "Name,Reports To,Position,Department,Telephone,Symbol";

// A run on step 5 with a data file of `header` and one person.
class ColumnStep {
 public:
  // Ends on step 5: ToTopLevel stops at step 4 and the last Next opens the column lists. The
  // person row fills just the first column, whatever the header calls it, because these tests look
  // at column names and not at people.
  explicit ColumnStep(const std::string& header = kFullHeader) {
    const std::string file = folder.Write("staff.csv", header + "\nAnn\n");
    run.Start();
    run.ToTopLevel(file);
    run.Next();
  }
  // Both readers take the names from the window at the time of the call, so a test calls them
  // again after every click it wants to check.
  Names Left() const { return run.Items("lstDataSourceColumns"); }
  Names Right() const { return run.Items("lstDataToDisplay"); }

  // Declared before run, so it is destroyed after it: the data file's folder outlives the wizard
  // that reads from it.
  TempFolder folder;
  WizardRun run;
};

struct DefaultsCase {
  const char* name;
  const char* header;
  Names display;
};

class ColumnDefaults : public ::testing::TestWithParam<DefaultsCase> {};

TEST_P(ColumnDefaults, TakeNameAndDepartmentInHeaderOrder) {
  ColumnStep step(GetParam().header);
  // The lists mean nothing on another step, so a wrong step ends the test here.
  ASSERT_EQ(step.run.wizard->CurrentStep(), 5);
  EXPECT_EQ(step.Right(), GetParam().display);
  // The options already hold the defaults on entry, before any click or Next on this step.
  EXPECT_EQ(step.run.wizard->Options().displayColumns, GetParam().display);
  // Nothing is selected yet, so the four buttons that act on a selected column are off. Use
  // Defaults needs no selection and is on even when the display list is empty, as in OtherCase,
  // where "NAME" is not "Name" and there is no Department.
  for (const char* button : {"cmdAdd", "cmdRemove", "cmdMoveup", "cmdMoveDown"})
    EXPECT_FALSE(step.run.Enabled(button)) << button;
  EXPECT_TRUE(step.run.Enabled("cmdUseDefaults"));
}

INSTANTIATE_TEST_SUITE_P(
    Headers, ColumnDefaults,
    ::testing::Values(
        // the header of a new text data file
        DefaultsCase{"NewFileHeader", kFullHeader, {"Name", "Department"}},
        // the header's order decides
        DefaultsCase{"DepartmentFirst", "Department,Name,Reports To", {"Department", "Name"}},
        DefaultsCase{"NameFirst", "Name,Department,Reports To", {"Name", "Department"}},
        // the defaults match letter case exactly
        DefaultsCase{"OtherCase", "NAME,Reports To", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ColumnStep, TheLeftListHoldsTheRestInHeaderOrder) {
  ColumnStep step;
  EXPECT_EQ(step.Left(), (Names{"Reports To", "Position", "Telephone", "Symbol"}));
}

TEST(ColumnStep, AThirdColumnIsRefusedByButtonAndByDoubleClick) {
  // Each pass builds its own run, so the count of one message below belongs to that pass alone.
  for (bool doubleClick : {false, true}) {
    ColumnStep step;
    step.run.ClickItem("lstDataSourceColumns", "Position");
    // A full display list does not switch Add off; the refusal comes from the click itself.
    EXPECT_TRUE(step.run.Enabled("cmdAdd"));
    if (doubleClick)
      step.run.ClickItem("lstDataSourceColumns", "Position", true);
    else
      step.run.Click("cmdAdd");
    ASSERT_EQ(step.run.messages.shown.size(), 1u) << doubleClick;
    const Message& refused = step.run.messages.shown[0];
    EXPECT_EQ(refused.text, ResourceText(kTextDisplayListFull));
    EXPECT_EQ(refused.title, ResourceText(kTextTitle));
    EXPECT_EQ(refused.icon, MessageIcon::None);
    EXPECT_EQ(step.Right(), (Names{"Name", "Department"}));
    EXPECT_EQ(step.Left(), (Names{"Reports To", "Position", "Telephone", "Symbol"}));
    // The refusal moves no column, yet it switches Add off, so the user has to pick a column
    // again.
    EXPECT_FALSE(step.run.Enabled("cmdAdd"));
  }
}

TEST(ColumnStep, RemoveSendsAColumnToTheEndOfTheLeftList) {
  ColumnStep step;
  step.run.ClickItem("lstDataToDisplay", "Name");
  for (const char* button : {"cmdRemove", "cmdMoveup", "cmdMoveDown"})
    EXPECT_TRUE(step.run.Enabled(button)) << button;
  step.run.Click("cmdRemove");
  // Name goes behind Symbol and not back to its place in the header, where it came first.
  EXPECT_EQ(step.Left(), (Names{"Reports To", "Position", "Telephone", "Symbol", "Name"}));
  EXPECT_EQ(step.Right(), (Names{"Department"}));
  // The removed column was the selected one, so the three buttons lose what they act on, although
  // Department is still listed.
  for (const char* button : {"cmdRemove", "cmdMoveup", "cmdMoveDown"})
    EXPECT_FALSE(step.run.Enabled(button)) << button;
  // A double click in the right list removes too; then Add takes one back.
  step.run.ClickItem("lstDataToDisplay", "Department", true);
  // The last display column may be removed too; the list has no lower limit.
  EXPECT_TRUE(step.Right().empty());
  EXPECT_FALSE(step.run.Enabled("cmdRemove"));
  step.run.ClickItem("lstDataSourceColumns", "Telephone");
  // With the right list empty there is room again, so Add moves the column that a full list would
  // have refused.
  step.run.Click("cmdAdd");
  EXPECT_EQ(step.Right(), (Names{"Telephone"}));
  EXPECT_EQ(step.run.Selected("lstDataSourceColumns"), "");
  EXPECT_FALSE(step.run.Enabled("cmdAdd"));
  // The options follow each change of the list at once; no Next was pressed since Add.
  EXPECT_EQ(step.run.wizard->Options().displayColumns, (Names{"Telephone"}));
}

TEST(ColumnStep, MovesStayInsideTheListAndTheSelectionFollows) {
  ColumnStep step;
  step.run.ClickItem("lstDataToDisplay", "Name");
  step.run.Click("cmdMoveup");  // already first
  EXPECT_EQ(step.Right(), (Names{"Name", "Department"}));
  step.run.Click("cmdMoveDown");
  EXPECT_EQ(step.Right(), (Names{"Department", "Name"}));
  // The selection stays on the moved column and not on its old row, which lets the later Move Up
  // carry Name back without another click.
  EXPECT_EQ(step.run.Selected("lstDataToDisplay"), "Name");
  EXPECT_TRUE(step.run.Enabled("cmdMoveup"));
  step.run.Click("cmdMoveDown");  // now last
  EXPECT_EQ(step.Right(), (Names{"Department", "Name"}));
  step.run.Click("cmdMoveup");
  EXPECT_EQ(step.Right(), (Names{"Name", "Department"}));
  EXPECT_EQ(step.run.Selected("lstDataToDisplay"), "Name");
}

TEST(ColumnStep, UseDefaultsRefillsBothListsAndLeavesTheButtonsAsTheyWere) {
  ColumnStep step;
  // Removing Department puts it at the end of the left list, so Use Defaults has to rebuild that
  // list as well as the right one.
  step.run.ClickItem("lstDataToDisplay", "Department");
  step.run.Click("cmdRemove");
  // This selection switches the three buttons on. Use Defaults then clears the selection but not
  // the buttons, which is the state checked below.
  step.run.ClickItem("lstDataToDisplay", "Name");
  step.run.Click("cmdUseDefaults");
  EXPECT_EQ(step.Right(), (Names{"Name", "Department"}));
  EXPECT_EQ(step.Left(), (Names{"Reports To", "Position", "Telephone", "Symbol"}));
  EXPECT_EQ(step.run.Selected("lstDataToDisplay"), "");
  for (const char* button : {"cmdRemove", "cmdMoveup", "cmdMoveDown"})
    EXPECT_TRUE(step.run.Enabled(button)) << button;
  // With nothing selected the moves change nothing and Remove only disables.
  step.run.Click("cmdMoveDown");
  EXPECT_EQ(step.Right(), (Names{"Name", "Department"}));
  step.run.Click("cmdRemove");
  EXPECT_EQ(step.Right(), (Names{"Name", "Department"}));
  for (const char* button : {"cmdRemove", "cmdMoveup", "cmdMoveDown"})
    EXPECT_FALSE(step.run.Enabled(button)) << button;
}

TEST(ColumnStep, EveryNextFromTheTopLevelStepStartsFromTheDefaults) {
  // The kept state differs from the defaults in both lists: the right one holds Department alone
  // and the left one ends with Name.
  ColumnStep step;
  step.run.ClickItem("lstDataToDisplay", "Name");
  step.run.Click("cmdRemove");
  step.run.Next();
  step.run.Back();  // coming back from step 6 keeps the lists
  EXPECT_EQ(step.Right(), (Names{"Department"}));
  step.run.Back();
  step.run.Next();  // from step 4: the defaults again
  EXPECT_EQ(step.Right(), (Names{"Name", "Department"}));
  EXPECT_EQ(step.Left(), (Names{"Reports To", "Position", "Telephone", "Symbol"}));
}

}  // namespace
}  // namespace tavlen::test
