#pragma once
// The links of a tree by collection index - 1, read from every node once,
// in collection order, which is the nodes' order in memory. A pass that
// walks the tree through these numbers never waits for one node to find
// the next, as a walk from node to node does when the data's rows do not
// follow the tree.

#include <cstdint>
#include <limits>
#include <vector>

namespace tavlen {

class NodeTree;

struct TreeLinks {
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

  explicit TreeLinks(const NodeTree& tree);
  uint32_t ChildCount(uint32_t i) const { return start[i + 1] - start[i]; }
  // The number of ancestors of every node, as NodeDepths counts them.
  std::vector<int> Depths() const;

  // The reports of node i are reports[start[i]] to reports[start[i + 1]] - 1,
  // in sibling order.
  std::vector<uint32_t> start;
  std::vector<uint32_t> reports;
  std::vector<uint32_t> manager;  // kNone for a top-level node
  std::vector<uint32_t> sibling;  // the place among its siblings, from 0
};

}  // namespace tavlen
