// The whole path of `tavlen layout FILE` from CSV text: read the rows, load
// the tree, lay it out under the page rule the first byte chooses (all
// five; chart_input.h).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart_input.h"
#include "fuzz_support.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/tag_record.h"
#include "hostif/error_reporter.h"
#include "layout/extents.h"
#include "layout/hierarchy_map.h"
#include "layout/layout_run.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavlen::fuzz::SilenceErrorReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavlen::fuzz::ChartInput input;
  tavlen::NodeTree tree;
  if (!tavlen::fuzz::ReadChartInput(data, size, input) || !tavlen::fuzz::LoadChartTree(input, tree))
    return 0;
  // A tree that loaded is within every bound of the layout (an input this
  // short cannot hold 32,767 people): any failure the passes trap and
  // report is a fault of theirs, and so is a place that is not a number.
  const tavlen::ChartOptions& options = input.options;
  tavlen::LayoutRun run;
  {
    tavlen::ScopedErrorCapture capture;
    tavlen::BuildHierarchyMap(tree, options, run);
    if (options.AutoScale()) tavlen::SetGlobalMinMaxRanges(tree, run);
    if (!capture.reports.empty()) {
      std::fprintf(stderr, "layout reported: %s: %s\n", capture.reports[0].procedureSource.c_str(),
                   capture.reports[0].description.c_str());
      std::abort();
    }
  }
  for (const tavlen::Node& node : tree) {
    const std::string& tag = node.Tag();
    if (!std::isfinite(tavlen::GetNodeFirstX(tag)) || !std::isfinite(tavlen::GetNodeFirstY(tag)) ||
        !std::isfinite(tavlen::GetNodeSecondX(tag)) ||
        !std::isfinite(tavlen::GetNodeSecondY(tag))) {
      std::fprintf(stderr, "layout placed node %d at no number: %s\n", node.Index(), tag.c_str());
      std::abort();
    }
  }
  return 0;
}
