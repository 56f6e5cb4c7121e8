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
// When the fitted sheet stays, returns its layout as BuildHierarchyMap left
// it (the Tags of `tree` hold it, extents not yet set), so that the caller
// need not build the same layout again; when pages are chosen, the Tags
// are left as they came.
std::optional<LayoutRun> ChooseDefaultRule(NodeTree& tree, ChartOptions& options,
                                           bool compactGiven);

}  // namespace tavlen::cli
