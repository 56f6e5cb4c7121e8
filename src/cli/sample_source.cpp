/*
 * Loads the built-in sample tree, passes on any note about its symbol folder, and trims the tree
 * when only some levels are wanted.
 */
#include "cli/sample_source.h"

#include <cstdio>
#include <string>
#include <vector>

#include "hierarchy/sample_tree.h"
#include "platform/symbol_location.h"

namespace tavlen::cli {

void LoadSampleTree(NodeTree& tree, const ChartOptions& options) {
  std::string note;
  LoadEmptyTree(tree, SampleSymbolFolder(&note));
  if (!note.empty()) std::fprintf(stderr, "tavlen: %s\n", note.c_str());
  if (!options.OnlyLevels()) return;
  // The subtrees that start just below level N go.
  std::vector<Node*> below;
  // Gathered first, so the tree does not change while it is walked.
  for (Node& node : tree)
    if (node.Depth() == options.levels) below.push_back(&node);
  tree.RemoveAll(below);
}

}  // namespace tavlen::cli
