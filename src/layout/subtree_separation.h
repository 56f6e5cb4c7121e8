#pragma once
// Last geometric pass: makes every page sound. On each page, subtrees of
// neighbouring siblings are pushed apart by their contours until no two
// boxes of a row are closer than the sibling pitch and families follow one
// another in the order of their parents; every parent that had to move sits
// midway between its outermost children again. Only what must move moves:
// a page that is already sound is left exactly as it is.

#include "hierarchy/chart_options.h"
#include "layout/layout_run.h"

namespace tavlen {

class LayoutContext;
class NodeTree;

void SeparateOverlappingSubtrees(NodeTree& tree, const ChartOptions& options, const LayoutRun& run);
// The same on the shared state of one build.
void SeparateOverlappingSubtrees(LayoutContext& context, const LayoutRun& run);

}  // namespace tavlen
