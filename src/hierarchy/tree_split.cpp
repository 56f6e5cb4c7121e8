#include "hierarchy/tree_split.h"

#include <algorithm>
#include <unordered_map>

namespace tavlen {

std::vector<std::unique_ptr<NodeTree>> TakeOtherTopLevelTrees(NodeTree& tree) {
  std::vector<std::unique_ptr<NodeTree>> others;
  if (tree.Roots().size() < 2) return others;
  const Node* charted = tree.Item(1).Root();
  // One new tree per other root, the nodes added in collection order.
  std::unordered_map<const Node*, NodeTree*> treeOf;
  std::unordered_map<const Node*, Node*> copyOf;
  std::vector<Node*> moved;
  for (Node* root : tree.Roots()) {
    if (root == charted) continue;
    others.push_back(std::make_unique<NodeTree>());
    treeOf[root] = others.back().get();
    moved.push_back(root);
  }
  // The trees in collection order of their roots.
  std::vector<std::unique_ptr<NodeTree>> ordered;
  for (const Node& node : tree) {
    const Node* root = node.Root();
    if (root == charted) continue;
    NodeTree& into = *treeOf.at(root);
    copyOf[&node] = &into.Add(node.Key(), node.Text());
  }
  // Children in their sibling order, while no parent sorts them; the sorted
  // flags are set afterwards, which keeps that order.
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
  // The other trees in the order their roots come in the collection.
  std::vector<std::pair<int, std::unique_ptr<NodeTree>>> byIndex;
  for (size_t i = 0; i < moved.size(); ++i)
    byIndex.emplace_back(moved[i]->Index(), std::move(others[i]));
  std::sort(byIndex.begin(), byIndex.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [index, other] : byIndex) ordered.push_back(std::move(other));
  tree.RemoveAll(moved);
  return ordered;
}

}  // namespace tavlen
