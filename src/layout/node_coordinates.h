#pragma once
// First geometric pass: the x and y of every box on each page it is drawn
// on, built top-down. Each page head sits alone in row 1 at x = 0; every
// row below gets one block of siblings per parent, in the order of the
// parents' places, centred under the parent unless the block before is in
// the way.

#include <cstdint>

#include "hierarchy/chart_options.h"
#include "layout/layout_run.h"

namespace tavlen {

class Node;
class LayoutContext;
class NodeTree;

void CalculateNodeCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run);
// The same on the shared state of one build.
void CalculateNodeCoordinates(LayoutContext& context, const LayoutRun& run);

// The x at which `node` sits on `page` when its parent's block of children
// is centred under the parent; 0 for a node without a parent.
double GetNodeXInRelationToParent(const Node& node, int16_t page);

}  // namespace tavlen
