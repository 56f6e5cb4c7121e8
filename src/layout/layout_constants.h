#pragma once
// The fixed measures of the layout, in metres.

namespace tavlen {

// Vertical distance between two rows.
constexpr double kRowPitch = 0.0448272;
// Horizontal distance between neighbouring boxes of a row.
constexpr double kSiblingPitch = 0.0508;
// Shift of a block with an even number of boxes, and the x margin of the
// extents.
constexpr double kHalfSiblingPitch = kSiblingPitch / 2;
// Room above the highest box in the extents.
constexpr double kExtentTopMargin = 0.0257772;
// Gap between the drawing and the top and bottom edges of a fitted sheet.
constexpr double kSheetMarginY = 0.0257772;
// Gap between the drawing and the left and right edges of a fitted sheet.
constexpr double kSheetMarginX = kSiblingPitch;
// Distance of a page head's placement point below the sheet's top edge.
constexpr double kPageHeadDrop = 2 * kSheetMarginY;

// Coordinates that differ by no more than this are the same place; the
// passes compare the values read back from the Tags with it.
constexpr double kSamePlace = 1e-9;

}  // namespace tavlen
