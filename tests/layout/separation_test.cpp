// The smallest charts that the passes leave unsound, and where the closing
// separation pass puts their boxes.
#include <gtest/gtest.h>

#include "hierarchy/tag_record.h"
#include "layout/hierarchy_map.h"
#include "page_check.h"
#include "test_trees.h"

namespace tavlen::testing {
namespace {

struct Place {
  int index;    // collection index
  bool second;  // drawn as the head of its continuation page
  double x;
};

struct SmallCase {
  const char* name;
  std::vector<int> parents;  // parent's collection index of node 1, 2, ...; 0 for the top
  ChartOptions options;
  std::vector<Place> expected;
};

class Separation : public ::testing::TestWithParam<SmallCase> {};

TEST_P(Separation, MovesOnlyWhatOverlapsAndCentresTheParentsAgain) {
  const SmallCase& c = GetParam();
  NodeTree tree;
  for (size_t i = 0; i < c.parents.size(); ++i) {
    Node* parent = c.parents[i] ? &tree.Item(c.parents[i]) : nullptr;
    AddUnder(tree, parent, "n" + std::to_string(i + 1));
  }
  LayoutRun run;
  BuildHierarchyMap(tree, c.options, run);
  for (const Place& p : c.expected) {
    const std::string& tag = tree.Item(p.index).Tag();
    EXPECT_NEAR(p.second ? GetNodeSecondX(tag) : GetNodeFirstX(tag), p.x, 1e-9)
        << "node " << p.index;
  }
  for (const DrawnPage& page : DrawnPages(tree, c.options, run))
    EXPECT_TRUE(PageFindings(page).empty()) << PageFindings(page).front();
}

const ChartOptions kOnePage = OptionsFor(PageRule::IgnorePageSize, 2);

INSTANTIATE_TEST_SUITE_P(SmallestCharts, Separation,
                         ::testing::Values(
                             // Top over A{A1}, B{B1, B2}, C: A1 ends the row at -0.0508, so the
                             // running x is 0 and B's block starts centred, half a pitch from A1.
                             SmallCase{"RunningXOfZero",
                                       {0, 1, 1, 1, 3, 3, 2},
                                       kOnePage,
                                       {{1, false, 0.0127},
                                        {2, false, -0.0508},
                                        {7, false, -0.0508},
                                        {3, false, 0.0254},
                                        {5, false, 0},
                                        {6, false, 0.0508},
                                        {4, false, 0.0762}}},
                             // The same with three under B: B1 lands right on top of A1.
                             SmallCase{"BoxOnTopOfBox",
                                       {0, 1, 1, 1, 2, 3, 3, 3},
                                       kOnePage,
                                       {{1, false, 0.0254},
                                        {5, false, -0.0508},
                                        {3, false, 0.0508},
                                        {6, false, 0},
                                        {8, false, 0.1016},
                                        {4, false, 0.1016}}},
                             // Top over A{3}, B{B1}, C, D{D1}: C is packed after B at D's place.
                             SmallCase{"ChildlessSiblingPackedOntoAManager",
                                       {0, 1, 1, 2, 1, 1, 2, 2, 6, 3},
                                       kOnePage,
                                       {{1, false, 0.0254},
                                        {2, false, -0.0762},
                                        {3, false, 0.0254},
                                        {5, false, 0.0762},
                                        {6, false, 0.127},
                                        {9, false, 0.127},
                                        {10, false, 0.0254}}},
                             // The first case one page down, under "new page after 3 levels": H
                             // heads page 2, and only its place there moves.
                             SmallCase{"OnAContinuationPage",
                                       {0, 1, 2, 3, 3, 3, 5, 5, 4},
                                       OptionsFor(PageRule::NewPageAfterLevels, 3),
                                       {{3, false, 0},
                                        {3, true, 0.0127},
                                        {4, false, -0.0508},
                                        {9, false, -0.0508},
                                        {5, false, 0.0254},
                                        {7, false, 0},
                                        {8, false, 0.0508},
                                        {6, false, 0.0762}}}),
                         [](const ::testing::TestParamInfo<SmallCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tavlen::testing
