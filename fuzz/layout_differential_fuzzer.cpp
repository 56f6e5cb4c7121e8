// The layout engine against its plain rendering (tests/layout's literal
// passes, which find every node by walking the whole collection) on trees
// loaded from fuzzed CSV, under the four rules both know; and the page plan
// against the page passes it stands in for. Any difference in a Tag or the
// page count is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "chart_input.h"
#include "fuzz_support.h"
#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/page_plan.h"
#include "hierarchy/pagination.h"
#include "hostif/error_reporter.h"
#include "layout/hierarchy_map.h"
#include "layout/layout_run.h"
#include "layout/literal_layout.h"
#include "layout/node_coordinates.h"
#include "layout/parent_centring.h"

namespace {

// The plain rendering is slow by design: larger trees are left to the
// layout target.
constexpr int kMostNodes = 400;

void ExpectSame(const tavlen::NodeTree& a, const tavlen::NodeTree& b, int16_t pagesA,
                int16_t pagesB, const char* what) {
  bool same = a.Count() == b.Count() && pagesA == pagesB;
  int differs = 0;
  for (int i = 1; same && i <= a.Count(); ++i) {
    if (a.Item(i).Tag() != b.Item(i).Tag()) same = false, differs = i;
  }
  if (same) return;
  std::fprintf(stderr, "%s: pages %d and %d", what, pagesA, pagesB);
  if (differs)
    std::fprintf(stderr, "; node %d: %s | %s", differs, a.Item(differs).Tag().c_str(),
                 b.Item(differs).Tag().c_str());
  std::fprintf(stderr, "\n");
  std::abort();
}

void RunPagePasses(tavlen::NodeTree& tree, const tavlen::ChartOptions& options,
                   tavlen::LayoutRun& run) {
  tavlen::OrganizeTreeView(tree, options);
  tavlen::AssignPageNumbers(tree, options, run);
  tavlen::AssignPositions(tree, options, run);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavlen::fuzz::SilenceErrorReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tavlen::fuzz::ChartInput input;
  tavlen::NodeTree engine;
  if (!tavlen::fuzz::ReadChartInput(data, size, input) || tavlen::UsesPaperLayout(input.options) ||
      !tavlen::fuzz::LoadChartTree(input, engine) || engine.Count() > kMostNodes)
    return 0;
  const tavlen::ChartOptions& options = input.options;
  tavlen::NodeTree literal, planned, passes;
  tavlen::fuzz::LoadChartTree(input, literal);
  tavlen::fuzz::LoadChartTree(input, planned);
  tavlen::fuzz::LoadChartTree(input, passes);

  tavlen::LayoutRun engineRun, literalRun;
  {
    tavlen::ScopedErrorCapture capture;
    RunPagePasses(engine, options, engineRun);
    tavlen::CalculateNodeCoordinates(engine, options, engineRun);
    tavlen::AdjustParentCoordinates(engine, options, engineRun);
    if (!capture.reports.empty()) {
      std::fprintf(stderr, "the passes reported: %s: %s\n",
                   capture.reports[0].procedureSource.c_str(),
                   capture.reports[0].description.c_str());
      std::abort();
    }
  }
  tavlen::literal::RunPasses(literal, options, literalRun);
  ExpectSame(engine, literal, engineRun.iPageCount, literalRun.iPageCount,
             "the engine's passes and the plain ones differ");

  if (tavlen::CanPlanPages(planned, options)) {
    tavlen::LayoutRun passesRun;
    const tavlen::PagePlan plan = tavlen::PlanPages(planned, options, 0);
    tavlen::WritePagePlan(planned, plan);
    RunPagePasses(passes, options, passesRun);
    ExpectSame(planned, passes, plan.pageCount, passesRun.iPageCount,
               "the page plan and the page passes differ");
  }
  return 0;
}
