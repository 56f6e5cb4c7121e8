/*
 * Builds the trees the layout tests run on: a fixed sample, a chain and two random kinds. Each
 * builder empties the tree, adds nodes and links them by collection index, which starts at 1. The
 * random ones draw everything from one generator seeded by the caller, so a seed repeats its tree
 * under the same standard library. The order of the draws is part of the result: one more or one
 * fewer changes what follows it.
 */
#include "test_trees.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace tavlen::testing {

void MakeSampleTree(NodeTree& tree) {
  tree.Clear();
  Node& root = tree.Add("^^Executive.sym", "Root");
  root.SetSorted(true);
  Node* managers[2];
  for (int m = 0; m < 2; ++m) {
    managers[m] =
        &tree.Add(std::to_string(m + 1) + ";^^Manager.sym", "Manager " + std::to_string(m + 1));
    tree.SetParent(*managers[m], &root);
    managers[m]->SetSorted(true);
  }
  for (int n = 1; n <= 6; ++n) {
    Node& p = tree.Add(std::to_string(n) + ";^^Position.sym", "Position " + std::to_string(n));
    // Positions 1 to 3 go under the first manager, 4 to 6 under the second.
    tree.SetParent(p, managers[n <= 3 ? 0 : 1]);
  }
  tree.SetSorted(true);
}

void MakeChain(NodeTree& tree, int count) {
  tree.Clear();
  for (int i = 0; i < count; ++i) tree.Add("c" + std::to_string(i), "P" + std::to_string(i));
  // From the bottom up, so that every move goes under a top-level node.
  for (int i = count; i >= 2; --i) tree.SetParent(tree.Item(i), &tree.Item(i - 1));
}

void MakeRandomTree(NodeTree& tree, uint32_t seed, int count, bool secondTree) {
  static const char* const kTexts[] = {"Ann",   "Bob", "ann", "Cy",    "R&D\\Labs",
                                       "\\Ops", "Dee", "Bob", "Eve\\", "Zed"};
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  tree.Clear();
  // Texts repeat, so a node can be told apart only by its key or index.
  for (int i = 0; i < count; ++i) tree.Add("n" + std::to_string(i + 1), kTexts[pick(0, 9)]);
  if (count == 0) return;
  // Tree order: a random permutation of the collection.
  std::vector<int> order(static_cast<size_t>(count));
  std::iota(order.begin(), order.end(), 1);
  std::shuffle(order.begin(), order.end(), rng);
  // The second tree takes at least one node and at most half: of 10 nodes, 5 to 9 stay in the
  // first.
  const int firstSize = secondTree && count > 2 ? count - pick(1, count / 2) : count;
  // The shape: 0 any earlier node, 1 mostly the latest (deep), 2 mostly the
  // top (flat), 3 a few managers with many people.
  const int shape = pick(0, 3);
  std::vector<std::pair<int, int>> links;  // (child, parent), collection indices
  // The node at place from becomes the top, and each later one gets a parent from an earlier
  // place, so no cycle can arise. An empty range adds no links.
  auto linkRange = [&](int from, int to) {
    for (int t = from + 1; t < to; ++t) {
      int s = pick(from, t - 1);
      if (shape == 1 && pick(0, 3) > 0) s = t - 1;
      if (shape == 2 && pick(0, 3) > 0) s = from;
      // The minimum keeps the parent before the child: at from + 2 a draw of 3 is cut to from + 1.
      if (shape == 3) s = from + std::min(t - 1 - from, pick(0, 3));
      links.emplace_back(order[static_cast<size_t>(t)], order[static_cast<size_t>(s)]);
    }
  };
  linkRange(0, firstSize);
  linkRange(firstSize, count);
  // Sibling order follows the order of the moves, so shuffle them.
  std::shuffle(links.begin(), links.end(), rng);
  // After the shuffle a child may already carry its own subtree when it is moved.
  for (auto [child, parent] : links) {
    Node& p = tree.Item(parent);
    if (pick(0, 9) == 0) p.SetSorted(true);
    tree.SetParent(tree.Item(child), &p);
  }
  if (pick(0, 4) == 0) tree.SetSorted(true);
}

void MakeStaffTree(NodeTree& tree, uint32_t seed, int count) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  tree.Clear();
  if (count == 0) return;
  AddUnder(tree, nullptr, "Head");
  // Managers with room for more reports, and how much room each has left.
  std::vector<std::pair<int, int>> open{{1, pick(1, 9)}};
  for (int i = 2; i <= count; ++i) {
    // When nobody has room left, a random earlier person gets 1 to 9 places, possibly one who was
    // full before.
    if (open.empty()) open.emplace_back(pick(1, i - 1), pick(1, 9));
    const size_t m = static_cast<size_t>(pick(0, static_cast<int>(open.size()) - 1));
    Node& person = AddUnder(tree, &tree.Item(open[m].first), "P" + std::to_string(i));
    // A full manager leaves the list at once, so each entry has room for at least one more.
    if (--open[m].second == 0) open.erase(open.begin() + static_cast<std::ptrdiff_t>(m));
    // Draws 0 to 3 out of 0 to 9 make about four in ten newcomers managers.
    if (pick(0, 9) < 4) open.emplace_back(person.Index(), pick(1, 9));
  }
}

// The level count is part of the name just where the rule depends on it, so that a failure message
// tells those runs apart.
std::string RuleName(const ChartOptions& options) {
  switch (options.pageRule) {
    case PageRule::AutoScale:
      return "AutoScale";
    case PageRule::NewPageAfterLevels:
      return "NewPageAfter" + std::to_string(options.levels);
    case PageRule::OnlyLevels:
      return "OnlyLevels" + std::to_string(options.levels);
    case PageRule::IgnorePageSize:
      return "IgnorePageSize";
    case PageRule::PaperPages:
      return "PaperPages";
  }
  return "";
}

}  // namespace tavlen::testing
