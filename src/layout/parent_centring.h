#pragma once
// Second geometric pass: bottom-up, every parent moves to the middle of its
// children, and the childless siblings of each row are packed against the
// parents that moved. Only x changes.

#include <cstdint>

#include "hierarchy/chart_options.h"
#include "layout/layout_run.h"

namespace tavlen {

class LayoutContext;
class NodeTree;

void AdjustParentCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run);
// The same on the shared state of one build.
void AdjustParentCoordinates(LayoutContext& context, const LayoutRun& run);

// Re-packs the children of every node of row `row` on page `page`; nothing
// for row 0 or less.
void AdjustSyblingToParentCoordinates(NodeTree& tree, int16_t page, int16_t row);

}  // namespace tavlen
