#pragma once
// The box that the drawing occupies on its single fitted sheet, and the
// sizing and centring of that sheet and of the pages drawn without fitting.

#include "layout/layout_run.h"

namespace tavlen {

class NodeTree;

// Widens the run's extents over every node's first-page coordinates plus
// the margins (half a sibling pitch left and right, the top margin above).
// The extents only ever grow.
void SetGlobalMinMaxRanges(const NodeTree& tree, LayoutRun& run);
// The same for one node at first-page (x, y).
void WidenExtents(LayoutRun& run, double x, double y);

struct SheetSize {
  double width = 0;
  double height = 0;
};

// The size of the fitted sheet for the extents.
SheetSize SheetSizeForExtents(const LayoutRun& run);

struct DrawingOffsets {
  double dOffsetX = 0;
  double dOffsetY = 0;
};

// Offsets that put the centre of the extent box on the centre of a sheet of
// width W and height H.
DrawingOffsets CentredOffsets(const LayoutRun& run, double W, double H);

// Offsets that put a page head at (hx, hy) in the middle of the sheet's
// width, a fixed drop below its top edge.
DrawingOffsets PageHeadOffsets(double hx, double hy, double W, double H);

}  // namespace tavlen
