// Finish on the last step draws exactly what `tavlen chart` draws for the
// same choices: the same sheets, boxes, labels and connectors, compared on
// the embedded host's document.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>
#include <sstream>

#include "cli/chart_output.h"
#include "cli/data_tree.h"
#include "cli/options.h"
#include "layout/hierarchy_map.h"
#include "support/describe_document.h"
#include "support/temp_folder.h"
#include "wizard_fixture.h"

namespace tavlen::test {
namespace {

// Four levels under one head, three reports each, with departments and
// symbols: deep enough for every page rule to cut it differently.
std::string DeepStaff() {
  std::string staff = "Name,Reports To,Position,Department,Telephone,Symbol\n";
  staff += "Head,,Chief,Board,100,Executive.sym\n";
  std::vector<std::string> level = {"Head"};
  for (int depth = 1; depth <= 4; ++depth) {
    std::vector<std::string> next;
    for (const std::string& boss : level) {
      for (int i = 1; i <= 3; ++i) {
        const std::string name = boss + "." + std::to_string(i);
        staff += name + "," + boss + ",Role,Dept " + std::to_string(depth) + ",," +
                 (depth < 4 ? "Manager.sym" : "Position.sym") + "\n";
        next.push_back(name);
      }
    }
    level = next;
  }
  return staff;
}

// The chart that `tavlen chart` draws from `file` with `options`.
cli::DrawnChart ChartedByTheCommandLine(const std::string& file, ChartOptions options) {
  NodeTree tree;
  MessageLog log;
  EXPECT_TRUE(cli::ReadDataTree(file, options, true, tree, log).ok);
  LayoutRun layout;
  BuildHierarchyMap(tree, options, layout);
  RecordingMessageService messages;
  cli::DrawnChart chart = cli::DrawChart(tree, options, layout, messages);
  EXPECT_TRUE(chart.complete);
  return chart;
}

// A document's bookmarks and page links, as text.
std::string Describe(const PageOutline& outline) {
  std::ostringstream out;
  out.precision(17);
  for (const PageOutline::Page& p : outline.pages) out << p.title << " in " << p.parent << "\n";
  for (const PageOutline::Link& l : outline.links)
    out << "link on " << l.page << " " << l.left << "," << l.bottom << " " << l.right << ","
        << l.top << " to " << l.target << "\n";
  return out.str();
}

// From the page-break step on to the last, Finish, and the window's
// document and page outline against the command line's.
void FinishDrawsTheSame(WizardRun& run, const cli::DrawnChart& chart) {
  run.Next();
  run.Finish();
  ASSERT_TRUE(run.command->Ended());
  EXPECT_TRUE(run.messages.shown.empty());
  ASSERT_FALSE(chart.document->SheetList().empty());
  EXPECT_EQ(run.document->SheetList().size(), chart.document->SheetList().size());
  EXPECT_EQ(host::Describe(*run.document), host::Describe(*chart.document));
  EXPECT_EQ(Describe(run.wizard->Outline()), Describe(chart.outline));
}

struct RuleCase {
  const char* name;
  const char* option;  // the page-break option of step 6
  const char* levels;  // what its list shows, or null
  PageRule rule;
  int n;
  const char* topManager;  // null: the whole organisation
};

class WizardMatchesChart : public ::testing::TestWithParam<RuleCase> {};

TEST_P(WizardMatchesChart, OnTheDocumentModel) {
  const RuleCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.Write("staff.csv", DeepStaff());

  // The command line's way.
  ChartOptions options;
  options.pageRule = c.rule;
  options.levels = c.n;
  if (c.topManager) {
    options.wholeOrganisation = false;
    options.topManager = c.topManager;
  }
  const cli::DrawnChart chart = ChartedByTheCommandLine(file, options);

  // The window's way, with the same choices.
  WizardRun run;
  run.Start();
  run.ToTopLevel(file);
  if (c.topManager) {
    run.Click("chkTopLevelManager");
    auto* list = run.Find<QTreeWidget>("lvwTopLevelManagers");
    QTreeWidgetItem* item = list->findItems(c.topManager, Qt::MatchExactly).front();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
  }
  run.Next();
  run.Next();
  run.Click(c.option);
  if (c.levels) {
    const bool newPage = c.rule == PageRule::NewPageAfterLevels;
    run.Find<QComboBox>(newPage ? "cboNewPageAfterLevels" : "cboOnlyLevels")
        ->setCurrentText(c.levels);
  }
  FinishDrawsTheSame(run, chart);
}

INSTANTIATE_TEST_SUITE_P(
    PageRules, WizardMatchesChart,
    ::testing::Values(
        // one sheet fitted to the drawing
        RuleCase{"AutoScale", "optAutoScale", nullptr, PageRule::AutoScale, 2, nullptr},
        // a new page after every two levels: several sheets
        RuleCase{"NewPageAfterTwo", "optNewPageAfterXLevels", "2", PageRule::NewPageAfterLevels, 2,
                 nullptr},
        RuleCase{"NewPageAfterThree", "optNewPageAfterXLevels", "3", PageRule::NewPageAfterLevels,
                 3, nullptr},
        // the top three levels only
        RuleCase{"OnlyThree", "optOnlyXLevels", "3", PageRule::OnlyLevels, 3, nullptr},
        // no fitting, no split, no limit
        RuleCase{"IgnorePageSize", "optIgnorePageSize", nullptr, PageRule::IgnorePageSize, 2,
                 nullptr},
        // the part below one manager, split into pages
        RuleCase{"BelowOneManager", "optNewPageAfterXLevels", "2", PageRule::NewPageAfterLevels, 2,
                 "Head.2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same comparison for the rules and boxes of pages of paper, with the
// choices given as `tavlen chart` takes them on its command line.
struct FlagsCase {
  const char* name;
  const char* option;              // the page-break option of step 6
  const char* paper;               // the entry picked in cboPaper, or null
  bool clickCompact;               // the user clicks chkCompactTeams once
  std::vector<std::string> flags;  // `tavlen chart FILE` flags for the same
};

class WizardMatchesChartFlags : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(WizardMatchesChartFlags, OnTheDocumentModel) {
  const FlagsCase& c = GetParam();
  TempFolder folder;
  const std::string file = folder.Write("staff.csv", DeepStaff());

  cli::ParsedArgs parsed = cli::ParseArgs(c.flags, PageRule::AutoScale);
  ASSERT_EQ(parsed.error, "");
  const cli::DrawnChart chart = ChartedByTheCommandLine(file, parsed.options);

  WizardRun run;
  run.Start();
  run.ToTopLevel(file);
  run.Next();
  run.Next();
  run.Click(c.option);
  if (c.paper) {
    auto* list = run.Find<QComboBox>("cboPaper");
    const int entry = list->findText(c.paper);
    ASSERT_GE(entry, 0) << c.paper;
    list->setCurrentIndex(entry);
  }
  if (c.clickCompact) run.Click("chkCompactTeams");
  EXPECT_EQ(run.Find<QCheckBox>("chkCompactTeams")->isChecked(), parsed.options.compact);
  FinishDrawsTheSame(run, chart);
}

INSTANTIATE_TEST_SUITE_P(
    PaperAndCompact, WizardMatchesChartFlags,
    ::testing::Values(
        // pages of paper as they come: A4 landscape, compact teams
        FlagsCase{"Pages", "optPagesOfPaper", nullptr, false, {"--pages"}},
        // upright A3 with the teams in rows
        FlagsCase{"A3PortraitRows",
                  "optPagesOfPaper",
                  "A3 portrait",
                  true,
                  {"--pages", "--paper", "A3-portrait", "--no-compact"}},
        // the narrowest paper, upright: more pages
        FlagsCase{"LegalPortrait",
                  "optPagesOfPaper",
                  "Legal portrait",
                  false,
                  {"--pages", "--paper=legal-portrait", "--compact"}},
        FlagsCase{"Letter",
                  "optPagesOfPaper",
                  "Letter landscape",
                  false,
                  {"--pages", "--paper", "Letter"}},
        // compact teams on the one fitted sheet, and under the other two rules
        FlagsCase{"FitCompact", "optAutoScale", nullptr, true, {"--fit", "--compact"}},
        FlagsCase{"OnlyThreeCompact",
                  "optOnlyXLevels",
                  nullptr,
                  true,
                  {"--only-levels", "3", "--compact"}},
        // pages cut every 3 levels, each team compacted
        FlagsCase{"NewPageAfterThreeCompact",
                  "optNewPageAfterXLevels",
                  nullptr,
                  true,
                  {"--new-page-after", "3", "--compact"}},
        FlagsCase{"IgnorePageSizeCompact",
                  "optIgnorePageSize",
                  nullptr,
                  true,
                  {"--ignore-page-size", "--compact"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen::test
