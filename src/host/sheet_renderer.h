#pragma once
// Draws one sheet of the embedded host with QPainter: the connectors as
// orthogonal elbows, then every symbol's graphics in member order, then the
// label texts, fitted into their boxes.

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <vector>

#include "host/host_sheet.h"
#include "host/sheet_picture.h"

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
// `measures` (may be null) keeps the label measures for the next sheet.
void RenderSheet(QPainter& painter, const EmbeddedSheet& sheet, const QRectF& area, double dpi,
                 LabelMeasures* measures = nullptr);

// `area` of the sheet as a white image at about `dpi` dots per inch (the
// image's resolution is whole dots per metre, and the fonts follow it); a
// null image when one that large cannot be made. Painted on up to
// `threads` threads, this one included.
QImage SheetImage(const EmbeddedSheet& sheet, const QRectF& area, double dpi,
                  LabelMeasures* measures = nullptr, unsigned threads = 1);

// What a window shows of a sheet's picture: the part in sight (picture
// units) and how many screen pixels one picture unit covers.
struct PictureViewport {
  QRectF visible;
  double zoom = 1;
};

// Paints a picture worked out by PictureOf, at full detail.
void PaintPicture(QPainter& painter, const SheetPicture& picture);
// Paints a picture at full detail over what the device shows already, with
// no white ground: the layers of one page drawn apart.
void PaintPictureOver(QPainter& painter, const SheetPicture& picture);
// What one of several painters of a picture draws: what meets `reach`
// (device units; each item by its bounds, so the reach must leave room for
// pens and the edges' smoothing), every line in fonts[fontOf[line]] instead
// of its own font. Fonts belong to the thread that uses them: a painter on
// another thread than the one that made the picture needs its own copies.
struct PicturePart {
  QRectF reach;
  const std::vector<QFont>* fonts;
  const std::vector<size_t>* fontOf;
};
// Paints the part of a picture at full detail, white ground included.
void PaintPicturePart(QPainter& painter, const SheetPicture& picture, const PicturePart& part);
// Paints only what meets the viewport, so that a window showing a corner of
// a large chart draws that corner alone; what is too small to read at the
// zoom is drawn simplified (label lines as bars, tiny outlines as filled
// rectangles), which keeps a whole chart of thousands of boxes quick.
void PaintPicture(QPainter& painter, const SheetPicture& picture, const PictureViewport& viewport);
// Below these sizes on screen (pixels) a label line becomes a bar and a
// graphic its bounding rectangle.
constexpr double kSmallestReadableText = 3;
constexpr double kSmallestDrawnOutline = 4;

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
// The same route with its bar placed for the nearest box that a connector
// from the same start reaches (`nearestReach`: the highest RouteReach of
// them), so that all connectors of one manager share one bar, those to a
// stack and those to a row alike.
QPolygonF ConnectorRoute(QPointF start, QPointF finish, const QRectF& box, double nearestReach);
// How far down a connector's route goes before it turns off to its box:
// the box's top for a box beside a spine, else the finish.
double RouteReach(QPointF start, QPointF finish, const QRectF& box);
// The gap the chart's compact teams leave between a spine and its boxes.
constexpr double kSpineGap = 0.003;  // metres

}  // namespace tavlen::host
