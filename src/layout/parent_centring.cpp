#include "layout/parent_centring.h"

#include <cmath>
#include <vector>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/tag_record.h"
#include "hostif/trap.h"
#include "layout/layout_constants.h"
#include "layout/page_rows.h"
#include "layout/visit_order.h"

namespace tavlen {

namespace {

constexpr const char* kRepackSource = "zutTavlen.frmWizard:AdjustSyblingToParentCoordinates";

double FirstX(const Node& node) { return GetNodeFirstX(node.Tag()); }

// The nodes of one row of a page in the order the pass visits them: by
// their place on that page.
std::vector<Node*> RowVisitOrder(const PageRowIndex& index, int16_t page, int16_t row, int n) {
  return VisitOrder(index.Nodes(page, row), n,
                    [&](const Node& node) { return PositionOnPage(node.Tag(), page, row); });
}

// Re-packs the children of every parent in `parents` (one row of a page, in
// visiting order) so that childless siblings stay beside the parents that
// moved, and a block of only childless siblings is pushed right past the
// block before it.
void RepackChildren(const std::vector<Node*>& parents) {
  double edge = 0;  // x just right of the last re-laid block; 0: none yet
  for (const Node* parent : parents) {
    const std::vector<Node*>& kids = parent->Children();
    if (kids.empty()) continue;
    size_t anchor = 0;
    while (anchor < kids.size() && kids[anchor]->ChildCount() == 0) ++anchor;
    if (anchor < kids.size()) {
      const double anchorX = FirstX(*kids[anchor]);
      double nx = anchorX + kSiblingPitch;
      edge = nx;
      for (size_t i = anchor + 1; i < kids.size(); ++i) {
        if (kids[i]->ChildCount() > 0) {
          nx = FirstX(*kids[i]) + kSiblingPitch;
        } else {
          SetNodeFirstX(*kids[i], nx);
          nx = nx + kSiblingPitch;
        }
        edge = nx;
      }
      for (size_t d = 1; d <= anchor; ++d)
        SetNodeFirstX(*kids[anchor - d], anchorX - kSiblingPitch * static_cast<double>(d));
      continue;
    }
    const double x0 = FirstX(*kids.front());
    if (!(x0 < edge - kSamePlace)) continue;
    double x = std::abs(edge) > kSamePlace ? edge : x0;
    for (Node* kid : kids) {
      SetNodeFirstX(*kid, x);
      x = x + kSiblingPitch;
    }
    edge = x;
  }
}

void Repack(const PageRowIndex& index, int16_t page, int16_t row, int n) {
  Trap(kRepackSource, [&] {
    if (row <= 0) return;
    RepackChildren(RowVisitOrder(index, page, row, n));
  });
}

}  // namespace

void AdjustSyblingToParentCoordinates(NodeTree& tree, int16_t page, int16_t row) {
  Trap(kRepackSource, [&] {
    if (row <= 0) return;
    const PageRowIndex index(tree);
    RepackChildren(RowVisitOrder(index, page, row, CheckedNodeCount(tree)));
  });
}

void AdjustParentCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run) {
  Trap("zutTavlen.frmWizard:AdjustParentCoordinates", [&] {
    // The lowest row whose nodes can have children on the same page.
    const int16_t start = options.NewPageAfterLevels() ? static_cast<int16_t>(options.levels - 1)
                                                       : GetDeepestLevel(tree);
    const int n = CheckedNodeCount(tree);
    const PageRowIndex index(tree);
    const auto& rows = index.Rows();
    size_t first = 0;
    while (first < rows.size()) {
      // The rows of one page, walked from the bottom up.
      const int16_t page = rows[first].page;
      size_t end = first;
      while (end < rows.size() && rows[end].page == page) ++end;
      if (page >= 1 && page <= run.iPageCount) {
        for (size_t r = end; r-- > first;) {
          const int16_t row = rows[r].row;
          if (row > start || row < 1) continue;
          bool moved = false;
          for (Node* parent : RowVisitOrder(index, page, row, n)) {
            if (parent->ChildCount() == 0) continue;
            moved = true;
            const double x1 = FirstX(*parent->FirstChild());
            const double x2 = FirstX(*parent->LastChild());
            SetXOnPage(*parent, page, row, x1 + (x2 - x1) / 2);
          }
          if (moved) Repack(index, page, static_cast<int16_t>(row - 1), n);
        }
      }
      first = end;
    }
  });
}

}  // namespace tavlen
