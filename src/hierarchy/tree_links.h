#pragma once
// The links of a tree by collection index - 1, read from every node once,
// in collection order, which is the nodes' order in memory. A pass that
// walks the tree through these numbers never waits for one node to find
// the next, as a walk from node to node does when the data's rows do not
// follow the tree.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace tavlen {

class NodeTree;

// The number of ancestors of each of `count` nodes, given by `managerOf`
// the manager of each by collection index - 1 (TreeLinks::kNone for a
// top-level node): from each node it climbs to the nearest whose depth is
// known, then counts back down, so no path is read twice.
template <class ManagerOf>
std::vector<int> CountDepths(size_t count, ManagerOf managerOf);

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

template <class ManagerOf>
std::vector<int> CountDepths(size_t count, ManagerOf managerOf) {
  std::vector<int> depth(count, -1);
  std::vector<uint32_t> chain;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t k = i;
    while (k != TreeLinks::kNone && depth[k] < 0) {
      chain.push_back(k);
      k = managerOf(k);
    }
    int d = k != TreeLinks::kNone ? depth[k] : -1;
    while (!chain.empty()) {
      depth[chain.back()] = ++d;
      chain.pop_back();
    }
  }
  return depth;
}

}  // namespace tavlen
