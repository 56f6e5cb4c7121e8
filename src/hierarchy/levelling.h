#pragma once
// Levelling of the hierarchy: every node's row on its first page, the mark
// of the nodes that head a continuation page, and its place among its
// siblings ("FirstPageLevel=", "SecondPageLevel=", "SyblingNumber=").

#include <cstdint>
#include <string>
#include <vector>

#include "hierarchy/chart_options.h"

namespace tavlen {

class NodeTree;

// Depth of a "\"-joined path: the number of separators met before the walk
// reaches one at the very start of the rest ("Root" 0, "Root\A" 1).
int16_t GetLevel(const std::string& path);

// The largest depth of any node (its number of ancestors); 0 for a tree of
// one node or none. Fails (reported, 0) beyond 32767 nodes.
int16_t GetDeepestLevel(const NodeTree& tree);

// Every node's number of ancestors, by collection index - 1, found in one
// walk without re-reading any path.
std::vector<int> NodeDepths(const NodeTree& tree);

// Writes a fresh Tag with the three levelling items on every node. A node's
// level is its number of ancestors plus one, whatever its text holds.
void OrganizeTreeView(NodeTree& tree, const ChartOptions& options);

// Row and page-head mark of a node on `level` (1 = top) with or without
// children, under the options' page rule.
struct FirstPageRow {
  int16_t row;
  int16_t pageHead;
};
FirstPageRow RowForLevel(int level, bool hasChildren, const ChartOptions& options);

// The largest node count the 16-bit model holds.
constexpr int kMaxNodes = 32767;

// Fails (Failure 6, with a text that says so) when the tree holds more
// nodes than the model does; otherwise returns the count.
int16_t CheckedNodeCount(const NodeTree& tree);

// The rows that the page, place and drawing passes walk: N of "new page
// after N levels", else the deepest level, but at least 1, so that the one
// box of a chart without people under its top is placed and drawn.
int16_t WalkedRows(int16_t deepestLevel, const ChartOptions& options);

}  // namespace tavlen
