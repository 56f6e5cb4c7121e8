#include "cli/default_rule.h"

#include <cstdio>
#include <future>
#include <memory>
#include <system_error>

#include "hierarchy/levelling.h"
#include "host/sheet_export.h"
#include "layout/extents.h"
#include "layout/fitted_sheet_measure.h"
#include "layout/hierarchy_map.h"
#include "layout/paper_layout.h"
#include "layout/paper_tag_runs.h"

namespace tavlen::cli {

namespace {

bool FitsOneSheet(const SheetSize& size) {
  return size.width <= host::kLargestPageSide && size.height <= host::kLargestPageSide;
}

using Pages = std::shared_ptr<const PaperLayout>;

// The pages of paper laid out on a thread of their own, or nothing when no
// thread can be had. The layout reads the shape of the tree and writes its
// Tags, and reports nothing; the measure of the fitted sheet reads the
// shape and no Tag, and writes nothing: the two may run side by side, as
// long as nothing else touches the tree. A fitted sheet that stays after
// all is laid out from the tree's shape alone, every Tag written anew.
// Threads that join `tags` help write the pages' Tags.
std::future<Pages> LayOutAhead(NodeTree& tree, const ChartOptions& pages, PaperTagRuns& tags) {
  try {
    return std::async(std::launch::async,
                      [&tree, pages, &tags] { return MakePaperLayout(tree, pages, tags); });
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace

std::optional<LayoutRun> ChooseDefaultRule(NodeTree& tree, ChartOptions& options,
                                           bool compactGiven) {
  if (!options.AutoScale() || tree.Empty()) return std::nullopt;
  ChartOptions pages = options;
  pages.pageRule = PageRule::PaperPages;
  if (!compactGiven) pages.compact = true;
  // A chart sure to be too large for one sheet gets its pages laid out
  // while the sheet is measured for the message below.
  PaperTagRuns tags;
  std::future<Pages> ahead;
  if (tree.Count() <= kMaxNodes && !FitsOneSheet(FittedSheetLowerBound(tree)))
    ahead = LayOutAhead(tree, pages, tags);
  // Measured first without the Tags, which the pages would throw away;
  // the sheet that stays is laid out for real.
  LayoutRun fitted;
  std::optional<SheetSize> size = MeasureFittedSheet(tree, options);
  const bool built = !size;
  if (built) {
    // This layout writes the Tags: not while the pages do, and the pages'
    // Tags are gone after it.
    if (ahead.valid()) {
      ahead.wait();
      ahead = {};
    }
    BuildHierarchyMap(tree, options, fitted);
    LayoutRun measured = fitted;
    SetGlobalMinMaxRanges(tree, measured);
    size = SheetSizeForExtents(measured);
  }
  if (FitsOneSheet(*size)) {
    if (ahead.valid()) ahead.wait();
    if (!built) BuildHierarchyMap(tree, options, fitted);
    return fitted;
  }
  options = pages;
  std::fprintf(stderr,
               "tavlen: one sheet fitted to this chart would be %.2f m by %.2f m (%.0f by %.0f "
               "inches), more than the 200 inches that PDF viewers and printers take; drawing it "
               "on A4 pages instead (--pages; --fit keeps the one sheet)\n",
               size->width, size->height, size->width / 0.0254, size->height / 0.0254);
  if (!ahead.valid()) return std::nullopt;
  // The pages stay: this thread, its measure done, helps write their Tags.
  tags.Join();
  LayoutRun run;
  BuildHierarchyMap(tree, run, [&] { return ahead.get(); });
  return run;
}

}  // namespace tavlen::cli
