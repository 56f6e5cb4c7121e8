// Page numbers and places of the pagination passes.
#include <gtest/gtest.h>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/pagination.h"
#include "hierarchy/tag_record.h"
#include "hostif/error_reporter.h"
#include "support/tree_building.h"

namespace tavlen {
namespace {

using test::AddUnder;
using test::PagesOf;

// The passes run in this order because a Tag grows item by item: levels and sibling number first,
// then page numbers, then places. The tests that compare a whole Tag depend on that order.
void Paginate(NodeTree& tree, const ChartOptions& options, LayoutRun& run) {
  OrganizeTreeView(tree, options);
  AssignPageNumbers(tree, options, run);
  AssignPositions(tree, options, run);
}

// Root; Manager 1 over Position 1-3; Manager 2 over Position 4-6.
void MakeSample(NodeTree& tree) {
  Node& root = AddUnder(tree, nullptr, "Root");
  Node& m1 = AddUnder(tree, &root, "Manager 1");
  Node& m2 = AddUnder(tree, &root, "Manager 2");
  // Both managers are added before the first position, so the collection holds Root as item 1, the
  // managers as 2 and 3, and Position 1-6 as 4-9. The expected tables below are indexed that way.
  for (int n = 1; n <= 6; ++n) AddUnder(tree, n <= 3 ? &m1 : &m2, "Position " + std::to_string(n));
}

// The four page items of a Tag, read together so that one comparison covers a node. The second
// pair is for the page a node heads as well; 0 means the Tag holds no such item.
struct Placed {
  int16_t firstPage, secondPage, firstPlace, secondPlace;
};
Placed PlaceOf(const Node& n) {
  return {GetFirstPageNumber(n.Tag()), GetSecondPageNumber(n.Tag()),
          GetFirstPageNodePosition(n.Tag()), GetSecondPageNodePosition(n.Tag())};
}
// EXPECT_EQ on two Placed values needs this operator. It compares the four fields, so a field
// added to the struct must be added here too.
bool operator==(const Placed& a, const Placed& b) {
  return a.firstPage == b.firstPage && a.secondPage == b.secondPage &&
         a.firstPlace == b.firstPlace && a.secondPlace == b.secondPlace;
}
// GoogleTest finds this function by its name and argument type and uses it to show a Placed when
// an expectation fails, instead of dumping its bytes.
void PrintTo(const Placed& p, std::ostream* os) {
  *os << "{" << p.firstPage << "," << p.secondPage << "," << p.firstPlace << "," << p.secondPlace
      << "}";
}

TEST(Pagination, SampleOnOnePage) {
  NodeTree tree;
  MakeSample(tree);
  LayoutRun run;
  Paginate(tree, ChartOptions{}, run);
  EXPECT_EQ(run.iPageCount, 1);
  // Places count along the whole row of a level and not per manager: Position 4 is the first child
  // of Manager 2 but gets place 4, after the three under Manager 1.
  const std::vector<Placed> expected = {{1, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 2, 0},
                                        {1, 0, 1, 0}, {1, 0, 2, 0}, {1, 0, 3, 0},
                                        {1, 0, 4, 0}, {1, 0, 5, 0}, {1, 0, 6, 0}};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(PlaceOf(tree.Item(i)), expected[i - 1]) << i;
}

TEST(Pagination, SampleWithTwoLevelsPerPage) {
  NodeTree tree;
  MakeSample(tree);
  LayoutRun run;
  Paginate(tree, PagesOf(2), run);
  EXPECT_EQ(run.iPageCount, 3);
  // Each manager stands on two pages: Manager 2 has place 2 on page 1 and place 1 on page 3, which
  // it heads. Places start again on each page, so Position 4 has place 1 on page 3.
  const std::vector<Placed> expected = {{1, 0, 1, 0}, {1, 2, 1, 1}, {1, 3, 2, 1},
                                        {2, 0, 1, 0}, {2, 0, 2, 0}, {2, 0, 3, 0},
                                        {3, 0, 1, 0}, {3, 0, 2, 0}, {3, 0, 3, 0}};
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(PlaceOf(tree.Item(i)), expected[i - 1]) << i;
  EXPECT_EQ(tree.Item(2).Tag(),
            "FirstPageLevel=2SecondPageLevel=1SyblingNumber=1FirstPageNumber=1SecondPageNumber=2"
            "FirstPagePosition=1SecondPagePosition=1");
  // Item 7 is Position 4, a leaf on the last level of its page. It carries SecondPageLevel=1 like
  // a page head, but has no second page number or place because nobody stands under it.
  EXPECT_EQ(tree.Item(7).Tag(),
            "FirstPageLevel=2SecondPageLevel=1SyblingNumber=1FirstPageNumber=3FirstPagePosition=1");
}

// A heads page 2 and A1, found on that page, heads page 3 before B gets page 4. Numbering level by
// level would have given B page 3.
TEST(Pagination, ContinuationPagesAreNumberedDepthFirst) {
  NodeTree tree;
  Node& t = AddUnder(tree, nullptr, "T");
  Node& a = AddUnder(tree, &t, "A");
  Node& b = AddUnder(tree, &t, "B");
  Node& a1 = AddUnder(tree, &a, "A1");
  AddUnder(tree, &a1, "A11");
  AddUnder(tree, &b, "B1");
  LayoutRun run;
  Paginate(tree, PagesOf(2), run);
  EXPECT_EQ(run.iPageCount, 4);
  EXPECT_EQ(GetSecondPageNumber(a.Tag()), 2);
  EXPECT_EQ(GetSecondPageNumber(a1.Tag()), 3);
  EXPECT_EQ(GetSecondPageNumber(b.Tag()), 4);
  EXPECT_EQ(GetFirstPageNumber(a1.Tag()), 2);
}

TEST(Pagination, AHeadNamedLikeTheTopStillHeadsItsPage) {
  // Two people called "Kim": the one below the top keeps her own page and
  // her people are placed on it.
  NodeTree tree;
  Node& top = AddUnder(tree, nullptr, "Kim");
  Node& kim = AddUnder(tree, &top, "Kim");
  Node& x = AddUnder(tree, &kim, "X");
  Node& y = AddUnder(tree, &kim, "Y");
  LayoutRun run;
  Paginate(tree, PagesOf(2), run);
  EXPECT_EQ(run.iPageCount, 2);
  EXPECT_EQ(PlaceOf(kim), (Placed{1, 2, 1, 1}));
  EXPECT_EQ(PlaceOf(x), (Placed{2, 0, 1, 0}));
  EXPECT_EQ(PlaceOf(y), (Placed{2, 0, 2, 0}));
}

// The sample is exactly three levels deep, so a limit of three still gives one page. Items 10 and
// 11 are the second top-level tree, whose nodes keep 0 in all four fields.
TEST(Pagination, ShallowTreesAndOtherTopLevelTreesGetNoPages) {
  NodeTree tree;
  MakeSample(tree);
  Node& stranger = AddUnder(tree, nullptr, "Stranger");
  AddUnder(tree, &stranger, "Stranger's report");
  LayoutRun run;
  Paginate(tree, PagesOf(3), run);
  EXPECT_EQ(run.iPageCount, 1);
  EXPECT_EQ(PlaceOf(stranger), (Placed{0, 0, 0, 0}));
  EXPECT_EQ(PlaceOf(tree.Item(11)), (Placed{0, 0, 0, 0}));
}

// A chart of one person is one box on one page, whatever an earlier run
// of the same window counted.
TEST(Pagination, ALoneTopIsOnePageWithItsOnePlace) {
  NodeTree tree;
  Node& only = AddUnder(tree, nullptr, "Only");
  LayoutRun fresh;
  Paginate(tree, PagesOf(2), fresh);
  EXPECT_EQ(fresh.iPageCount, 1);
  EXPECT_EQ(only.Tag(),
            "FirstPageLevel=1SecondPageLevel=0SyblingNumber=1FirstPageNumber=1FirstPagePosition=1");
  LayoutRun later;
  // A count left from before must be replaced and not added to: starting from 5, the result is 1
  // and not 6.
  later.iPageCount = 5;
  Paginate(tree, PagesOf(2), later);
  EXPECT_EQ(later.iPageCount, 1);
}

TEST(Pagination, AnEmptyTreeIsReportedAndNothingIsNumbered) {
  NodeTree tree;
  LayoutRun run;
  // The capture has to exist before the passes run, or the report would not be collected in it.
  ScopedErrorCapture capture;
  Paginate(tree, PagesOf(2), run);
  EXPECT_EQ(capture.CountFrom("zutTavlen.frmWizard:AssignPageNumbers"), 1);
  EXPECT_EQ(run.iPageCount, 0);
}

TEST(Pagination, SiblingsArePlacedInSortedOrder) {
  NodeTree tree;
  Node& root = AddUnder(tree, nullptr, "Root");
  root.SetSorted(true);
  // "zed" is added first and so comes earlier in the collection. Expecting place 2 for it shows
  // that places follow the sorted order of siblings and not the order of adding.
  Node& zed = AddUnder(tree, &root, "zed");
  Node& amy = AddUnder(tree, &root, "Amy");
  LayoutRun run;
  Paginate(tree, ChartOptions{}, run);
  EXPECT_EQ(GetFirstPageNodePosition(amy.Tag()), 1);
  EXPECT_EQ(GetFirstPageNodePosition(zed.Tag()), 2);
}

}  // namespace
}  // namespace tavlen
