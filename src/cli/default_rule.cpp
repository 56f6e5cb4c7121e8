#include "cli/default_rule.h"

#include <cstdio>

#include "host/sheet_export.h"
#include "layout/extents.h"
#include "layout/fitted_sheet_measure.h"
#include "layout/hierarchy_map.h"

namespace tavlen::cli {

std::optional<LayoutRun> ChooseDefaultRule(NodeTree& tree, ChartOptions& options,
                                           bool compactGiven) {
  if (!options.AutoScale() || tree.Empty()) return std::nullopt;
  // Measured first without the Tags, which the pages would throw away;
  // the sheet that stays is laid out for real.
  LayoutRun fitted;
  std::optional<SheetSize> size = MeasureFittedSheet(tree, options);
  const bool built = !size;
  if (built) {
    BuildHierarchyMap(tree, options, fitted);
    LayoutRun measured = fitted;
    SetGlobalMinMaxRanges(tree, measured);
    size = SheetSizeForExtents(measured);
  }
  if (size->width <= host::kLargestPageSide && size->height <= host::kLargestPageSide) {
    if (!built) BuildHierarchyMap(tree, options, fitted);
    return fitted;
  }
  options.pageRule = PageRule::PaperPages;
  if (!compactGiven) options.compact = true;
  std::fprintf(stderr,
               "tavlen: one sheet fitted to this chart would be %.2f m by %.2f m (%.0f by %.0f "
               "inches), more than the 200 inches that PDF viewers and printers take; drawing it "
               "on A4 pages instead (--pages; --fit keeps the one sheet)\n",
               size->width, size->height, size->width / 0.0254, size->height / 0.0254);
  return std::nullopt;
}

}  // namespace tavlen::cli
