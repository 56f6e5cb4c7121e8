#include <algorithm>
#include <cstdio>

#include "cli/chart_output.h"
#include "cli/commands.h"
#include "cli/data_tree.h"
#include "cli/default_rule.h"
#include "cli/options.h"
#include "cli/stderr_messages.h"
#include "layout/hierarchy_map.h"

namespace tavlen::cli {

int Chart(const Args& args) {
  ParsedArgs p = ParseArgs(args, PageRule::AutoScale);
  if (!p.error.empty()) return UsageError(p.error);
  if (p.positional.size() != 1) return UsageError("chart takes one data file");
  if (std::string problem = ChartOutputProblem(p.output, "chart"); !problem.empty())
    return UsageError(problem);
  const bool columnsGiven = std::find(args.begin(), args.end(), "--columns") != args.end();
  NodeTree tree;
  MessageLog log;
  DataTreeResult read = ReadDataTree(p.positional[0], p.options, !columnsGiven, tree, log, p.sheet);
  PrintLog(log);
  if (!read.ok) {
    std::fprintf(stderr, "tavlen: %s\n", read.error.c_str());
    return kExitBadInput;
  }
  if (!p.pageRuleGiven) ChooseDefaultRule(tree, p.options, p.compactGiven);
  LayoutRun layout;
  BuildHierarchyMap(tree, p.options, layout);
  StderrMessageService messages;
  return DrawAndExport(tree, p.options, layout, *p.output, p.force, messages);
}

}  // namespace tavlen::cli
