#pragma once
// The page rule a data file gets when no rule is given: one sheet fitted to
// the drawing, unless that sheet would pass the size that common PDF
// viewers and printers take; then pages of paper.

#include <optional>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "layout/layout_run.h"

namespace tavlen::cli {

// Switches `options` from a fitted sheet to pages of paper (compact unless
// `compactGiven` said otherwise) when the fitted sheet of `tree` would be
// wider or taller than host::kLargestPageSide (200 inches), and says so on stderr.
// Returns the layout of the rule chosen as BuildHierarchyMap leaves it (the
// Tags of `tree` hold it; a fitted sheet's extents not yet set), so that the
// caller need not build the same layout again; or nothing, the Tags as they
// came, when pages are chosen but could not be laid out beside the measure.
std::optional<LayoutRun> ChooseDefaultRule(NodeTree& tree, ChartOptions& options,
                                           bool compactGiven);

}  // namespace tavlen::cli
