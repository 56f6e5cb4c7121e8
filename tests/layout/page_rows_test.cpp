// The page record rule and the index of the rows of every page.
#include <gtest/gtest.h>

#include "hierarchy/tag_record.h"
#include "layout/hierarchy_map.h"
#include "layout/page_rows.h"
#include "test_trees.h"

namespace tavlen::testing {
namespace {

std::vector<std::string> Texts(std::span<Node* const> nodes) {
  std::vector<std::string> texts;
  for (const Node* n : nodes) texts.push_back(n->Text());
  return texts;
}

// Two levels per page spread the sample over three pages: Root with both managers, then one page
// for each manager with three positions. A manager is therefore listed twice, in row 2 of page 1
// and in row 1 of its own page.
TEST(PageRows, IndexOfTheSampleWithTwoLevelsPerPage) {
  NodeTree tree;
  MakeSampleTree(tree);
  LayoutRun run;
  BuildHierarchyMap(tree, OptionsFor(PageRule::NewPageAfterLevels, 2), run);
  // The index gets nothing but the tree, so the map must have been built before it.
  const PageRowIndex index(tree);
  using V = std::vector<std::string>;
  EXPECT_EQ(Texts(index.Nodes(1, 1)), V{"Root"});
  EXPECT_EQ(Texts(index.Nodes(1, 2)), (V{"Manager 1", "Manager 2"}));
  EXPECT_EQ(Texts(index.Nodes(2, 1)), V{"Manager 1"});
  EXPECT_EQ(Texts(index.Nodes(2, 2)), (V{"Position 1", "Position 2", "Position 3"}));
  EXPECT_EQ(Texts(index.Nodes(3, 1)), V{"Manager 2"});
  // A row or page past the end gives an empty list, not a failure.
  EXPECT_TRUE(index.Nodes(3, 3).empty());
  EXPECT_TRUE(index.Nodes(4, 1).empty());
  std::vector<std::pair<int, int>> order;
  // Rows come by page and then by row, and the ones without nodes are left out.
  for (const PageRowIndex::Row& r : index.Rows()) order.emplace_back(r.page, r.row);
  EXPECT_EQ(order,
            (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}}));
}

TEST(PageRows, AHeadIsFoundByItsFirstItemsOnItsFirstPageAndItsSecondOnItsOwn) {
  const std::string head =
      "FirstPageLevel=2SecondPageLevel=1SyblingNumber=2FirstPageNumber=1SecondPageNumber=3"
      "FirstPagePosition=2SecondPagePosition=1FirstX=0.5FirstY=0.04SecondX=0.1SecondY=0.09";
  EXPECT_TRUE(BelongsToRow(head, 1, 2));
  EXPECT_TRUE(BelongsToRow(head, 3, 1));
  // The pairs do not mix: level 2 belongs to page 1 and level 1 to page 3.
  EXPECT_FALSE(BelongsToRow(head, 3, 2));
  EXPECT_FALSE(BelongsToRow(head, 1, 1));
  EXPECT_TRUE(HeadsContinuationPage(head, 3));
  EXPECT_FALSE(HeadsContinuationPage(head, 1));
  EXPECT_EQ(PositionOnPage(head, 1, 2), 2);
  EXPECT_EQ(PositionOnPage(head, 3, 1), 1);
  // Compared without tolerance: the number read from the text must be the same double as the
  // literal.
  EXPECT_EQ(CoordinatesOnPage(head, 1, 2).x, 0.5);
  EXPECT_EQ(CoordinatesOnPage(head, 3, 1).x, 0.1);
  EXPECT_EQ(CoordinatesOnPage(head, 3, 1).y, 0.09);
  // The top of page 1 is found by its first-page items.
  const std::string top = "FirstPageLevel=1SecondPageLevel=0SyblingNumber=1FirstPageNumber=1";
  // This Tag stops after the first page number, so both calls must also cope with a missing second
  // one.
  EXPECT_TRUE(BelongsToRow(top, 1, 1));
  EXPECT_FALSE(HeadsContinuationPage(top, 1));
}

}  // namespace
}  // namespace tavlen::testing
