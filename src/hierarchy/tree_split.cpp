#include "hierarchy/tree_split.h"

#include <algorithm>
#include <unordered_map>

namespace tavlen {

std::vector<std::unique_ptr<NodeTree>> TakeOtherTopLevelTrees(NodeTree& tree) {
  std::vector<std::unique_ptr<NodeTree>> others;
  if (tree.Roots().size() < 2) return others;
  const Node* charted = tree.Item(1).Root();
  // One new tree per other root, in the order the roots come in the collection.
  std::vector<Node*> moved;
  for (Node* root : tree.Roots()) {
    if (root != charted) moved.push_back(root);
  }
  std::sort(moved.begin(), moved.end(),
            [](const Node* a, const Node* b) { return a->Index() < b->Index(); });
  std::unordered_map<const Node*, NodeTree*> treeOf;
  for (const Node* root : moved) {
    others.push_back(std::make_unique<NodeTree>());
    treeOf[root] = others.back().get();
  }
  // The nodes in collection order, then the children in their sibling
  // order while no parent sorts them; the sorted flags set afterwards keep
  // that order.
  std::unordered_map<const Node*, Node*> copyOf;
  for (const Node& node : tree) {
    const Node* root = node.Root();
    if (root != charted) copyOf[&node] = &treeOf.at(root)->Add(node.Key(), node.Text());
  }
  for (const auto& [original, copy] : copyOf) {
    NodeTree& into = *treeOf.at(original->Root());
    for (const Node* child : original->Children()) into.SetParent(*copyOf.at(child), copy);
    copy->expanded = original->expanded;
    copy->selected = original->selected;
    copy->SetTag(original->Tag());
  }
  for (const auto& [original, copy] : copyOf) {
    if (original->Sorted()) copy->SetSorted(true);
  }
  for (auto& other : others) other->SetSorted(tree.Sorted());
  tree.RemoveAll(moved);
  return others;
}

}  // namespace tavlen
