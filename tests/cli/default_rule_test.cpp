// The default rule of a data file: one fitted sheet while it stays within
// what viewers take, else pages of paper; either way the layout it hands
// back is the one a build under the chosen rule gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cli/default_rule.h"
#include "layout/hierarchy_map.h"
#include "support/tree_building.h"

namespace tavlen::cli {
namespace {

using test::AddUnder;

// One manager over `staff` people, each over two: `staff` boxes side by
// side in the row under the manager.
void MakeWideTeam(NodeTree& tree, int staff) {
  Node& top = AddUnder(tree, nullptr, "Top");
  for (int i = 0; i < staff; ++i) {
    Node& lead = AddUnder(tree, &top, "Lead");
    AddUnder(tree, &lead, "Staff");
    AddUnder(tree, &lead, "Staff");
  }
}

// Two teams of 80 in rows 3 and 4, the lower one to the right of the
// upper: no row holds 100 boxes, yet the sheet is wider than 200 inches.
void MakeStaggeredTeams(NodeTree& tree) {
  Node& top = AddUnder(tree, nullptr, "Top");
  Node& left = AddUnder(tree, &top, "Left");
  Node& right = AddUnder(tree, &top, "Right");
  Node& under = AddUnder(tree, &right, "Under");
  for (int i = 0; i < 80; ++i) AddUnder(tree, &left, "Staff");
  for (int i = 0; i < 80; ++i) AddUnder(tree, &under, "Staff");
}

std::vector<std::string> TagsOf(const NodeTree& tree) {
  std::vector<std::string> tags;
  for (const Node& node : tree) tags.push_back(node.Tag());
  return tags;
}

struct RuleCase {
  const char* name;
  std::function<void(NodeTree&)> make;
  bool pages;    // the rule chosen
  bool laidOut;  // its layout handed back, not left to the caller
};

class DefaultRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DefaultRule, HandsBackTheLayoutOfTheRuleChosen) {
  NodeTree chosen, built;
  GetParam().make(chosen);
  GetParam().make(built);
  ChartOptions options;
  options.pageRule = PageRule::AutoScale;
  std::optional<LayoutRun> run = ChooseDefaultRule(chosen, options, false);
  EXPECT_EQ(run.has_value(), GetParam().laidOut);
  EXPECT_EQ(options.PaperPages(), GetParam().pages);
  if (!run) BuildHierarchyMap(chosen, options, run.emplace());
  EXPECT_EQ(options.compact, GetParam().pages);
  EXPECT_EQ(run->paper != nullptr, GetParam().pages);

  LayoutRun expected;
  BuildHierarchyMap(built, options, expected);
  EXPECT_EQ(run->iPageCount, expected.iPageCount);
  EXPECT_EQ(TagsOf(chosen), TagsOf(built));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DefaultRule,
    ::testing::Values(
        // A team that fits one sheet.
        RuleCase{"Small", [](NodeTree& t) { MakeWideTeam(t, 20); }, false, true},
        // Wider than 200 inches by one row alone: the pages are laid out
        // while the sheet is measured.
        RuleCase{"Wide", [](NodeTree& t) { MakeWideTeam(t, 400); }, true, true},
        // Wider only once its rows are laid out: pages chosen after the
        // measure, and laid out by the caller.
        RuleCase{"Staggered", MakeStaggeredTeams, true, false}),
    [](const ::testing::TestParamInfo<RuleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen::cli
