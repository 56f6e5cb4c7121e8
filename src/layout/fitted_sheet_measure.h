#pragma once
// The size of the one sheet fitted to a tree's layout, found without
// writing the layout into the Tags: for deciding whether the fitted sheet
// is to be drawn at all before paying for the layout it would need.

#include <optional>

#include "hierarchy/chart_options.h"
#include "layout/extents.h"

namespace tavlen {

class NodeTree;

// The sheet that BuildHierarchyMap followed by SetGlobalMinMaxRanges and
// SheetSizeForExtents would give for `options` (a fitted sheet) on a fresh
// run, to the last bit; the Tags stay as they are. Empty when it cannot be
// found that way (a layout that is not one planned page, a pass that
// reports a failure): then lay the tree out for real.
std::optional<SheetSize> MeasureFittedSheet(NodeTree& tree, const ChartOptions& options);

// A size that the sheet MeasureFittedSheet gives for the tree is sure to
// reach in both directions, found in one walk of the tree: for deciding
// early that a chart is too large for one sheet.
SheetSize FittedSheetLowerBound(const NodeTree& tree);

}  // namespace tavlen
