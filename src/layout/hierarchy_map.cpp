#include "layout/hierarchy_map.h"

#include <optional>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/page_plan.h"
#include "hierarchy/pagination.h"
#include "hierarchy/tree_links.h"
#include "hostif/trap.h"
#include "layout/layout_context.h"
#include "layout/node_coordinates.h"
#include "layout/paper_layout.h"
#include "layout/paper_tag_runs.h"
#include "layout/parent_centring.h"
#include "layout/subtree_separation.h"

namespace tavlen {

namespace {

constexpr const char* kSource = "zutTavlen.frmWizard:BuildHierarchyMap";

void KeepPaperLayout(LayoutRun& run, std::shared_ptr<const PaperLayout> paper) {
  if (!paper->pages.empty()) run.iPageCount = static_cast<int16_t>(paper->pages.size());
  run.paper = std::move(paper);
}

}  // namespace

std::shared_ptr<const PaperLayout> MakePaperLayout(NodeTree& tree, const ChartOptions& options) {
  auto paper = std::make_shared<PaperLayout>(LayOutPaperPages(tree, options, options.PaperPages()));
  WritePaperTags(tree, *paper);
  return paper;
}

std::shared_ptr<const PaperLayout> MakePaperLayout(NodeTree& tree, const ChartOptions& options,
                                                   PaperTagRuns& runs) {
  std::shared_ptr<PaperLayout> paper;
  try {
    paper = std::make_shared<PaperLayout>(LayOutPaperPages(tree, options, options.PaperPages()));
  } catch (...) {
    runs.Abandon();
    throw;
  }
  runs.Write(tree, *paper);
  return paper;
}

void BuildHierarchyMap(NodeTree& tree, LayoutRun& run,
                       const std::function<std::shared_ptr<const PaperLayout>()>& laidOut) {
  Trap(kSource, [&] {
    CheckedNodeCount(tree);
    run.paper.reset();
    KeepPaperLayout(run, laidOut());
  });
}

void BuildHierarchyMap(NodeTree& tree, const ChartOptions& options, LayoutRun& run) {
  Trap(kSource, [&] {
    // Beyond the 16-bit model no pass could number the nodes: stop here.
    CheckedNodeCount(tree);
    run.paper.reset();
    if (UsesPaperLayout(options)) {
      KeepPaperLayout(run, MakePaperLayout(tree, options));
      return;
    }
    // The coordinate passes change only x and y: they share what the
    // Tags hold, worked out together with levels and pages where it can
    // be, else read from the Tags after the passes (each reports its own
    // failure; the next one runs regardless).
    std::optional<LayoutContext> context;
    if (CanPlanPages(tree, options)) {
      const TreeLinks links(tree);
      const PagePlan plan = PlanPages(tree, links, options, run.iPageCount);
      WritePagePlan(tree, plan);
      run.iPageCount = plan.pageCount;
      context.emplace(tree, options, plan, links);
    } else {
      OrganizeTreeView(tree, options);
      AssignPageNumbers(tree, options, run);
      AssignPositions(tree, options, run);
      context.emplace(tree, options);
    }
    CalculateNodeCoordinates(*context, run);
    AdjustParentCoordinates(*context, run);
    SeparateOverlappingSubtrees(*context, run);
  });
}

bool UsesPaperLayout(const ChartOptions& options) {
  return options.PaperPages() || options.compact;
}

int16_t LayoutDepth(const NodeTree& tree, const ChartOptions& options) {
  return WalkedRows(options.NewPageAfterLevels() ? 0 : GetDeepestLevel(tree), options);
}

}  // namespace tavlen
