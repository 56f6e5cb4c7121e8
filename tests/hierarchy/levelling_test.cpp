// Levels, page-head marks and sibling numbers of the levelling pass.
#include <gtest/gtest.h>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/tag_record.h"
#include "hostif/error_reporter.h"
#include "support/tree_building.h"

namespace tavlen {
namespace {

using test::AddUnder;
using test::PagesOf;

// Checks how a node's depth turns into its row on a page, its page-head mark and its sibling
// number. Table-driven cases cover the two pure functions, one counting separators in a path and
// one mapping a level to a row. The remaining tests build small trees, run the levelling pass over
// them and read the results back from each node's tag. Depths count from 0 at the top, while
// levels and rows count from 1.
struct PathCase {
  const char* path;
  int16_t depth;
};
class GetLevelTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(GetLevelTest, CountsSeparatorsUntilOneStandsFirst) {
  EXPECT_EQ(GetLevel(GetParam().path), GetParam().depth);
}

// Backslashes are doubled by C++ escaping, so "Root\\\\A" holds two in a row. The first is
// counted, the remainder then starts with a separator and the count stops at 1.
INSTANTIATE_TEST_SUITE_P(Paths, GetLevelTest,
                         ::testing::Values(PathCase{"Root", 0},             // top level
                                           PathCase{"Root\\Manager 1", 1},  // one below
                                           PathCase{"Root\\Manager 1\\Position 1", 2},
                                           PathCase{"", 0},           // empty text
                                           PathCase{"\\Root\\A", 0},  // "\" first ends at once
                                           PathCase{"Root\\\\A", 1},  // empty name stops the walk
                                           PathCase{"Root\\", 1}));   // trailing separator

// Row R and mark H for levels 1..7 under "new page after X levels"; c marks
// a node with children.
struct RowCase {
  // The page rule's X: the number of rows on a page before a new one starts.
  int x;
  int level;
  bool hasChildren;
  int16_t row;
  // 1 when the node heads a further page, otherwise 0; the tag carries it as SecondPageLevel.
  int16_t head;
};
class RowForLevelTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(RowForLevelTest, FollowsTheRowTable) {
  const RowCase& c = GetParam();
  FirstPageRow r = RowForLevel(c.level, c.hasChildren, PagesOf(c.x));
  EXPECT_EQ(r.row, c.row);
  EXPECT_EQ(r.pageHead, c.head);
}

// Below the top, rows repeat every X - 1 levels, because row 1 is kept for the top node: row = 2 +
// (level - 2) % (X - 1). For X = 4, level 5 gives 2 + 3 % 3 = 2 and level 7 gives 2 + 5 % 3 = 4. A
// head stands in row X, and for X above 2 it needs children.
INSTANTIATE_TEST_SUITE_P(RowTable, RowForLevelTest,
                         ::testing::Values(
                             // X = 2: every node below the top heads a page, leaves included.
                             RowCase{2, 1, true, 1, 0}, RowCase{2, 2, false, 2, 1},
                             RowCase{2, 3, true, 2, 1}, RowCase{2, 7, false, 2, 1},
                             // X = 3: rows 1 2 3 2 3 2 3, heads in row 3 when they have children.
                             RowCase{3, 1, true, 1, 0}, RowCase{3, 2, true, 2, 0},
                             RowCase{3, 3, true, 3, 1}, RowCase{3, 3, false, 3, 0},
                             RowCase{3, 4, true, 2, 0}, RowCase{3, 5, true, 3, 1},
                             RowCase{3, 6, true, 2, 0}, RowCase{3, 7, false, 3, 0},
                             // X = 4: rows 1 2 3 4 2 3 4.
                             RowCase{4, 1, true, 1, 0}, RowCase{4, 3, true, 3, 0},
                             RowCase{4, 4, true, 4, 1}, RowCase{4, 4, false, 4, 0},
                             RowCase{4, 5, true, 2, 0}, RowCase{4, 6, true, 3, 0},
                             RowCase{4, 7, true, 4, 1}));

TEST(OrganizeTreeView, WritesAFreshTagWithRowMarkAndSiblingNumber) {
  NodeTree tree;
  Node& root = AddUnder(tree, nullptr, "Root");
  root.SetSorted(true);
  Node& zed = AddUnder(tree, &root, "zed");
  Node& amy = AddUnder(tree, &root, "Amy");  // sorts first
  Node& leaf = AddUnder(tree, &zed, "leaf");
  Node& deep = AddUnder(tree, &leaf, "deep");
  // An earlier tag must vanish entirely; the exact comparison below would fail if the pass
  // appended to it.
  zed.SetTag("FirstX=9");
  OrganizeTreeView(tree, PagesOf(3));
  EXPECT_EQ(root.Tag(), "FirstPageLevel=1SecondPageLevel=0SyblingNumber=1");
  // Amy was added after zed but gets number 1, since numbers follow the sorted sibling order and
  // not the order of adding.
  EXPECT_EQ(amy.Tag(), "FirstPageLevel=2SecondPageLevel=0SyblingNumber=1");
  EXPECT_EQ(zed.Tag(), "FirstPageLevel=2SecondPageLevel=0SyblingNumber=2");
  EXPECT_EQ(leaf.Tag(), "FirstPageLevel=3SecondPageLevel=1SyblingNumber=1");
  // Level 4 with X = 3 wraps round to row 2, as 2 + 2 % 2 = 2; its parent in row 3 has a child and
  // so carries the head mark.
  EXPECT_EQ(deep.Tag(), "FirstPageLevel=2SecondPageLevel=0SyblingNumber=1");
}

TEST(OrganizeTreeView, ANameWithABackslashIsOnePersonOnOneRow) {
  NodeTree tree;
  Node& root = AddUnder(tree, nullptr, "\\Board");
  // Separators inside names must not add levels. Counting them in a full path would mislead here:
  // "\Board" starts with one, which GetLevel takes as depth 0. Rows therefore have to come from
  // the parent links.
  Node& labs = AddUnder(tree, &root, "R&D\\Labs");
  Node& lead = AddUnder(tree, &labs, "Lead");
  OrganizeTreeView(tree, ChartOptions{});
  EXPECT_EQ(GetFirstPageNodeLevel(root.Tag()), 1);
  EXPECT_EQ(GetFirstPageNodeLevel(labs.Tag()), 2);
  EXPECT_EQ(GetFirstPageNodeLevel(lead.Tag()), 3);
  EXPECT_EQ(GetDeepestLevel(tree), 2);
}

TEST(OrganizeTreeView, OneNodeAndNoNode) {
  NodeTree tree;
  // An empty tree gives 0, the same as a tree of one node, so the result cannot tell the two
  // apart.
  EXPECT_EQ(GetDeepestLevel(tree), 0);
  OrganizeTreeView(tree, PagesOf(2));
  Node& only = AddUnder(tree, nullptr, "Only");
  OrganizeTreeView(tree, PagesOf(2));
  EXPECT_EQ(only.Tag(), "FirstPageLevel=1SecondPageLevel=0SyblingNumber=1");
  EXPECT_EQ(GetDeepestLevel(tree), 0);
}

TEST(GetDeepestLevel, CountsAncestorsWhateverTheCollectionOrder) {
  NodeTree tree;
  // Added bottom-up, then linked: every parent comes after its child.
  Node& c = AddUnder(tree, nullptr, "c");
  Node& b = AddUnder(tree, nullptr, "b");
  Node& a = AddUnder(tree, nullptr, "a");
  tree.SetParent(c, &b);
  tree.SetParent(b, &a);
  AddUnder(tree, nullptr, "other top");
  EXPECT_EQ(GetDeepestLevel(tree), 2);
  // Depths come back in collection order: c, b, a, other top. A single pass that relied on parents
  // coming first would reach c before the depth of b was known.
  std::vector<int> depths = NodeDepths(tree);
  EXPECT_EQ(depths, (std::vector<int>{2, 1, 0, 0}));
}

TEST(CheckedNodeCount, SaysWhenTheTreeIsBeyondTheModel) {
  NodeTree tree;
  // One node more than the limit; the number in each key keeps it unique, as Add refuses a key
  // already taken.
  for (int i = 0; i < kMaxNodes + 1; ++i) tree.Add("n" + std::to_string(i), "P");
  // Has to exist before the call, since the failure arrives as a report and not as an exception.
  ScopedErrorCapture capture;
  OrganizeTreeView(tree, ChartOptions{});
  ASSERT_EQ(capture.CountFrom("zutTavlen.frmWizard:OrganizeTreeView"), 1);
  EXPECT_NE(capture.reports[0].description.find("32767"), std::string::npos);
  // The first node is still untagged, so the size check comes before any tag is written to it.
  EXPECT_EQ(tree.Item(1).Tag(), "");
}

}  // namespace
}  // namespace tavlen
