#include "layout/subtree_separation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "hierarchy/node_tree.h"
#include "hostif/trap.h"
#include "layout/layout_constants.h"
#include "layout/layout_context.h"

namespace tavlen {

namespace {

constexpr const char* kSource = "zutTavlen.frmWizard:SeparateOverlappingSubtrees";

// The outline of a subtree: per row, its leftmost and rightmost x. Rows are
// stored from the bottom up, so that a parent adds its own row at the back
// and two outlines share their top rows at their ends. Values are relative
// to `offset`, so that moving a whole subtree costs one addition.
struct Contour {
  struct Edges {
    double left;
    double right;
  };
  std::vector<Edges> rows;
  double offset = 0;
};

// The room of the outlines no longer needed, handed to the next ones: a
// page of thousands of boxes allocates for a few outlines, not for each.
class ContourPool {
 public:
  Contour Take() {
    if (spare_.empty()) return {};
    Contour c = std::move(spare_.back());
    spare_.pop_back();
    c.rows.clear();
    c.offset = 0;
    return c;
  }
  void Give(Contour& c) { spare_.push_back(std::move(c)); }

 private:
  std::vector<Contour> spare_;
};

// One box of a page: a node in the row where the page draws it.
struct PageBox {
  LayoutContext::Id node = 0;
  int16_t row = 0;
  uint32_t firstChild = 0;  // children are boxes firstChild .. firstChild + childCount - 1
  uint32_t childCount = 0;
  double x = 0;      // as the passes left it
  double own = 0;    // x within its own subtree once its children are placed
  double shift = 0;  // move of its subtree relative to its parent; then of the box itself
};

// What the separation of one page needs, its room kept from page to page.
struct PageWork {
  std::vector<PageBox> boxes;
  std::vector<Contour> contours;  // by box
  ContourPool pool;
};

// The boxes of page `page` as the chart builder draws them, into `boxes`:
// the heads in row 1, and below every row that hands no children on to
// other pages the children of its nodes. Parents come before their
// children; siblings are adjacent and in sibling order. Box 0 stands for
// the page itself.
void PageBoxes(const LayoutContext& context, const LayoutContext::Row& heads,
               std::vector<PageBox>& boxes) {
  const int16_t page = heads.page;
  const int16_t depth = context.depth;
  const bool rowsPerPage = context.options.NewPageAfterLevels();
  auto drawsChildren = [&](const PageBox& box) {
    return context.ChildCount(box.node) > 0 && box.row <= depth &&
           !(rowsPerPage && box.row == depth) && context.BelongsToRow(box.node, page, box.row);
  };
  auto count = [&boxes] { return static_cast<uint32_t>(boxes.size()); };
  boxes.assign(1, PageBox{});
  boxes[0].firstChild = 1;
  for (const LayoutContext::Id head : heads.nodes) {
    PageBox box;
    box.node = head;
    box.row = 1;
    boxes.push_back(box);
  }
  boxes[0].childCount = count() - 1;
  for (size_t b = 1; b < boxes.size(); ++b) {
    if (!drawsChildren(boxes[b])) continue;
    const uint32_t first = count();
    const int16_t row = static_cast<int16_t>(boxes[b].row + 1);
    for (const LayoutContext::Id child : context.Children(boxes[b].node)) {
      PageBox box;
      box.node = child;
      box.row = row;
      boxes.push_back(box);
    }
    boxes[b].firstChild = first;
    boxes[b].childCount = count() - first;
  }
  for (size_t b = 1; b < boxes.size(); ++b)
    boxes[b].x = context.XOnPage(boxes[b].node, page, boxes[b].row);
}

// Moves `next` (the outline of the next sibling's subtree) right as far as
// it must go to clear `acc` (the outline of the siblings before it) by the
// sibling pitch on every row both reach, and merges it into `acc`; what is
// left in `next` is of no more use. Returns the move. Costs the height of
// the lower of the two.
double PlaceBeside(Contour& acc, Contour& next) {
  const size_t a = acc.rows.size();
  const size_t b = next.rows.size();
  const size_t shared = std::min(a, b);
  // Row k from the top of each: a - k and b - k.
  Contour::Edges* const accRows = acc.rows.data();
  Contour::Edges* const nextRows = next.rows.data();
  double shift = 0;
  for (size_t k = 1; k <= shared; ++k) {
    const double need =
        accRows[a - k].right + acc.offset + kSiblingPitch - (nextRows[b - k].left + next.offset);
    shift = std::max(shift, need);
  }
  if (shift <= kSamePlace) shift = 0;
  next.offset += shift;
  // On the shared rows the merged outline is bounded by acc on the left and
  // by next on the right; below them by whichever reaches further down.
  if (a >= b) {
    for (size_t k = 1; k <= shared; ++k)
      accRows[a - k].right = nextRows[b - k].right + next.offset - acc.offset;
  } else {
    for (size_t k = 1; k <= shared; ++k)
      nextRows[b - k].left = accRows[a - k].left + acc.offset - next.offset;
    std::swap(acc, next);
  }
  return shift;
}

void SeparatePage(LayoutContext& context, const LayoutContext::Row& heads, PageWork& work) {
  const int16_t page = heads.page;
  std::vector<PageBox>& boxes = work.boxes;
  PageBoxes(context, heads, boxes);
  std::vector<Contour>& contours = work.contours;
  contours.clear();
  contours.resize(boxes.size());
  // Bottom-up: every child has a higher number than its parent.
  for (size_t b = boxes.size(); b-- > 0;) {
    PageBox& box = boxes[b];
    Contour outline;
    if (box.childCount > 0) {
      outline = std::move(contours[box.firstChild]);
      for (size_t c = box.firstChild + 1; c < box.firstChild + box.childCount; ++c) {
        boxes[c].shift = PlaceBeside(outline, contours[c]);
        work.pool.Give(contours[c]);
      }
    } else {
      outline = work.pool.Take();
    }
    if (b == 0) {
      work.pool.Give(outline);
      break;
    }
    box.own = box.x;
    if (box.childCount > 0) {
      const PageBox& first = boxes[box.firstChild];
      const PageBox& last = boxes[box.firstChild + box.childCount - 1];
      const double x1 = first.own + first.shift;
      const double x2 = last.own + last.shift;
      const double middle = x1 + (x2 - x1) / 2;
      if (std::abs(middle - box.x) > kSamePlace) box.own = middle;
    }
    outline.rows.push_back({box.own - outline.offset, box.own - outline.offset});
    contours[b] = std::move(outline);
  }
  // Top-down: every box's shift becomes the sum of the moves of every
  // subtree it lies in (its parent's sum first).
  for (size_t b = 0; b < boxes.size(); ++b) {
    for (size_t c = boxes[b].firstChild; c < boxes[b].firstChild + boxes[b].childCount; ++c)
      boxes[c].shift = boxes[b].shift + boxes[c].shift;
  }
  for (size_t b = 1; b < boxes.size(); ++b) {
    const double x = boxes[b].own + boxes[b].shift;
    if (x != boxes[b].x) context.SetXOnPage(boxes[b].node, page, boxes[b].row, x);
  }
}

}  // namespace

void SeparateOverlappingSubtrees(LayoutContext& context, const LayoutRun& run) {
  Trap(kSource, [&] {
    PageWork work;
    for (const LayoutContext::Row& row : context.Rows()) {
      if (row.row != 1 || row.page < 1 || row.page > run.iPageCount) continue;
      SeparatePage(context, row, work);
    }
  });
}

void SeparateOverlappingSubtrees(NodeTree& tree, const ChartOptions& options,
                                 const LayoutRun& run) {
  Trap(kSource, [&] {
    LayoutContext context(tree, options);
    SeparateOverlappingSubtrees(context, run);
  });
}

}  // namespace tavlen
