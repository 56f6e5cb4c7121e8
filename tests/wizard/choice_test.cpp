// Steps 4 and 6: the top of the chart and the page-break rule.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "support/temp_folder.h"
#include "wizard_fixture.h"

namespace tavlen::test {
namespace {

using Names = std::vector<std::string>;

// Three managers whose departments sort the other way round.
constexpr const char* kStaff =
    "Name,Reports To,Department\n"
    "Ann,,Board\n"
    "Bob,Ann,Zoo\n"
    "Cat,Bob,Yard\n"
    "Dan,Cat,Xray\n"
    "Eve,Dan,Wharf\n";

// Opens the wizard on a staff file and stops at the step with the manager list, so each test
// begins there. The page-rule step is two Nexts further on. The helpers read the list's items and
// send real mouse clicks, so a disabled control is tested as a user meets it.
class ChoiceSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    run.Start();
    run.ToTopLevel(folder.Write("staff.csv", kStaff));
    list = run.Find<QTreeWidget>("lvwTopLevelManagers");
  }
  // One column's texts from top to bottom. Sorting a QTreeWidget reorders its items, so the result
  // shows the order on screen.
  Names Column(int column) const {
    Names texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      texts.push_back(list->topLevelItem(i)->text(column).toStdString());
    return texts;
  }
  // The name in the selected row, or "" when no row is selected.
  std::string Picked() const {
    QList<QTreeWidgetItem*> picked = list->selectedItems();
    return picked.isEmpty() ? "" : picked.front()->text(0).toStdString();
  }
  // Clicks the header's viewport, which is where Qt handles its mouse events. The point lies 10
  // pixels inside the section because a press right on the border between two columns would take
  // hold of it for resizing.
  void ClickHeader(int column) const {
    QHeaderView* header = list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
  }
  // Selects a row by its exact text in column 0. The name must be in the list, since front() of an
  // empty result is undefined, and the list must be enabled or the click does nothing; tests tick
  // chkTopLevelManager first.
  void Pick(const std::string& name) const {
    QTreeWidgetItem* item = list->findItems(QString::fromStdString(name), Qt::MatchExactly).front();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }

  // Declared before the wizard run so that it is destroyed after it: the staff file outlives the
  // wizard that loaded it.
  TempFolder folder;
  WizardRun run;
  // Found once in SetUp and owned by the wizard's window, not by the fixture.
  QTreeWidget* list = nullptr;
};

TEST_F(ChoiceSteps, TheCheckBoxTurnsTheManagerListOnAndOff) {
  EXPECT_EQ(Column(0), (Names{"Ann", "Bob", "Cat", "Dan"}));
  // Each row shows the department of the person reporting to that manager: Ann's own is Board, but
  // her row reads Zoo, which is Bob's. Eve has nobody under her and is not listed.
  EXPECT_EQ(Column(1), (Names{"Zoo", "Yard", "Xray", "Wharf"}));
  EXPECT_EQ(Picked(), "Ann");  // the first candidate until another is picked
  EXPECT_FALSE(list->isEnabled());
  run.Click("chkTopLevelManager");
  EXPECT_TRUE(list->isEnabled());
  Pick("Cat");
  run.Click("chkTopLevelManager");
  EXPECT_FALSE(list->isEnabled());
  EXPECT_EQ(Column(0), (Names{"Ann", "Bob", "Cat", "Dan"}));
  EXPECT_EQ(Picked(), "Cat");
  // The box decides, not the selection: Cat is still picked, yet with the box off the whole
  // organisation is charted.
  EXPECT_TRUE(run.wizard->Options().wholeOrganisation);
}

// The direction flips with every click and does not start afresh on another column. The three
// clicks on the names give ascending, descending, ascending, so the first click on the departments
// gives descending.
TEST_F(ChoiceSteps, EachHeaderClickTurnsTheOrderAndKeepsThePick) {
  run.Click("chkTopLevelManager");
  Pick("Bob");
  ClickHeader(0);
  const Names first = Column(0);
  EXPECT_EQ(first, (Names{"Ann", "Bob", "Cat", "Dan"}));
  ClickHeader(0);
  EXPECT_EQ(Column(0), (Names{"Dan", "Cat", "Bob", "Ann"}));
  ClickHeader(0);
  EXPECT_EQ(Column(0), first);
  // The next click, on the departments, sorts them the other way round.
  ClickHeader(1);
  EXPECT_EQ(Column(1), (Names{"Zoo", "Yard", "Xray", "Wharf"}));
  ClickHeader(1);
  // This click proves that the sort moved to the departments: names from Ann to Dan already read
  // Zoo to Wharf, so the rows looked the same before and after the previous click.
  EXPECT_EQ(Column(1), (Names{"Wharf", "Xray", "Yard", "Zoo"}));
  EXPECT_EQ(Picked(), "Bob");
}

TEST_F(ChoiceSteps, TheTopOfTheChartIsThePickOrElseTheFirstCandidate) {
  run.Click("chkTopLevelManager");
  EXPECT_FALSE(run.wizard->Options().wholeOrganisation);
  EXPECT_EQ(run.wizard->Options().topManager, "Ann");
  Pick("Cat");
  EXPECT_EQ(run.wizard->Options().topManager, "Cat");
  // Two Nexts reach the page rule at step 6 and the third goes straight on to step 8.
  run.Next();
  run.Next();
  run.Next();
  ASSERT_EQ(run.wizard->CurrentStep(), 8);
  // Ann and Bob stand above the pick and are left out, so Cat becomes the first item.
  EXPECT_EQ(run.wizard->Hierarchy().Item(1).Text(), "Cat");
  EXPECT_EQ(run.wizard->Hierarchy().Count(), 3);  // Cat, Dan and Eve
}

struct PageOptionCase {
  const char* option;
  // The number expected in the "picture" property of imgStep_8.
  int picture;
  // A text id, looked up with ResourceText, so the cases need no change when the wording does.
  long hint;
  PageRule rule;
  bool compact;        // chkCompactTeams is ticked when the rule is chosen
  bool compactUsable;  // and can be clicked
};

class PageBreakOption : public ::testing::TestWithParam<PageOptionCase> {};

TEST_P(PageBreakOption, ShowsItsPictureAndHintAndLeavesBothListsUsable) {
  const PageOptionCase& c = GetParam();
  TempFolder folder;
  WizardRun run;
  run.Start();
  run.ToTopLevel(folder.Write("staff.csv", kStaff));
  run.Next();
  run.Next();
  run.Click(c.option);
  EXPECT_EQ(run.Find<QLabel>("imgStep_8")->property("picture").toInt(), c.picture);
  EXPECT_EQ(run.Find<QLabel>("Label18")->text().toStdString(), ResourceText(c.hint));
  EXPECT_TRUE(run.Enabled("cboNewPageAfterLevels"));
  EXPECT_TRUE(run.Enabled("cboOnlyLevels"));
  // Two different values, so that options.levels tells which list it was read from: 5 for a new
  // page after N levels, 7 for only N levels.
  run.Find<QComboBox>("cboNewPageAfterLevels")->setCurrentText("5");
  run.Find<QComboBox>("cboOnlyLevels")->setCurrentText("7");
  // The paper list only for pages of paper; the compact box by the rule.
  EXPECT_EQ(run.Enabled("cboPaper"), c.rule == PageRule::PaperPages);
  EXPECT_EQ(run.Find<QCheckBox>("chkCompactTeams")->isChecked(), c.compact);
  EXPECT_EQ(run.Enabled("chkCompactTeams"), c.compactUsable);
  const ChartOptions options = run.wizard->Options();
  EXPECT_EQ(options.pageRule, c.rule);
  EXPECT_EQ(options.compact, c.compact);
  if (c.rule == PageRule::NewPageAfterLevels) {
    EXPECT_EQ(options.levels, 5);
  }
  if (c.rule == PageRule::OnlyLevels) {
    EXPECT_EQ(options.levels, 7);
  }
  // Leaving and coming back shows picture 9 whatever is chosen; the hint stays.
  run.Back();
  run.Next();
  EXPECT_EQ(run.Find<QLabel>("imgStep_8")->property("picture").toInt(), 9);
  EXPECT_EQ(run.Find<QLabel>("Label18")->text().toStdString(), ResourceText(c.hint));
  EXPECT_TRUE(run.Find<QRadioButton>(c.option)->isChecked());
}

// The option's name becomes part of the test's name, so it must be unique among the cases and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Options, PageBreakOption,
    ::testing::Values(PageOptionCase{"optAutoScale", 9, kTextHintAutoScale, PageRule::AutoScale,
                                     false, true},
                      // pages cut every N levels, in rows unless the box is ticked
                      PageOptionCase{"optNewPageAfterXLevels", 10, kTextHintNewPageAfterLevels,
                                     PageRule::NewPageAfterLevels, false, true},
                      PageOptionCase{"optOnlyXLevels", 11, kTextHintOnlyLevels,
                                     PageRule::OnlyLevels, false, true},
                      PageOptionCase{"optIgnorePageSize", 12, kTextHintIgnorePageSize,
                                     PageRule::IgnorePageSize, false, true},
                      // the fifth rule, its own picture after the twelve, compact teams ticked
                      PageOptionCase{"optPagesOfPaper", 13, kTextHintPaperPages,
                                     PageRule::PaperPages, true, true}),
    [](const auto& info) { return std::string(info.param.option); });

TEST_F(ChoiceSteps, EveryNextFromTheColumnStepShowsThreeInBothLists) {
  auto* newPage = run.Find<QComboBox>("cboNewPageAfterLevels");
  auto* only = run.Find<QComboBox>("cboOnlyLevels");
  EXPECT_EQ(newPage->count(), 8);
  EXPECT_EQ(newPage->itemText(0), "2");
  EXPECT_EQ(newPage->itemText(7), "9");
  EXPECT_FALSE(newPage->isEditable());
  // The first Next arrives at the column step; the second leaves it, which sets both lists to 3.
  run.Next();
  run.Next();
  EXPECT_EQ(newPage->currentText(), "3");
  EXPECT_EQ(only->currentText(), "3");
  only->setCurrentText("7");
  run.Next();
  run.Back();  // from the last step: the values stay
  EXPECT_EQ(only->currentText(), "7");
  // Back to the column step, so that the following Next replaces the 7 with 3 again.
  run.Back();
  run.Next();
  EXPECT_EQ(only->currentText(), "3");
  EXPECT_EQ(newPage->currentText(), "3");
}

TEST_F(ChoiceSteps, ThePaperListOffersFourPapersBothWaysRoundA4LandscapeFirst) {
  struct Entry {
    const char* text;  // as the English table shows it
    Paper paper;
    bool landscape;
  };
  // In the order of the list: entry i must show the text of row i and yield its paper and
  // direction.
  const Entry entries[] = {
      {"A4 landscape", Paper::A4, true},         {"A4 portrait", Paper::A4, false},
      {"A3 landscape", Paper::A3, true},         {"A3 portrait", Paper::A3, false},
      {"Letter landscape", Paper::Letter, true}, {"Letter portrait", Paper::Letter, false},
      {"Legal landscape", Paper::Legal, true},   {"Legal portrait", Paper::Legal, false},
  };
  run.Next();
  run.Next();
  run.Click("optPagesOfPaper");
  auto* list = run.Find<QComboBox>("cboPaper");
  EXPECT_FALSE(list->isEditable());
  ASSERT_EQ(list->count(), 8);
  EXPECT_EQ(list->currentIndex(), 0);  // A4 landscape, the size of a new sheet
  // The loop ends on index 7, "Legal portrait", which is the pick expected to survive the change
  // of rule below.
  for (int i = 0; i < 8; ++i) {
    list->setCurrentIndex(i);
    const ChartOptions options = run.wizard->Options();
    EXPECT_EQ(list->itemText(i).toStdString(), entries[i].text);
    EXPECT_EQ(options.paper, entries[i].paper) << entries[i].text;
    EXPECT_EQ(options.landscape, entries[i].landscape) << entries[i].text;
  }
  // Another rule greys the list and keeps the pick for a return.
  run.Click("optAutoScale");
  EXPECT_FALSE(list->isEnabled());
  run.Click("optPagesOfPaper");
  EXPECT_TRUE(list->isEnabled());
  EXPECT_EQ(list->currentText(), "Legal portrait");
}

TEST_F(ChoiceSteps, TheCompactBoxFollowsTheRuleUntilTheUserClicksIt) {
  auto* box = run.Find<QCheckBox>("chkCompactTeams");
  run.Next();
  run.Next();
  EXPECT_FALSE(box->isChecked());  // a fitted sheet, in rows
  run.Click("optPagesOfPaper");
  EXPECT_TRUE(box->isChecked());
  run.Click("optOnlyXLevels");
  EXPECT_FALSE(box->isChecked());
  // The user's tick holds for every rule from now on...
  run.Click("chkCompactTeams");
  EXPECT_TRUE(run.wizard->Options().compact);
  run.Click("optIgnorePageSize");
  EXPECT_TRUE(box->isChecked());
  run.Click("optNewPageAfterXLevels");
  EXPECT_TRUE(box->isEnabled());
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(run.wizard->Options().compact);
  EXPECT_EQ(run.wizard->Options().pageRule, PageRule::NewPageAfterLevels);
  run.Click("optPagesOfPaper");
  EXPECT_TRUE(box->isEnabled());
  EXPECT_TRUE(box->isChecked());
  // An untick by the user holds as well. Left to the rule, returning to pages of paper would tick
  // the box again, as it did at first.
  run.Click("chkCompactTeams");  // pages of paper with the teams in rows
  run.Click("optAutoScale");
  run.Click("optPagesOfPaper");
  EXPECT_FALSE(run.wizard->Options().compact);
  EXPECT_EQ(run.wizard->Options().pageRule, PageRule::PaperPages);

  // Choosing the data source again starts the rule and the box afresh.
  run.Back();
  run.Back();
  run.Back();
  ASSERT_EQ(run.wizard->CurrentStep(), 1);
  // Clicking a data source drops both the chosen rule and the memory of the user's click. Compact
  // was already off here, so the proof comes at step 6: AutoScale is chosen again, and pages of
  // paper ticks the box by itself, which the user's earlier untick would have prevented.
  run.Click("optNoDataSource");
  EXPECT_FALSE(run.wizard->Options().compact);  // the sample, as it always was
  run.Click("optInputFile");
  run.Next();
  run.Next();
  run.Next();
  ASSERT_EQ(run.wizard->CurrentStep(), 6);
  EXPECT_TRUE(run.Find<QRadioButton>("optAutoScale")->isChecked());
  EXPECT_FALSE(box->isChecked());
  run.Click("optPagesOfPaper");
  EXPECT_TRUE(box->isChecked());
}

}  // namespace
}  // namespace tavlen::test
