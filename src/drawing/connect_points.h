#pragma once
// Finds the connect-point mark of a placed symbol (or group) that lies
// closest to the middle of its top or bottom edge.

#include <memory>
#include <string>

#include "drawing/drawing_run.h"

namespace tavlen {

// The drawing object of the mark closest to the named point of the
// graphic's bounding box ("TopPoint", "BottomPoint", "LeftPoint",
// "RightPoint"; any other name means the sheet point (0, 0)), or null when
// the graphic carries no mark.
std::shared_ptr<HostDrawingObject> GetConnectPointObject(
    DrawingRun& run, const std::shared_ptr<HostDrawingObject>& graphic, const std::string& name);

// Fills run.aConnectPoints with every mark of the graphic: the members of a
// placed symbol and of the groups directly inside it, or the members of a
// group. False after a reported failure.
bool FindAllConnectPoints(DrawingRun& run, const std::shared_ptr<HostDrawingObject>& graphic);

// 1-based index into run.aConnectPoints of the mark closest to (x, y), 0
// when the list is empty.
int FindClosestConnectPointIndex(DrawingRun& run, double x, double y);

}  // namespace tavlen
