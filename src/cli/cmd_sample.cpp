/*
 * Draws the built-in sample tree into the output file, going through load, layout and export in
 * that order, because each step works on what the one before it filled in.
 */
#include "cli/chart_output.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "cli/sample_source.h"
#include "cli/stderr_messages.h"
#include "host/gui_application.h"
#include "layout/hierarchy_map.h"

namespace tavlen::cli {

int Sample(const Args& args) {
  ParsedArgs p = ParseArgs(args, PageRule::IgnorePageSize);
  if (!p.error.empty()) return UsageError(p.error);
  if (!p.positional.empty()) return UsageError("sample takes no file name");
  // Has to come before the first use of *p.output, which needs an output to be present.
  if (std::string problem = ChartOutputProblem(p.output, "sample"); !problem.empty())
    return UsageError(problem);
  auto sample = [&p] {
    NodeTree tree;
    LoadSampleTree(tree, p.options);
    LayoutRun layout;
    BuildHierarchyMap(tree, p.options, layout);
    StderrMessageService messages;
    return DrawAndExport(tree, p.options, layout, *p.output, p.force, messages);
  };
  if (SavesDocument(*p.output)) return sample();
  // The fonts are set up while the sample is laid out and drawn.
  return host::RunWhileGuiStarts(sample);
}

}  // namespace tavlen::cli
