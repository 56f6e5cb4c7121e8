#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "cli/chart_output.h"
#include "cli/commands.h"
#include "cli/data_tree.h"
#include "cli/default_rule.h"
#include "cli/options.h"
#include "cli/process_end.h"
#include "cli/progress.h"
#include "cli/stderr_messages.h"
#include "hierarchy/tree_split.h"
#include "host/gui_application.h"
#include "platform/thread_heap.h"

namespace tavlen::cli {

namespace {
int ChartOf(ParsedArgs& p) {
  Progress progress;
  progress.Stage("reading " + p.positional[0]);
  KeptUntilExit<NodeTree> kept;
  NodeTree& tree = *kept;
  MessageLog log;
  DataTreeResult read = ReadDataTree(p.positional[0], p.options, !p.columnsGiven, tree, log,
                                     p.sheet, p.missingSymbolDefault);
  progress.Clear();
  if (int code = PrintReading(read, log); code != kExitOk) return code;
  if (auto stop = StopAfterReport(read.report, p, true)) return *stop;
  // The layout charts the first top-level tree; with --all every other one
  // follows on sheets of its own.
  KeptUntilExit<std::vector<std::unique_ptr<NodeTree>>> others(TakeOtherTopLevelTrees(tree));
  std::vector<NodeTree*> charts{&tree};
  if (p.options.allTrees) {
    for (auto& other : *others) charts.push_back(other.get());
  }
  std::optional<LayoutRun> fitted;
  if (!p.pageRuleGiven) fitted = ChooseDefaultRule(tree, p.options, p.compactGiven);
  StderrMessageService messages;
  return DrawAndExport(charts, p.options, *p.output, p.force, messages, &progress,
                       fitted ? &*fitted : nullptr);
}

// About what reading, laying out and drawing a list from `path` takes of
// the heap at most: a list of long chains, drawn on thousands of pages,
// takes some 26 times the bytes of its text file, other shapes 19 to 21.
// Room not used costs no memory; room missing costs a system
// call for every page that the heap then grows by.
size_t HeapFor(const std::string& path) {
  constexpr size_t kHeapPerDataByte = 28;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_size <= 0) return 0;
  return static_cast<size_t>(st.st_size) * kHeapPerDataByte;
}
}  // namespace

int Chart(const Args& args) {
  ParsedArgs p = ParseArgs(args, PageRule::AutoScale);
  if (!p.error.empty()) return UsageError(p.error);
  if (p.positional.size() != 1) return UsageError("chart takes one data file");
  if (std::string problem = ChartOutputProblem(p.output, "chart"); !problem.empty())
    return UsageError(problem);
  if (p.options.allTrees && !p.options.wholeOrganisation)
    return UsageError("give --top NAME or --all, not both");
  if (SavesDocument(*p.output)) return ChartOf(p);
  // The fonts are set up while the data is read, laid out and drawn.
  const size_t heap = HeapFor(p.positional[0]);
  return host::RunWhileGuiStarts([&p, heap] {
    OpenThreadHeap(heap);
    return ChartOf(p);
  });
}

}  // namespace tavlen::cli
