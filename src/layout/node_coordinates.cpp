#include "layout/node_coordinates.h"

#include <cmath>
#include <span>

#include "hierarchy/node_tree.h"
#include "hierarchy/tag_record.h"
#include "hostif/trap.h"
#include "layout/layout_constants.h"
#include "layout/layout_context.h"

namespace tavlen {

namespace {

constexpr const char* kSource = "zutTavlen.frmWizard:CalculateNodeCoordinates";

// The centred x of a first child whose parent stands at `px` with `n`
// children, `s` being the child's sibling number.
double CentredX(double px, int n, int s) {
  if (n % 2 == 1) return px + (s - (n / 2 + 1)) * kSiblingPitch;
  return px + (s - n / 2) * kSiblingPitch - kSiblingPitch / 2;
}

}  // namespace

double GetNodeXInRelationToParent(const Node& node, int16_t page) {
  return Trap("zutTavlen.frmWizard:GetNodeXInRelationToParent", 0.0, [&] {
    const Node* parent = node.Parent();
    if (!parent) return 0.0;
    const std::string& parentTag = parent->Tag();
    const double px = HeadsContinuationPage(parentTag, page) ? GetNodeSecondX(parentTag)
                                                             : GetNodeFirstX(parentTag);
    return CentredX(px, parent->ChildCount(), GetSyblingNumber(node.Tag()));
  });
}

void CalculateNodeCoordinates(LayoutContext& context, const LayoutRun& run) {
  Trap(kSource, [&] {
    using Id = LayoutContext::Id;
    const int16_t depth = context.depth;
    for (const LayoutContext::Row& row : context.Rows()) {
      if (row.page > run.iPageCount || row.row > depth) continue;
      const double yChildren = (depth - row.row) * kRowPitch;
      if (row.row == 1) {
        const Id head = row.nodes.front();
        const double y = depth * kRowPitch;
        if (row.page == 1) {
          context.SetFirstPoint(head, 0, y);
        } else {
          context.SetSecondX(head, 0);
          context.SetSecondY(head, y);
        }
      }
      // The bottom row of a page of a few levels hands its children on to
      // their own pages.
      if (context.options.NewPageAfterLevels() && row.row == depth) continue;
      double runningX = 0;  // 0: no block in this row yet
      for (const Id parent : row.byFirstPlace) {
        const std::span<const Id> children = context.Children(parent);
        if (children.empty()) continue;
        // Where the block would start centred under its parent.
        const double px = context.HeadsContinuationPage(parent, row.page) ? context.SecondX(parent)
                                                                          : context.FirstX(parent);
        const double centred =
            CentredX(px, context.ChildCount(parent), context.SyblingNumber(children.front()));
        double x = centred;
        if (std::abs(runningX) > kSamePlace && runningX > centred + kSamePlace) x = runningX;
        // Each next sibling one pitch right of the previous one as its Tag
        // says it; the row goes on one pitch right of the block's last box.
        for (const Id child : children) {
          context.SetFirstPoint(child, x, yChildren);
          x = context.FirstX(child) + kSiblingPitch;
        }
        runningX = x;
      }
    }
  });
}

void CalculateNodeCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run) {
  Trap(kSource, [&] {
    LayoutContext context(tree, options);
    CalculateNodeCoordinates(context, run);
  });
}

}  // namespace tavlen
