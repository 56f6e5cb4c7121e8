#pragma once
// A plain, slow rendering of the layout passes for the tests to compare
// the engine with: every node is found by walking the whole collection for
// every page, row and place, page numbering recurses, and nothing is
// indexed. Levels count ancestors; coordinates that differ by no more than
// 1e-9 m count as equal; a page head is always recorded as the head of its
// continuation page.

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "layout/layout_run.h"

namespace tavlen::literal {

void OrganizeTreeView(NodeTree& tree, const ChartOptions& options);
void AssignPageNumbers(NodeTree& tree, const ChartOptions& options, LayoutRun& run);
void AssignPositions(NodeTree& tree, const ChartOptions& options, LayoutRun& run);
void CalculateNodeCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run);
void AdjustParentCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run);
void SetGlobalMinMaxRanges(const NodeTree& tree, LayoutRun& run);

// The five passes in their order.
void RunPasses(NodeTree& tree, const ChartOptions& options, LayoutRun& run);

}  // namespace tavlen::literal
