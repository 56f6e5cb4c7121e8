// Measuring the fitted sheet without the Tags gives, to the last bit, the
// sheet that the real layout gives, and leaves every Tag as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "layout/extents.h"
#include "layout/fitted_sheet_measure.h"
#include "layout/hierarchy_map.h"
#include "test_trees.h"

namespace tavlen::testing {
namespace {

struct MeasureCase {
  const char* name;
  std::function<void(NodeTree&)> make;
};

std::vector<std::string> TagsOf(const NodeTree& tree) {
  std::vector<std::string> tags;
  for (const Node& node : tree) tags.push_back(node.Tag());
  return tags;
}

class FittedSheetMeasure : public ::testing::TestWithParam<MeasureCase> {};

TEST_P(FittedSheetMeasure, IsTheRealLayoutsSheetAndWritesNoTag) {
  const ChartOptions options = OptionsFor(PageRule::AutoScale, 2);
  NodeTree measured, built;
  GetParam().make(measured);
  GetParam().make(built);
  const std::vector<std::string> before = TagsOf(measured);

  const std::optional<SheetSize> size = MeasureFittedSheet(measured, options);
  LayoutRun run;
  BuildHierarchyMap(built, options, run);
  SetGlobalMinMaxRanges(built, run);
  const SheetSize real = SheetSizeForExtents(run);

  ASSERT_TRUE(size.has_value());
  EXPECT_EQ(size->width, real.width);
  EXPECT_EQ(size->height, real.height);
  EXPECT_EQ(TagsOf(measured), before);
}

INSTANTIATE_TEST_SUITE_P(
    Trees, FittedSheetMeasure,
    ::testing::Values(
        // The wizard's sample: parents centred over their teams.
        MeasureCase{"Sample", MakeSampleTree},
        // One long chain: only the height grows.
        MeasureCase{"Chain", [](NodeTree& t) { MakeChain(t, 300); }},
        // Uneven teams that the separation pass has to push apart.
        MeasureCase{"Staff", [](NodeTree& t) { MakeStaffTree(t, 7, 2000); }},
        // Duplicate texts, sorted parents and a second tree beside the first.
        MeasureCase{"Random", [](NodeTree& t) { MakeRandomTree(t, 11, 500, true); }}),
    [](const ::testing::TestParamInfo<MeasureCase>& info) { return std::string(info.param.name); });

// The bound that decides early that a chart needs pages is never above
// the sheet measured, in either direction, on trees of every shape: wide
// rows of leaves, uneven teams pushed apart, long chains, random trees.
TEST(FittedSheetLowerBound, IsNeverAboveTheMeasuredSheet) {
  const ChartOptions options = OptionsFor(PageRule::AutoScale, 2);
  std::vector<std::function<void(NodeTree&)>> makers = {MakeSampleTree,
                                                        [](NodeTree& t) { MakeChain(t, 300); },
                                                        [](NodeTree& t) {
                                                          Node& top = AddUnder(t, nullptr, "Top");
                                                          for (int i = 0; i < 400; ++i)
                                                            AddUnder(t, &top, "Staff");
                                                        }};
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    makers.push_back([seed](NodeTree& t) { MakeStaffTree(t, seed, 50 * static_cast<int>(seed)); });
    makers.push_back(
        [seed](NodeTree& t) { MakeRandomTree(t, seed, 30 * static_cast<int>(seed), seed % 2); });
  }
  for (size_t i = 0; i < makers.size(); ++i) {
    NodeTree tree;
    makers[i](tree);
    const std::optional<SheetSize> size = MeasureFittedSheet(tree, options);
    ASSERT_TRUE(size.has_value()) << "tree " << i;
    const SheetSize bound = FittedSheetLowerBound(tree);
    EXPECT_LE(bound.width, size->width) << "tree " << i;
    EXPECT_LE(bound.height, size->height) << "tree " << i;
    // Not a bound of nothing: one wide row of leaves sets it within a pitch.
    if (i == 2) {
      EXPECT_NEAR(bound.width, size->width, 0.0508 + 1e-3);
    }
  }
}

// Rules other than the fitted sheet are left to the real layout.
TEST(FittedSheetMeasure, OnlyMeasuresTheFittedSheet) {
  NodeTree tree;
  MakeSampleTree(tree);
  EXPECT_FALSE(MeasureFittedSheet(tree, OptionsFor(PageRule::NewPageAfterLevels, 2)));
  ChartOptions compact = OptionsFor(PageRule::AutoScale, 2);
  compact.compact = true;
  EXPECT_FALSE(MeasureFittedSheet(tree, compact));
}

}  // namespace
}  // namespace tavlen::testing
