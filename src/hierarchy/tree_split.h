#pragma once
// Charting more than one top-level tree: each is laid out and drawn on its
// own, as the layout charts only the tree of the first node.

#include <memory>
#include <vector>

#include "hierarchy/node_tree.h"

namespace tavlen {

// Moves every top-level tree but the one of collection item 1 out of
// `tree` into a tree of its own, in collection order. Each keeps its nodes'
// keys, texts, collection and sibling order and sorted flags; `tree` keeps
// only the tree it charts.
std::vector<std::unique_ptr<NodeTree>> TakeOtherTopLevelTrees(NodeTree& tree);

}  // namespace tavlen
