// The layout of small charts worked out by hand.
#include <gtest/gtest.h>

#include "hierarchy/tag_record.h"
#include "hostif/error_reporter.h"
#include "layout/extents.h"
#include "layout/hierarchy_map.h"
#include "layout/layout_constants.h"
#include "layout/node_coordinates.h"
#include "test_trees.h"

namespace tavlen::testing {
namespace {

// The expected coordinates are written out to seven decimals, so this leaves room for rounding in
// sums but not for a box that is even slightly misplaced.
constexpr double kTol = 1e-9;

struct Expected {
  const char* text;
  double x, y;
};

// Finds each person by text and compares the coordinates held in that node's tag. With duplicate
// texts the last match wins, so an expected text has to be unique in its tree. A missing text ends
// this helper through ASSERT_NE, but the calling test goes on.
void ExpectFirstPage(const NodeTree& tree, const std::vector<Expected>& expected) {
  for (const Expected& e : expected) {
    const Node* node = nullptr;
    for (const Node& n : tree)
      if (n.Text() == e.text) node = &n;
    ASSERT_NE(node, nullptr) << e.text;
    EXPECT_NEAR(GetNodeFirstX(node->Tag()), e.x, kTol) << e.text;
    EXPECT_NEAR(GetNodeFirstY(node->Tag()), e.y, kTol) << e.text;
  }
}

// Neighbouring boxes stand 0.0508 apart and rows 0.0448272, with the lowest row at 0. A parent
// stands midway between its first and last child: Manager 1 at (-0.0762 + 0.0254) / 2 = -0.0254,
// Root at (-0.0254 + 0.127) / 2 = 0.0508. Both page rules must give this same layout.
TEST(WorkedExamples, SampleOnOnePage) {
  for (PageRule rule : {PageRule::AutoScale, PageRule::IgnorePageSize}) {
    NodeTree tree;
    MakeSampleTree(tree);
    LayoutRun run;
    ScopedErrorCapture capture;
    BuildHierarchyMap(tree, OptionsFor(rule, 2), run);
    EXPECT_TRUE(capture.reports.empty());
    ExpectFirstPage(tree, {{"Root", 0.0508, 0.0896544},
                           {"Manager 1", -0.0254, 0.0448272},
                           {"Manager 2", 0.127, 0.0448272},
                           {"Position 1", -0.0762, 0},
                           {"Position 2", -0.0254, 0},
                           {"Position 3", 0.0254, 0},
                           {"Position 4", 0.0762, 0},
                           {"Position 5", 0.127, 0},
                           {"Position 6", 0.1778, 0}});
    // Comparing the whole tag also fixes the order of the fields and the number format, and shows
    // that Root has no second-page number or position.
    EXPECT_EQ(tree.Item(1).Tag(),
              "FirstPageLevel=1SecondPageLevel=0SyblingNumber=1FirstPageNumber=1"
              "FirstPagePosition=1FirstX=0.0508FirstY=0.0896544");
  }
}

// P stands midway between p0 and p3, (-0.127 + 0.0254) / 2 = -0.0508, and Q likewise at 0.1524. R
// has nobody below it, so it goes one step past Q, to 0.2032, and not beyond q3 at 0.2286. Root is
// the midpoint of P and R, 0.0762; the mean of all three would be 0.1016.
TEST(WorkedExamples, AChildlessSiblingIsPackedAfterAParentThatMoved) {
  // Root over P (4 people), Q (4 people) and R (none).
  NodeTree tree;
  Node& root = AddUnder(tree, nullptr, "Root");
  Node& p = AddUnder(tree, &root, "P");
  Node& q = AddUnder(tree, &root, "Q");
  AddUnder(tree, &root, "R");
  for (int i = 0; i < 4; ++i) AddUnder(tree, &p, "p" + std::to_string(i));
  for (int i = 0; i < 4; ++i) AddUnder(tree, &q, "q" + std::to_string(i));
  LayoutRun run;
  BuildHierarchyMap(tree, OptionsFor(PageRule::IgnorePageSize, 2), run);
  ExpectFirstPage(tree, {{"Root", 0.0762, 0.0896544},
                         {"P", -0.0508, 0.0448272},
                         {"Q", 0.1524, 0.0448272},
                         {"R", 0.2032, 0.0448272},
                         {"p0", -0.127, 0},
                         {"p3", 0.0254, 0},
                         {"q0", 0.0762, 0},
                         {"q3", 0.2286, 0}});
}

TEST(WorkedExamples, ExtentsSheetAndOffsetsOfTheFittedSample) {
  NodeTree tree;
  MakeSampleTree(tree);
  LayoutRun run;
  BuildHierarchyMap(tree, OptionsFor(PageRule::AutoScale, 2), run);
  SetGlobalMinMaxRanges(tree, run);
  // Extents reach 0.0254 past the outermost box positions: -0.0762 - 0.0254 = -0.1016. The top
  // gets 0.0257772 more than the highest row, the bottom nothing.
  EXPECT_NEAR(run.dMinX, -0.1016, kTol);
  EXPECT_NEAR(run.dMaxX, 0.2032, kTol);
  EXPECT_NEAR(run.dMinY, 0, kTol);
  EXPECT_NEAR(run.dMaxY, 0.1154316, kTol);
  const SheetSize sheet = SheetSizeForExtents(run);
  // The sheet is the extent plus a border: 0.3048 + 0.1016 wide and 0.1154316 + 0.0515544 high.
  EXPECT_NEAR(sheet.width, 0.4064, kTol);
  EXPECT_NEAR(sheet.height, 0.166986, kTol);
  const DrawingOffsets o = CentredOffsets(run, sheet.width, sheet.height);
  // Half the spare width, plus the shift that brings the left extent to 0: (0.4064 - 0.3048) / 2 +
  // 0.1016 = 0.1524.
  EXPECT_NEAR(o.dOffsetX, 0.1524, kTol);
  EXPECT_NEAR(o.dOffsetY, 0.0257772, kTol);
  // A second call changes nothing: the extents only widen.
  LayoutRun again = run;
  SetGlobalMinMaxRanges(tree, again);
  EXPECT_EQ(again.dMinX, run.dMinX);
  EXPECT_EQ(again.dMaxY, run.dMaxY);
}

TEST(WorkedExamples, ExtentsStartAtTheOriginAndCountMissingCoordinatesAsZero) {
  NodeTree tree;
  Node& a = AddUnder(tree, nullptr, "A");
  SetNodeFirstX(a, 0.5);
  SetNodeFirstY(a, 0.2);
  AddUnder(tree, nullptr, "no coordinates");
  LayoutRun run;
  SetGlobalMinMaxRanges(tree, run);
  // The node without coordinates counts as standing at 0, so the left extent is 0 - 0.0254
  // although A stands at 0.5.
  EXPECT_NEAR(run.dMinX, -0.0254, kTol);
  EXPECT_NEAR(run.dMaxX, 0.5254, kTol);
  EXPECT_NEAR(run.dMaxY, 0.2257772, kTol);
  EXPECT_EQ(run.dMinY, 0);
}

TEST(WorkedExamples, ExtentsOfAnEarlierBuildAreKept) {
  NodeTree tree;
  MakeSampleTree(tree);
  LayoutRun run;
  // Both preset values lie outside what the sample needs, so they must survive the build as well
  // as the measuring.
  run.dMaxX = 5;
  run.dMinY = -1;
  BuildHierarchyMap(tree, OptionsFor(PageRule::AutoScale, 2), run);
  SetGlobalMinMaxRanges(tree, run);
  EXPECT_EQ(run.dMaxX, 5);
  EXPECT_EQ(run.dMinY, -1);
  EXPECT_NEAR(run.dMinX, -0.1016, kTol);
}

// Siblings are spread evenly about the x of their parent: two stand at -0.0254 and 0.0254, and the
// first of three at -0.0508. A node without a parent gives 0.
TEST(WorkedExamples, CentredPlaceOfAFirstChild) {
  NodeTree tree;
  MakeSampleTree(tree);
  LayoutRun run;
  BuildHierarchyMap(tree, OptionsFor(PageRule::NewPageAfterLevels, 2), run);
  // Root at 0 on page 1 over two managers; Manager 1 at 0 at the top of
  // page 2 (its second-page x) over three positions.
  EXPECT_NEAR(GetNodeXInRelationToParent(tree.Item(2), 1), -0.0254, kTol);
  EXPECT_NEAR(GetNodeXInRelationToParent(tree.Item(3), 1), 0.0254, kTol);
  EXPECT_NEAR(GetNodeXInRelationToParent(tree.Item(4), 2), -0.0508, kTol);
  EXPECT_NEAR(GetNodeXInRelationToParent(tree.Item(5), 2), 0, kTol);
  EXPECT_EQ(GetNodeXInRelationToParent(tree.Item(1), 1), 0);
}

TEST(WorkedExamples, PageHeadOffsetsPutTheHeadAtTheTopMiddle) {
  const DrawingOffsets o = PageHeadOffsets(0.1, 0.0896544, 0.4, 0.3);
  // The head lands at half the sheet width, so the offset is 0.4 / 2 - 0.1. In height it lands
  // 0.0515544 below the top edge, at 0.2484456.
  EXPECT_NEAR(o.dOffsetX, 0.1, kTol);
  EXPECT_NEAR(o.dOffsetY, 0.3 - 0.0515544 - 0.0896544, kTol);
}

TEST(WorkedExamples, SampleWithTwoLevelsPerPage) {
  NodeTree tree;
  MakeSampleTree(tree);
  LayoutRun run;
  BuildHierarchyMap(tree, OptionsFor(PageRule::NewPageAfterLevels, 2), run);
  // Root and both managers share page 1, then each manager heads a page of its own: 1 + 2 = 3.
  EXPECT_EQ(run.iPageCount, 3);
  // Manager 1 in row 2 of page 1 and at the top of page 2.
  EXPECT_EQ(tree.Item(2).Tag(),
            "FirstPageLevel=2SecondPageLevel=1SyblingNumber=1FirstPageNumber=1SecondPageNumber=2"
            "FirstPagePosition=1SecondPagePosition=1FirstX=-0.0254FirstY=0.0448272SecondX=0"
            "SecondY=0.0896544");
  EXPECT_EQ(tree.Item(1).Tag(),
            "FirstPageLevel=1SecondPageLevel=0SyblingNumber=1FirstPageNumber=1"
            "FirstPagePosition=1FirstX=0FirstY=0.0896544");
  // Position 4 stands on page 3 only, so its tag has no second-page coordinates. Its x is counted
  // from the head of that page at 0, one step to the left.
  EXPECT_EQ(tree.Item(7).Tag(),
            "FirstPageLevel=2SecondPageLevel=1SyblingNumber=1FirstPageNumber=3"
            "FirstPagePosition=1FirstX=-0.0508FirstY=0.0448272");
}

// A chart of one person: one page, one row, one place, the box where the
// top of any chart stands.
TEST(WorkedExamples, OneNodeIsPlacedOnOnePage) {
  NodeTree tree;
  AddUnder(tree, nullptr, "Only");
  LayoutRun run;
  BuildHierarchyMap(tree, OptionsFor(PageRule::AutoScale, 2), run);
  EXPECT_EQ(tree.Item(1).Tag(),
            "FirstPageLevel=1SecondPageLevel=0SyblingNumber=1FirstPageNumber=1"
            "FirstPagePosition=1FirstX=0FirstY=0.0448272");
  EXPECT_EQ(run.iPageCount, 1);
}

TEST(BadInput, AnEmptyTreeIsReportedOnce) {
  NodeTree tree;
  LayoutRun run;
  ScopedErrorCapture capture;
  BuildHierarchyMap(tree, OptionsFor(PageRule::NewPageAfterLevels, 3), run);
  ASSERT_EQ(capture.reports.size(), 1u);
  // The step that found the error is the one named; the build that ran it must not report it
  // again.
  EXPECT_EQ(capture.reports[0].procedureSource, "zutTavlen.frmWizard:AssignPageNumbers");
}

TEST(BadInput, MoreNodesThanTheModelHoldsStopTheBuild) {
  NodeTree tree;
  // One node past the limit, the smallest tree that must be refused.
  MakeChain(tree, 32768);
  LayoutRun run;
  ScopedErrorCapture capture;
  BuildHierarchyMap(tree, OptionsFor(PageRule::AutoScale, 2), run);
  ASSERT_EQ(capture.reports.size(), 1u);
  EXPECT_EQ(capture.reports[0].procedureSource, "zutTavlen.frmWizard:BuildHierarchyMap");
  EXPECT_NE(capture.reports[0].description.find("at most 32767"), std::string::npos);
  // The count has to be checked before any node is changed, so a refused tree keeps its empty
  // tags.
  EXPECT_EQ(tree.Item(1).Tag(), "");
  EXPECT_EQ(run.iPageCount, 0);
}

}  // namespace
}  // namespace tavlen::testing
