#pragma once
// Reads the outline data of an SVG path ("d") and of a polyline or polygon
// ("points") into a painter path, in the file's own units.

#include <QPainterPath>
#include <string>
#include <string_view>

namespace tavlen::host {

// Moves, lines (absolute and relative, with the horizontal and vertical
// forms), cubic and quadratic curves with their smooth forms, and close.
// Arcs are not supported. Returns false with `error` set on anything else.
bool ParsePathData(std::string_view d, QPainterPath& path, std::string& error);

// A list of "x,y" pairs; `close` ends the outline where it began.
bool ParsePoints(std::string_view points, bool close, QPainterPath& path, std::string& error);

}  // namespace tavlen::host
