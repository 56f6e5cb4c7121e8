#include "layout/parent_centring.h"

#include <cmath>
#include <span>
#include <vector>

#include "hierarchy/node_tree.h"
#include "hostif/trap.h"
#include "layout/layout_constants.h"
#include "layout/layout_context.h"

namespace tavlen {

namespace {

constexpr const char* kCentringSource = "zutTavlen.frmWizard:AdjustParentCoordinates";
constexpr const char* kRepackSource = "zutTavlen.frmWizard:AdjustSyblingToParentCoordinates";

// Re-packs the children of every parent of row `row` on page `page` so
// that childless siblings stay beside the parents that moved, and a block
// of only childless siblings is pushed right past the block before it. All
// x read and written are first-page x: children are on their first page.
void RepackChildren(LayoutContext& context, const LayoutContext::Row& row) {
  using Id = LayoutContext::Id;
  double edge = 0;  // x just right of the last re-laid block; 0: none yet
  for (const Id parent : row.byPlaceOnPage) {
    const std::span<const Id> kids = context.Children(parent);
    if (kids.empty()) continue;
    size_t anchor = 0;
    while (anchor < kids.size() && context.ChildCount(kids[anchor]) == 0) ++anchor;
    if (anchor < kids.size()) {
      // Childless siblings follow the first sibling with children of its own.
      const double anchorX = context.FirstX(kids[anchor]);
      double nx = anchorX + kSiblingPitch;
      edge = nx;
      for (size_t i = anchor + 1; i < kids.size(); ++i) {
        if (context.ChildCount(kids[i]) > 0) {
          nx = context.FirstX(kids[i]) + kSiblingPitch;
        } else {
          context.SetFirstX(kids[i], nx);
          nx = nx + kSiblingPitch;
        }
        edge = nx;
      }
      for (size_t d = 1; d <= anchor; ++d)
        context.SetFirstX(kids[anchor - d], anchorX - kSiblingPitch * static_cast<double>(d));
      continue;
    }
    const double x0 = context.FirstX(kids.front());
    if (!(x0 < edge - kSamePlace)) continue;
    const double start = std::abs(edge) > kSamePlace ? edge : x0;
    for (size_t i = 0; i < kids.size(); ++i)
      context.SetFirstX(kids[i], start + kSiblingPitch * static_cast<double>(i));
    edge = context.FirstX(kids.back()) + kSiblingPitch;
  }
}

// Re-packs row `row` of page `page` when the context holds it.
void Repack(LayoutContext& context, const std::vector<LayoutContext::Row>& rows, size_t from,
            int16_t page, int16_t row) {
  Trap(kRepackSource, [&] {
    if (row <= 0) return;
    // The rows of a page are in order: the one asked for lies before `from`.
    for (size_t r = from; r-- > 0 && rows[r].page == page && rows[r].row >= row;) {
      if (rows[r].row == row) RepackChildren(context, rows[r]);
    }
  });
}

}  // namespace

void AdjustSyblingToParentCoordinates(NodeTree& tree, int16_t page, int16_t row) {
  Trap(kRepackSource, [&] {
    if (row <= 0) return;
    LayoutContext context(tree, ChartOptions{});
    for (const LayoutContext::Row& r : context.Rows())
      if (r.page == page && r.row == row) RepackChildren(context, r);
  });
}

void AdjustParentCoordinates(LayoutContext& context, const LayoutRun& run) {
  Trap(kCentringSource, [&] {
    // The lowest row whose nodes can have children on the same page.
    const int16_t start = context.options.NewPageAfterLevels()
                              ? static_cast<int16_t>(context.options.levels - 1)
                              : context.depth;
    const auto& rows = context.Rows();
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
          for (const LayoutContext::Id parent : rows[r].byPlaceOnPage) {
            const std::span<const LayoutContext::Id> kids = context.Children(parent);
            if (kids.empty()) continue;
            moved = true;
            const double x1 = context.FirstX(kids.front());
            const double x2 = context.FirstX(kids.back());
            context.SetXOnPage(parent, page, row, x1 + (x2 - x1) / 2);
          }
          if (moved) Repack(context, rows, r, page, static_cast<int16_t>(row - 1));
        }
      }
      first = end;
    }
  });
}

void AdjustParentCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run) {
  Trap(kCentringSource, [&] {
    LayoutContext context(tree, options);
    AdjustParentCoordinates(context, run);
  });
}

}  // namespace tavlen
