// The largest chain the model holds lays out without running out of stack.
#include <gtest/gtest.h>

#include "hierarchy/levelling.h"
#include "hierarchy/tag_record.h"
#include "hostif/error_reporter.h"
#include "layout/extents.h"
#include "layout/hierarchy_map.h"
#include "test_trees.h"

namespace tavlen::testing {
namespace {

TEST(DeepChain, ThirtyTwoThousandLevelsOnOnePage) {
  NodeTree tree;
  MakeChain(tree, kMaxNodes);
  LayoutRun run;
  ScopedErrorCapture capture;
  BuildHierarchyMap(tree, OptionsFor(PageRule::AutoScale, 2), run);
  SetGlobalMinMaxRanges(tree, run);
  EXPECT_TRUE(capture.reports.empty());
  // Depth counts from zero at the top, so 32767 nodes end at 32766, while the level in the Tag
  // counts from one and reads 32767.
  EXPECT_EQ(GetDeepestLevel(tree), 32766);
  EXPECT_EQ(run.iPageCount, 1);
  const std::string& bottom = tree.Item(kMaxNodes).Tag();
  EXPECT_EQ(GetFirstPageNodeLevel(bottom), 32767);
  EXPECT_EQ(GetFirstPageNodePosition(bottom), 1);
  EXPECT_EQ(GetNodeFirstX(bottom), 0);
  EXPECT_EQ(GetNodeFirstY(bottom), 0);
  // y falls to 0 at the bottom row, one step of 0.0448272 for each of the 32766 rows below the
  // top.
  EXPECT_NEAR(GetNodeFirstY(tree.Item(1).Tag()), 32766 * 0.0448272, 1e-9);
  EXPECT_NEAR(run.dMaxY, 32766 * 0.0448272 + 0.0257772, 1e-9);
}

TEST(DeepChain, ThreeLevelsPerPageMakeSixteenThousandPages) {
  NodeTree tree;
  MakeChain(tree, kMaxNodes);
  LayoutRun run;
  ScopedErrorCapture capture;
  BuildHierarchyMap(tree, OptionsFor(PageRule::NewPageAfterLevels, 3), run);
  EXPECT_TRUE(capture.reports.empty());
  // Page 1 holds levels 1-3; every further page two more levels.
  EXPECT_EQ(run.iPageCount, 16383);
  // The 32764 levels after the first three fill 16382 pages, which with page 1 makes 16383. An
  // only child sits straight under its parent, so x stays 0 down the chain.
  const std::string& last = tree.Item(kMaxNodes).Tag();
  EXPECT_EQ(GetFirstPageNumber(last), 16383);
  EXPECT_EQ(GetNodeFirstX(last), 0);
}

}  // namespace
}  // namespace tavlen::testing
