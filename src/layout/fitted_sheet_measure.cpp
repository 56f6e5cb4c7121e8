#include "layout/fitted_sheet_measure.h"

#include "hierarchy/node_tree.h"
#include "hierarchy/page_plan.h"
#include "hostif/error_reporter.h"
#include "layout/hierarchy_map.h"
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
  const PagePlan plan = PlanPages(tree, options, run.iPageCount);
  if (plan.pageCount != 1) return std::nullopt;
  run.iPageCount = plan.pageCount;
  LayoutContext context(tree, options, plan, LayoutContext::Tags::Untouched);
  CalculateNodeCoordinates(context, run);
  AdjustParentCoordinates(context, run);
  SeparateOverlappingSubtrees(context, run);
  if (context.MeasureFailed() || !capture.reports.empty()) return std::nullopt;
  for (const Node& node : tree)
    WidenExtents(run, context.FirstX(node), context.MeasuredFirstY(node));
  return SheetSizeForExtents(run);
}

}  // namespace tavlen
