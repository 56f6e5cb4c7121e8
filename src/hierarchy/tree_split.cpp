/*
 * Splits off the extra top-level trees; with fewer than two, nothing moves.
 */
#include "hierarchy/tree_split.h"

namespace tavlen {

std::vector<std::unique_ptr<NodeTree>> TakeOtherTopLevelTrees(NodeTree& tree) {
  if (tree.Roots().size() < 2) return {};
  return tree.TakeTopLevelTreesBut(*tree.Item(1).Root());
}

}  // namespace tavlen
