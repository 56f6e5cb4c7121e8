/*
 * Flattens a tree into index arrays: running totals of the child counts give each node its slice
 * of `reports`, which a second pass fills.
 */
#include "hierarchy/tree_links.h"

#include "hierarchy/node_tree.h"

namespace tavlen {

TreeLinks::TreeLinks(const NodeTree& tree) {
  const size_t n = static_cast<size_t>(tree.Count());
  start.assign(n + 1, 0);
  reports.assign(n, 0);
  manager.assign(n, kNone);
  sibling.assign(n, 0);
  for (Node& node : tree) {
    const size_t i = static_cast<size_t>(node.Index() - 1);
    start[i + 1] = start[i] + static_cast<uint32_t>(node.ChildCount());
    sibling[i] = static_cast<uint32_t>(node.SiblingPosition());
    if (const Node* parent = node.Parent()) manager[i] = static_cast<uint32_t>(parent->Index() - 1);
  }
  // Waits until `start` is complete, because a manager can come later in the collection than its
  // reports.
  for (size_t i = 0; i < n; ++i)
    if (manager[i] != kNone) reports[start[manager[i]] + sibling[i]] = static_cast<uint32_t>(i);
}

std::vector<int> TreeLinks::Depths() const {
  return CountDepths(manager.size(), [this](uint32_t i) { return manager[i]; });
}

}  // namespace tavlen
