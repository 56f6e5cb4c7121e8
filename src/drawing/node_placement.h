#pragma once
// Places the box of one node at its coordinates on the current page plus the
// builder's offsets, and writes its two label lines.

#include <cstdint>
#include <memory>
#include <string>

#include "drawing/drawing_run.h"
#include "hierarchy/node_tree.h"
#include "hostif/message_service.h"

namespace tavlen {

// The drawing-object collection of run.objSheet, which must be set: asked
// of the sheet once while it stays the sheet being drawn, as every box of
// it is placed there.
HostDrawingObjects& SheetDrawingObjects(DrawingRun& run);

// The placed symbol, or null when the host did not place the node's symbol
// file (then message 1032 names the file).
std::shared_ptr<HostDrawingObject> PlaceNode(DrawingRun& run, MessageService& messages,
                                             const Node& node, double dx, double dy, int16_t page,
                                             bool pageHead);

// As PlaceNode, with the box's insertion point at (x, y) of the sheet: a
// head drawn again on a later page of its team.
std::shared_ptr<HostDrawingObject> PlaceNodeAt(DrawingRun& run, MessageService& messages,
                                               const Node& node, double x, double y);

// Writes line 1, a carriage return and line 2 into the symbol's first text
// object, then redraws the symbol.
void InsertText(std::shared_ptr<HostDrawingObject>& symbol, const std::string& line1,
                const std::string& line2);

}  // namespace tavlen
