/*
 * Grows the run's extent box over the placed nodes and derives from it the sheet size and the
 * offsets that move the drawing onto a sheet. The sizes and offsets are meaningful only once the
 * box has been widened.
 */
#include "layout/extents.h"

#include <cmath>

#include "hierarchy/node_tree.h"
#include "hierarchy/tag_record.h"
#include "hostif/trap.h"
#include "layout/layout_constants.h"

namespace tavlen {

void WidenExtents(LayoutRun& run, double x, double y) {
  if (x + kHalfSiblingPitch > run.dMaxX) run.dMaxX = x + kHalfSiblingPitch;
  if (x - kHalfSiblingPitch < run.dMinX) run.dMinX = x - kHalfSiblingPitch;
  if (y + kExtentTopMargin > run.dMaxY) run.dMaxY = y + kExtentTopMargin;
  if (y < run.dMinY) run.dMinY = y;
}

void SetGlobalMinMaxRanges(const NodeTree& tree, LayoutRun& run) {
  Trap("zutTavlen.frmWizard:SetGlobalMinMaxRanges", [&] {
    for (const Node& node : tree) {
      // A point kept beside the Tag spares reading both numbers from its text.
      if (const Node::Point* kept = node.FirstPoint())
        WidenExtents(run, kept->x, kept->y);
      else
        WidenExtents(run, GetNodeFirstX(node.Tag()), GetNodeFirstY(node.Tag()));
    }
  });
}

SheetSize SheetSizeForExtents(const LayoutRun& run) {
  return {std::abs(run.dMaxX - run.dMinX) + 2 * kSheetMarginX, run.dMaxY + 2 * kSheetMarginY};
}

DrawingOffsets CentredOffsets(const LayoutRun& run, double W, double H) {
  // With dMinX 0, dMaxX 0.2 and W 0.4 the box's centre is 0.1, so the x offset is 0.1.
  return {W / 2 - (run.dMinX + (run.dMaxX - run.dMinX) / 2),
          H / 2 - (run.dMinY + (run.dMaxY - run.dMinY) / 2)};
}

DrawingOffsets PageHeadOffsets(double hx, double hy, double W, double H) {
  return {W / 2 - hx, H - kPageHeadDrop - hy};
}

}  // namespace tavlen
