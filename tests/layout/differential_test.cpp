// The indexed engine against the plain rendering that scans the whole
// collection for every page, row and place: same Tags, page count and
// extents on seeded random trees under every page rule.
#include <gtest/gtest.h>

#include "hierarchy/levelling.h"
#include "hierarchy/pagination.h"
#include "hostif/error_reporter.h"
#include "layout/extents.h"
#include "layout/hierarchy_map.h"
#include "layout/node_coordinates.h"
#include "layout/parent_centring.h"
#include "layout/subtree_separation.h"
#include "literal_layout.h"
#include "test_trees.h"

namespace tavlen::testing {
namespace {

// The engine's passes without the closing separation pass.
void RunEnginePasses(NodeTree& tree, const ChartOptions& options, LayoutRun& run) {
  OrganizeTreeView(tree, options);
  AssignPageNumbers(tree, options, run);
  AssignPositions(tree, options, run);
  CalculateNodeCoordinates(tree, options, run);
  AdjustParentCoordinates(tree, options, run);
}

struct Case {
  uint32_t seed;
  int nodes;
  bool secondTree;
  ChartOptions options;
  int16_t pagesBefore;  // iPageCount left by an earlier build of the run
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << "seed " << c.seed << ", " << c.nodes << " nodes, " << RuleName(c.options);
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const PageRule rules[] = {PageRule::AutoScale, PageRule::NewPageAfterLevels, PageRule::OnlyLevels,
                            PageRule::IgnorePageSize};
  for (uint32_t seed = 1; seed <= 320; ++seed) {
    const PageRule rule = rules[seed % 4];
    const int levels = 2 + static_cast<int>(seed / 4 % 8);
    // Every size class comes round often: none, one, small, larger.
    const int sizes[] = {0, 1, 2, 3, 5, 8, 13, 21, 30, 40};
    const int nodes = sizes[seed / 32 % 10] + static_cast<int>(seed % 3);
    cases.push_back(
        {seed, nodes, seed % 5 == 0, OptionsFor(rule, levels), int16_t(seed % 7 == 0 ? 9 : 0)});
  }
  return cases;
}

class Differential : public ::testing::TestWithParam<Case> {};

TEST_P(Differential, EngineMatchesThePlainPasses) {
  const Case& c = GetParam();
  NodeTree fast, plain;
  MakeRandomTree(fast, c.seed, c.nodes, c.secondTree);
  MakeRandomTree(plain, c.seed, c.nodes, c.secondTree);
  LayoutRun fastRun, plainRun;
  fastRun.iPageCount = plainRun.iPageCount = c.pagesBefore;
  {
    ScopedErrorCapture capture;
    RunEnginePasses(fast, c.options, fastRun);
    // Only an empty tree is worth a report.
    EXPECT_EQ(capture.reports.size(), c.nodes == 0 ? 1u : 0u);
  }
  literal::RunPasses(plain, c.options, plainRun);
  ASSERT_EQ(fast.Count(), plain.Count());
  EXPECT_EQ(fastRun.iPageCount, plainRun.iPageCount);
  for (int i = 1; i <= fast.Count(); ++i)
    ASSERT_EQ(fast.Item(i).Tag(), plain.Item(i).Tag())
        << "node " << i << " " << fast.Item(i).Text();
  SetGlobalMinMaxRanges(fast, fastRun);
  literal::SetGlobalMinMaxRanges(plain, plainRun);
  EXPECT_EQ(fastRun.dMinX, plainRun.dMinX);
  EXPECT_EQ(fastRun.dMinY, plainRun.dMinY);
  EXPECT_EQ(fastRun.dMaxX, plainRun.dMaxX);
  EXPECT_EQ(fastRun.dMaxY, plainRun.dMaxY);

  // The whole build is the same passes and then the closing separation.
  NodeTree whole;
  MakeRandomTree(whole, c.seed, c.nodes, c.secondTree);
  LayoutRun wholeRun;
  wholeRun.iPageCount = c.pagesBefore;
  ScopedErrorCapture capture;
  BuildHierarchyMap(whole, c.options, wholeRun);
  SeparateOverlappingSubtrees(fast, c.options, fastRun);
  for (int i = 1; i <= fast.Count(); ++i) ASSERT_EQ(whole.Item(i).Tag(), fast.Item(i).Tag()) << i;
}

INSTANTIATE_TEST_SUITE_P(SeededTrees, Differential, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return "seed" + std::to_string(info.param.seed) + "_" +
                                  std::to_string(info.param.nodes) + "nodes_" +
                                  RuleName(info.param.options);
                         });

// A full build works levels, pages and places out together and writes each
// Tag once: the same Tags and page count as the passes one by one.
TEST(WholeBuild, SameAsThePassesOneByOne) {
  const PageRule rules[] = {PageRule::AutoScale, PageRule::NewPageAfterLevels, PageRule::OnlyLevels,
                            PageRule::IgnorePageSize};
  for (uint32_t seed = 0; seed < 2000; ++seed) {
    const ChartOptions options = OptionsFor(rules[seed % 4], 2 + static_cast<int>(seed / 4 % 8));
    const int nodes = 1 + static_cast<int>(seed % 150);
    NodeTree stepwise, whole;
    for (NodeTree* tree : {&stepwise, &whole}) {
      if (seed % 2)
        MakeStaffTree(*tree, seed, nodes);
      else
        MakeRandomTree(*tree, seed, nodes, seed % 3 == 0);
    }
    LayoutRun stepwiseRun, wholeRun;
    stepwiseRun.iPageCount = wholeRun.iPageCount = static_cast<int16_t>(seed % 5);
    RunEnginePasses(stepwise, options, stepwiseRun);
    SeparateOverlappingSubtrees(stepwise, options, stepwiseRun);
    BuildHierarchyMap(whole, options, wholeRun);
    ASSERT_EQ(wholeRun.iPageCount, stepwiseRun.iPageCount) << "seed " << seed;
    for (int i = 1; i <= whole.Count(); ++i)
      ASSERT_EQ(whole.Item(i).Tag(), stepwise.Item(i).Tag()) << "seed " << seed << " node " << i;
  }
}

}  // namespace
}  // namespace tavlen::testing
