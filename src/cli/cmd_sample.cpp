#include <vector>

#include "cli/chart_output.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/stderr_messages.h"
#include "hierarchy/sample_tree.h"
#include "layout/hierarchy_map.h"
#include "platform/runtime_paths.h"
#include "platform/symbol_location.h"

namespace tavlen::cli {

namespace {
// "Only N levels" keeps levels 1 to N of the sample.
void KeepLevels(NodeTree& tree, int levels) {
  std::vector<Node*> deeper;
  for (Node& node : tree)
    if (node.Depth() + 1 > levels && node.Parent() && node.Parent()->Depth() + 1 == levels)
      deeper.push_back(&node);
  tree.RemoveAll(deeper);
}
}  // namespace

int Sample(const Args& args) {
  ParsedArgs p = ParseArgs(args, PageRule::IgnorePageSize);
  if (!p.error.empty()) return UsageError(p.error);
  if (!p.positional.empty()) return UsageError("sample takes no file name");
  if (!p.output || p.output->empty()) return UsageError("sample needs -o FILE.{svg,pdf,png}");
  // The registered host's symbol folder; the shipped one when the desktop
  // has no registration for ".zut" drawings.
  std::string symbolFolder = FindSymbolLocation();
  if (symbolFolder.empty()) symbolFolder = HostSymbolFolder();
  NodeTree tree;
  LoadEmptyTree(tree, symbolFolder);
  if (p.options.OnlyLevels()) KeepLevels(tree, p.options.levels);
  LayoutRun layout;
  BuildHierarchyMap(tree, p.options, layout);
  StderrMessageService messages;
  return DrawAndExport(tree, p.options, layout, *p.output, messages);
}

}  // namespace tavlen::cli
