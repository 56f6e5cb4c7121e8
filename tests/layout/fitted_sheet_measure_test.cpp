// Measuring the fitted sheet without the Tags gives, to the last bit, the
// sheet that the real layout gives, and leaves every Tag as it was.
#include <gtest/gtest.h>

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
