#include "layout/fitted_sheet_measure.h"

#include <algorithm>
#include <vector>

#include "hierarchy/node_tree.h"
#include "hierarchy/page_plan.h"
#include "hierarchy/tree_links.h"
#include "hostif/error_reporter.h"
#include "layout/hierarchy_map.h"
#include "layout/layout_constants.h"
#include "layout/layout_context.h"
#include "layout/node_coordinates.h"
#include "layout/parent_centring.h"
#include "layout/subtree_separation.h"

namespace tavlen {

std::optional<SheetSize> MeasureFittedSheet(NodeTree& tree, const ChartOptions& options) {
  if (!options.AutoScale() || UsesPaperLayout(options) || !CanPlanPages(tree, options))
    return std::nullopt;
  // The same passes as a build, on a context that keeps what they write.
  ScopedErrorCapture capture;
  LayoutRun run;
  // The tree's links, read once, serve the plan and the passes.
  const TreeLinks links(tree);
  const PagePlan plan = PlanPages(tree, links, options, run.iPageCount);
  if (plan.pageCount != 1) return std::nullopt;
  run.iPageCount = plan.pageCount;
  LayoutContext context(tree, options, plan, links, LayoutContext::Tags::Untouched);
  CalculateNodeCoordinates(context, run);
  AdjustParentCoordinates(context, run);
  SeparateOverlappingSubtrees(context, run);
  if (context.MeasureFailed() || !capture.reports.empty()) return std::nullopt;
  // Every node, in the context's order: the extents keep the largest and
  // smallest values, which no order changes.
  for (LayoutContext::Id id = 0; id < context.IdCount(); ++id)
    WidenExtents(run, context.FirstX(id), context.MeasuredFirstY(id));
  return SheetSizeForExtents(run);
}

// The fitted sheet lays out the tree of collection item 1 on one page, each
// level in a row, the head's row kRowPitch above the next and so on: the
// extents span the rows of all L levels, (L - 1) row pitches at least. In
// a row, the last pass leaves no two boxes closer than the sibling pitch:
// two boxes of one row lie in the subtrees of two different children of
// their nearest common manager, and when that manager's children were
// placed, the later child's subtree was pushed clear of the earlier ones'
// by the pitch on every row both reach (less kSamePlace, which it may
// fall short by, and the rounding of the moves and of the Tag texts,
// nanometres at most). So a row of k boxes spans (k - 1) pitches, less
// that slack: a micrometre a gap is far more. The sheet adds its margins
// to the extents, and the extents half a pitch either side of the boxes.
SheetSize FittedSheetLowerBound(const NodeTree& tree) {
  if (tree.Empty()) return {};
  std::vector<const Node*> level{tree.Item(1).Root()}, next;
  size_t levels = 0, widest = 0;
  while (!level.empty()) {
    ++levels;
    widest = std::max(widest, level.size());
    next.clear();
    for (const Node* node : level)
      next.insert(next.end(), node->Children().begin(), node->Children().end());
    level.swap(next);
  }
  constexpr double kSlack = 1e-6;
  return {static_cast<double>(widest - 1) * (kSiblingPitch - kSlack) + 2 * kSheetMarginX,
          static_cast<double>(levels - 1) * (kRowPitch - kSlack) + 2 * kSheetMarginY};
}

}  // namespace tavlen
