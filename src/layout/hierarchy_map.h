#pragma once
// The whole layout of one chart run: levels, pages, places and coordinates
// of every node, written into the node Tags.

#include <cstdint>
#include <functional>
#include <memory>

#include "hierarchy/chart_options.h"
#include "layout/layout_run.h"

namespace tavlen {

class NodeTree;
struct PaperLayout;
class PaperTagRuns;

// Runs, in this order: OrganizeTreeView, AssignPageNumbers, AssignPositions,
// CalculateNodeCoordinates, AdjustParentCoordinates and
// SeparateOverlappingSubtrees; or, for pages of paper and compact teams,
// the paper layout (UsesPaperLayout). Every pass runs even when an earlier one
// reported a failure. A tree beyond 32767 nodes is reported and left alone.
void BuildHierarchyMap(NodeTree& tree, const ChartOptions& options, LayoutRun& run);
// The layout that BuildHierarchyMap keeps for pages of paper or compact
// teams (UsesPaperLayout), its Tags written.
std::shared_ptr<const PaperLayout> MakePaperLayout(NodeTree& tree, const ChartOptions& options);
// The same, its Tags written with whichever threads join `runs`; `runs` is
// abandoned when no layout comes.
std::shared_ptr<const PaperLayout> MakePaperLayout(NodeTree& tree, const ChartOptions& options,
                                                   PaperTagRuns& runs);
// BuildHierarchyMap with that layout made elsewhere, by MakePaperLayout
// on this tree: `laidOut` hands it over, or throws what that threw.
void BuildHierarchyMap(NodeTree& tree, LayoutRun& run,
                       const std::function<std::shared_ptr<const PaperLayout>()>& laidOut);

// True when the build cuts pages of paper or stacks compact teams, under
// any rule: the paper layout replaces the passes and its result is kept in
// the run.
bool UsesPaperLayout(const ChartOptions& options);

// The number of rows below the head of a page: N of "new page after N
// levels", otherwise the deepest level of the tree.
int16_t LayoutDepth(const NodeTree& tree, const ChartOptions& options);

}  // namespace tavlen
