#pragma once
// Draws one sheet of the embedded host with QPainter: the connectors as
// orthogonal elbows, then every symbol's graphics in member order, then the
// label texts, fitted into their boxes.

#include <QPainter>
#include <QRectF>

#include "host/host_sheet.h"

namespace tavlen::host {

// The part of the sheet's plane that a page shows, in sheet coordinates
// (metres, y up; (left, top) is (xmin, ymin)): the sheet itself, grown by a
// margin on every side where the drawing runs past the sheet's edge, so that
// nothing drawn is cut off.
QRectF PageArea(const EmbeddedSheet& sheet);
constexpr double kOverflowMargin = 0.005;

// Paints `area` of the sheet onto the painter's device at `dpi` device units
// per inch; the device's top left corner shows the area's top left corner.
// The device's resolution must be `dpi` so that fonts come out in size.
void RenderSheet(QPainter& painter, const EmbeddedSheet& sheet, const QRectF& area, double dpi);

// The elbow of a connector between two end points, in sheet coordinates:
// down from the start to the height of the bar (10 mm below the start, or
// the middle of a shorter gap), across, and on to the finish.
QPolygonF ElbowRoute(QPointF start, QPointF finish);

// The route to a box that hangs beside a spine (its connector ends on the
// middle of its left or right side, `box` being its bounds): down from the
// start to the same bar as ElbowRoute, across to the spine kSpineGap beside
// the box, down the spine and into the box's side. An end on the box's top
// or bottom takes ElbowRoute.
QPolygonF ConnectorRoute(QPointF start, QPointF finish, const QRectF& box);
constexpr double kSpineGap = 0.005;  // metres

}  // namespace tavlen::host
