#include "layout/node_coordinates.h"

#include <cmath>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/tag_record.h"
#include "hostif/trap.h"
#include "layout/hierarchy_map.h"
#include "layout/layout_constants.h"
#include "layout/page_rows.h"
#include "layout/visit_order.h"

namespace tavlen {

double GetNodeXInRelationToParent(const Node& node, int16_t page) {
  return Trap("zutTavlen.frmWizard:GetNodeXInRelationToParent", 0.0, [&] {
    const Node* parent = node.Parent();
    if (!parent) return 0.0;
    const std::string& parentTag = parent->Tag();
    const double px = HeadsContinuationPage(parentTag, page) ? GetNodeSecondX(parentTag)
                                                             : GetNodeFirstX(parentTag);
    const int n = parent->ChildCount();
    const int s = GetSyblingNumber(node.Tag());
    if (n % 2 == 1) return px + (s - (n / 2 + 1)) * kSiblingPitch;
    return px + (s - n / 2) * kSiblingPitch - kSiblingPitch / 2;
  });
}

void CalculateNodeCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run) {
  Trap("zutTavlen.frmWizard:CalculateNodeCoordinates", [&] {
    const int16_t depth = LayoutDepth(tree, options);
    const int n = CheckedNodeCount(tree);
    // Pages, rows and places stay as they are during this pass.
    const PageRowIndex index(tree);
    for (const PageRowIndex::Row& row : index.Rows()) {
      if (row.page > run.iPageCount || row.row > depth) continue;
      const double yChildren = (depth - row.row) * kRowPitch;
      if (row.row == 1) {
        Node& head = *row.nodes.front();
        const double y = depth * kRowPitch;
        if (row.page == 1) {
          SetNodeFirstX(head, 0);
          SetNodeFirstY(head, y);
        } else {
          SetNodeSecondX(head, 0);
          SetNodeSecondY(head, y);
        }
      }
      // The bottom row of a page of a few levels hands its children on to
      // their own pages.
      if (options.NewPageAfterLevels() && row.row == depth) continue;
      double runningX = 0;  // 0: no block in this row yet
      const auto order = VisitOrder(
          row.nodes, n, [](const Node& node) { return GetFirstPageNodePosition(node.Tag()); });
      for (Node* parent : order) {
        if (parent->ChildCount() == 0) continue;
        const double centred = GetNodeXInRelationToParent(*parent->FirstChild(), row.page);
        double x = centred;
        if (std::abs(runningX) > kSamePlace && runningX > centred + kSamePlace) x = runningX;
        double last = x;
        for (Node* child : parent->Children()) {
          SetNodeFirstX(*child, x);
          SetNodeFirstY(*child, yChildren);
          last = x;
          x = x + kSiblingPitch;
        }
        runningX = last + kSiblingPitch;
      }
    }
  });
}

}  // namespace tavlen
