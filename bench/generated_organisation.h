#pragma once
// The organisations the benchmarks draw: N people, breadth first, every
// manager with 2 to 9 reports, or four long chains under one head; the
// shipped box symbols.

#include <random>
#include <string>
#include <vector>

#include "hierarchy/node_tree.h"

namespace tavlen::bench {

enum class Shape { Spans, Chains };

inline void GenerateTree(NodeTree& tree, int people, Shape shape = Shape::Spans) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> span(2, 9);
  std::vector<int> parent(1, -1);
  for (size_t next = 0; shape == Shape::Spans && static_cast<int>(parent.size()) < people; ++next) {
    for (int k = span(random); k > 0 && static_cast<int>(parent.size()) < people; --k)
      parent.push_back(static_cast<int>(next));
  }
  // Chains: the head's first four reports each head a chain, person i
  // reporting to person i - 4.
  for (int i = 1; shape == Shape::Chains && i < people; ++i) parent.push_back(i <= 4 ? 0 : i - 4);
  std::vector<int> reports(parent.size(), 0);
  for (int p : parent)
    if (p >= 0) ++reports[static_cast<size_t>(p)];
  std::vector<Node*> nodes;
  for (size_t i = 0; i < parent.size(); ++i) {
    const char* symbol = i == 0 ? "Executive.sym" : reports[i] ? "Manager.sym" : "Position.sym";
    std::string name = "Person " + std::to_string(i + 1);
    Node& n = tree.Add(
        std::to_string(i + 1) + ";" + name + "^Department " + std::to_string(i % 40) + "^" + symbol,
        name);
    if (parent[i] >= 0) tree.SetParent(n, nodes[static_cast<size_t>(parent[i])]);
    nodes.push_back(&n);
  }
}

}  // namespace tavlen::bench
