// Every page of every chart is sound: no two boxes of a row closer than the
// sibling pitch, every parent midway over its children, families in order
// and apart; and a page the passes already lay out soundly is not touched.
#include <gtest/gtest.h>

#include <set>

#include "hierarchy/levelling.h"
#include "hierarchy/pagination.h"
#include "layout/hierarchy_map.h"
#include "layout/node_coordinates.h"
#include "layout/parent_centring.h"
#include "layout/subtree_separation.h"
#include "page_check.h"
#include "test_trees.h"

namespace tavlen::testing {
namespace {

std::vector<ChartOptions> EveryRule() {
  std::vector<ChartOptions> rules{OptionsFor(PageRule::AutoScale, 2),
                                  OptionsFor(PageRule::IgnorePageSize, 2),
                                  OptionsFor(PageRule::OnlyLevels, 4)};
  for (int n = 2; n <= 9; ++n) rules.push_back(OptionsFor(PageRule::NewPageAfterLevels, n));
  return rules;
}

// Every person of the laid-out tree stands on some page.
void ExpectEveryoneDrawn(const NodeTree& tree, const std::vector<DrawnPage>& pages) {
  if (tree.Empty() || tree.Item(1).Root()->ChildCount() == 0) return;
  std::set<const Node*> drawn;
  for (const DrawnPage& page : pages)
    for (const DrawnBox& box : page.boxes) drawn.insert(box.node);
  const Node* top = tree.Item(1).Root();
  for (const Node& node : tree) {
    if (node.Root() == top) {
      EXPECT_TRUE(drawn.count(&node)) << node.Text() << " is on no page";
    }
  }
}

void ExpectSound(const NodeTree& tree, const ChartOptions& options, const LayoutRun& run,
                 const std::string& what) {
  const std::vector<DrawnPage> pages = DrawnPages(tree, options, run);
  for (const DrawnPage& page : pages) {
    const std::vector<std::string> findings = PageFindings(page);
    ASSERT_TRUE(findings.empty()) << what << ": " << findings.front();
  }
  ExpectEveryoneDrawn(tree, pages);
}

TEST(Soundness, StaffListsUnderEveryRule) {
  const std::vector<ChartOptions> rules = EveryRule();
  for (uint32_t seed = 0; seed < 2200; ++seed) {
    const ChartOptions& options = rules[seed % rules.size()];
    NodeTree tree;
    MakeStaffTree(tree, seed, 10 + static_cast<int>(seed * 7 % 291));
    LayoutRun run;
    BuildHierarchyMap(tree, options, run);
    ExpectSound(tree, options, run, "staff list " + std::to_string(seed) + " " + RuleName(options));
    if (HasFatalFailure()) return;
  }
}

TEST(Soundness, OddTreesUnderEveryRule) {
  // Deep, flat and bushy shapes, names with "\", sorted parents, a second
  // top-level tree and a top that is not collection item 1.
  const std::vector<ChartOptions> rules = EveryRule();
  for (uint32_t seed = 0; seed < 2200; ++seed) {
    const ChartOptions& options = rules[seed % rules.size()];
    NodeTree tree;
    MakeRandomTree(tree, seed, 1 + static_cast<int>(seed % 60), seed % 3 == 0);
    LayoutRun run;
    BuildHierarchyMap(tree, options, run);
    ExpectSound(tree, options, run, "tree " + std::to_string(seed) + " " + RuleName(options));
    if (HasFatalFailure()) return;
  }
}

// Every box's place on every page.
std::vector<std::vector<std::pair<double, double>>> Places(const std::vector<DrawnPage>& pages) {
  std::vector<std::vector<std::pair<double, double>>> places;
  for (const DrawnPage& page : pages) {
    places.emplace_back();
    for (const DrawnBox& box : page.boxes) places.back().emplace_back(box.x, box.y);
  }
  return places;
}

TEST(Soundness, PagesThatAreSoundAlreadyDoNotMove) {
  const std::vector<ChartOptions> rules = EveryRule();
  int unsound = 0, sound = 0;
  for (uint32_t seed = 0; seed < 1500; ++seed) {
    const ChartOptions& options = rules[seed % rules.size()];
    NodeTree tree;
    MakeStaffTree(tree, seed + 7000, 5 + static_cast<int>(seed % 120));
    LayoutRun run;
    OrganizeTreeView(tree, options);
    AssignPageNumbers(tree, options, run);
    AssignPositions(tree, options, run);
    CalculateNodeCoordinates(tree, options, run);
    AdjustParentCoordinates(tree, options, run);
    const std::vector<DrawnPage> before = DrawnPages(tree, options, run);
    const auto placesBefore = Places(before);
    SeparateOverlappingSubtrees(tree, options, run);
    const auto placesAfter = Places(DrawnPages(tree, options, run));
    ASSERT_EQ(placesAfter.size(), placesBefore.size());
    for (size_t p = 0; p < before.size(); ++p) {
      if (!PageFindings(before[p]).empty()) {
        ++unsound;
        continue;
      }
      ++sound;
      ASSERT_EQ(placesAfter[p], placesBefore[p]) << "staff list " << seed << " page " << p + 1;
    }
  }
  // Both kinds must have come up for the check to mean anything.
  EXPECT_GT(unsound, 100);
  EXPECT_GT(sound, 100);
}

}  // namespace
}  // namespace tavlen::testing
