#pragma once
// Small trees and options for tests, built the way loading builds them.

#include <string>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"

namespace tavlen::test {

// Adds a node with a unique key under `parent` (nullptr: top level).
inline Node& AddUnder(NodeTree& tree, Node* parent, const std::string& text) {
  Node& node = tree.Add("k" + std::to_string(tree.Count() + 1) + "^" + text + "^", text);
  if (parent) tree.SetParent(node, parent);
  return node;
}

// Options for one run: the page rule and its N.
inline ChartOptions OptionsFor(PageRule rule, int levels) {
  ChartOptions options;
  options.pageRule = rule;
  options.levels = levels;
  return options;
}

// "New page after `levels` levels".
inline ChartOptions PagesOf(int levels) { return OptionsFor(PageRule::NewPageAfterLevels, levels); }

}  // namespace tavlen::test
