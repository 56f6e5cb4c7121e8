// The first point kept beside a Tag is what the Tag's FirstX and FirstY
// read back as, after every rule's layout; the setters keep it up to date
// or forget it.
#include <gtest/gtest.h>

#include "hierarchy/tag_record.h"
#include "hostif/error_reporter.h"
#include "layout/hierarchy_map.h"
#include "test_trees.h"

namespace tavlen::testing {
namespace {

// Every kept point equals the getters' values, bit for bit; returns how
// many nodes keep one.
int ExpectKeptPointsRead(const NodeTree& tree, const std::string& what) {
  int kept = 0;
  for (const Node& node : tree) {
    const Node::Point* point = node.FirstPoint();
    if (!point) continue;
    ++kept;
    EXPECT_EQ(point->x, GetNodeFirstX(node.Tag())) << what << ": " << node.Tag();
    EXPECT_EQ(point->y, GetNodeFirstY(node.Tag())) << what << ": " << node.Tag();
  }
  return kept;
}

TEST(KeptFirstPoint, IsWhatTheTagReadsUnderEveryRule) {
  std::vector<ChartOptions> rules{
      OptionsFor(PageRule::AutoScale, 2), OptionsFor(PageRule::IgnorePageSize, 2),
      OptionsFor(PageRule::OnlyLevels, 3), OptionsFor(PageRule::NewPageAfterLevels, 2),
      OptionsFor(PageRule::PaperPages, 2)};
  rules.back().compact = true;
  rules.push_back(OptionsFor(PageRule::PaperPages, 2));
  rules.push_back(OptionsFor(PageRule::AutoScale, 2));
  rules.back().compact = true;
  std::vector<int> kept(rules.size(), 0);
  for (uint32_t seed = 0; seed < 280; ++seed) {
    const size_t rule = seed % rules.size();
    NodeTree tree;
    if (seed % 2)
      MakeStaffTree(tree, seed, 10 + static_cast<int>(seed * 7 % 291));
    else
      MakeRandomTree(tree, seed, 1 + static_cast<int>(seed % 60), seed % 3 == 0);
    LayoutRun run;
    ScopedErrorCapture capture;
    BuildHierarchyMap(tree, rules[rule], run);
    kept[rule] +=
        ExpectKeptPointsRead(tree, "seed " + std::to_string(seed) + " " + RuleName(rules[rule]));
  }
  // The fitted sheet and paper pages keep their points.
  EXPECT_GT(kept[0], 0);
  EXPECT_GT(kept[4], 0);
  EXPECT_GT(kept[5], 0);
}

TEST(KeptFirstPoint, SettersKeepItOrForgetIt) {
  NodeTree tree;
  Node& n = tree.Add("k", "t");
  n.SetTag("FirstPageLevel=1FirstX=1.5FirstY=2SecondX=0", {1.5, 2});
  SetNodeFirstX(n, 0.1 + 0.2);  // rounded to the 15 digits of its text
  ASSERT_NE(n.FirstPoint(), nullptr);
  EXPECT_EQ(n.FirstPoint()->x, GetNodeFirstX(n.Tag()));
  SetNodeFirstY(n, -7.25);
  ASSERT_NE(n.FirstPoint(), nullptr);
  EXPECT_EQ(n.FirstPoint()->y, -7.25);
  EXPECT_EQ(n.FirstPoint()->x, GetNodeFirstX(n.Tag()));
  // Another item's change forgets it.
  SetNodeSecondX(n, 3);
  EXPECT_EQ(n.FirstPoint(), nullptr);

  // A number whose text does not read back forgets it too.
  n.SetTag("FirstX=1FirstY=2", {1, 2});
  ScopedErrorCapture capture;
  SetNodeFirstX(n, 1.7976931348623157e308);
  EXPECT_EQ(n.FirstPoint(), nullptr);
  // So does a plain new Tag.
  n.SetTag("FirstX=1FirstY=2", {1, 2});
  n.SetTag("FirstX=1FirstY=2");
  EXPECT_EQ(n.FirstPoint(), nullptr);
}

}  // namespace
}  // namespace tavlen::testing
