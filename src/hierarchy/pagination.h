#pragma once
// Pagination: which page every node is drawn on ("FirstPageNumber=",
// "SecondPageNumber=" for the heads of continuation pages) and its place in
// its row ("FirstPagePosition=", "SecondPagePosition=").

#include <cstdint>

#include "hierarchy/chart_options.h"
#include "layout/layout_run.h"

namespace tavlen {

class Node;
class NodeTree;

// Numbers the pages of the tree that holds collection item 1, depth first
// in sibling order. Sets `iPageCount` when the top node has children and
// leaves it as it was otherwise. An empty tree is reported.
void AssignPageNumbers(NodeTree& tree, const ChartOptions& options, LayoutRun& run);

// Gives `node`'s subtree its page numbers, `page` being the page its
// children are on; `newPage` when `node` heads that page. Walks with its
// own stack, so the depth of the tree does not matter.
void AssignPageNumbersToChildren(Node& node, int16_t page, bool newPage,
                                 const ChartOptions& options, LayoutRun& run);

// Numbers the boxes of every row of every page from left to right: row
// j + 1 in the order of the parents in row j, each family in sibling order.
void AssignPositions(NodeTree& tree, const ChartOptions& options, LayoutRun& run);

}  // namespace tavlen
