/*
 * Works out which part of the plane a page shows, how connectors bend, and how a laid-out
 * SheetPicture reaches a painter. PageArea and the routes use sheet metres with y up, whereas
 * painting uses the picture's device units. RenderSheet and SheetImage first have PictureOf lay
 * out the sheet, then pass the result on to be painted. The PaintPicture variants differ only in
 * the limits, ground and fonts they pass to Paint.
 */
#include "host/sheet_renderer.h"

#include <algorithm>
#include <cmath>

#include "host/banded_image.h"
#include "host/sheet_picture.h"

namespace tavlen::host {

// Unites the symbols' bounds with the spans between joined connectors' end points, then compares
// that box with the sheet side by side. On a sheet 0.297 wide, content reaching 0.300 moves the
// right side to 0.305; content ending at 0.290 leaves it alone.
QRectF PageArea(const EmbeddedSheet& sheet) {
  const EmbeddedSetup& setup = sheet.SetupValues();
  QRectF page(0, 0, setup.Width(), setup.Height());
  QRectF content;
  auto add = [&content](const QRectF& r) { content = content.isNull() ? r : content.united(r); };
  for (const auto& s : sheet.Symbols())
    if (!s->Bounds().isNull()) add(s->Bounds());
  for (const auto& c : sheet.Connectors()) {
    if (!c->Joined()) continue;
    QPointF a = c->EndPoint(0), b = c->EndPoint(1);
    add(QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QPointF(std::max(a.x(), b.x()), std::max(a.y(), b.y()))));
  }
  if (content.isNull()) return page;
  // Each side grows only where the drawing runs past it.
  double left = content.left() < page.left() ? content.left() - kOverflowMargin : page.left();
  double bottom = content.top() < page.top() ? content.top() - kOverflowMargin : page.top();
  double right = content.right() > page.right() ? content.right() + kOverflowMargin : page.right();
  double top =
      content.bottom() > page.bottom() ? content.bottom() + kOverflowMargin : page.bottom();
  return QRectF(QPointF(left, bottom), QPointF(right, top));
}

namespace {
// The bar lies a fixed drop below the start, so that the connectors of one
// parent share it even when their children's boxes differ in height; a gap
// too short for the drop takes the bar to its middle.
double BarHeight(QPointF start, QPointF finish) {
  constexpr double kBarDrop = 0.010;  // metres
  const double gap = start.y() - finish.y();
  // From 0.100 down to 0.070 the gap is 0.030, over 0.020, so the bar lies at 0.090. Down to 0.085
  // it is only 0.015 and the bar goes halfway, to 0.0925. A finish above the start also takes the
  // middle.
  return gap > 2 * kBarDrop ? start.y() - kBarDrop : (start.y() + finish.y()) / 2;
}

QPolygonF ElbowRouteWithBar(QPointF start, QPointF finish, double reach) {
  // qFuzzyCompare scales its tolerance by the smaller value, which leaves none near zero, hence
  // the added 1. Ends in one column need no bar.
  if (qFuzzyCompare(start.x() + 1, finish.x() + 1)) return QPolygonF({start, finish});
  const double bar = BarHeight(start, QPointF(finish.x(), reach));
  return QPolygonF({start, QPointF(start.x(), bar), QPointF(finish.x(), bar), finish});
}

bool EndsOnSide(QPointF start, QPointF finish, const QRectF& box) {
  // Sheet rectangles run y up: top() is the lower edge.
  // Marks sit on the outline; the bounds also take in the marks themselves.
  constexpr double kEdge = 0.0015;
  // For a box from 0.010 to 0.030 high, the end must lie between 0.0115 and 0.0285; nearer a
  // corner it counts as top or bottom. A null box never qualifies.
  return !box.isNull() && start.y() > box.bottom() && finish.y() > box.top() + kEdge &&
         finish.y() < box.bottom() - kEdge &&
         (std::abs(finish.x() - box.left()) < kEdge || std::abs(finish.x() - box.right()) < kEdge);
}

}  // namespace

double RouteReach(QPointF start, QPointF finish, const QRectF& box) {
  return EndsOnSide(start, finish, box) ? box.bottom() : finish.y();
}

QPolygonF ConnectorRoute(QPointF start, QPointF finish, const QRectF& box) {
  return ConnectorRoute(start, finish, box, RouteReach(start, finish, box));
}

QPolygonF ConnectorRoute(QPointF start, QPointF finish, const QRectF& box, double nearestReach) {
  // Without a spine the bar still follows nearestReach, which keeps it level with the bars of the
  // other connectors from this start.
  if (!EndsOnSide(start, finish, box)) return ElbowRouteWithBar(start, finish, nearestReach);
  // The half of the box that holds the end picks the side: with the centre at 0.050 and the end at
  // 0.030, the spine runs at 0.027, outside the box.
  const double spine =
      finish.x() < box.center().x() ? finish.x() - kSpineGap : finish.x() + kSpineGap;
  if (qFuzzyCompare(start.x() + 1, spine + 1))
    return QPolygonF({start, QPointF(spine, finish.y()), finish});
  const double bar = BarHeight(start, QPointF(spine, nearestReach));
  return QPolygonF(
      {start, QPointF(start.x(), bar), QPointF(spine, bar), QPointF(spine, finish.y()), finish});
}

QPolygonF ElbowRoute(QPointF start, QPointF finish) {
  return ElbowRouteWithBar(start, finish, finish.y());
}

namespace {

// A rectangle's test of meeting another that also holds for lines, whose
// bounding rectangles have no width or height.
bool Meets(const QRectF& visible, const QRectF& r) {
  // Touching edges count as meeting, which is what lets a rectangle without width or height pass;
  // QRectF::intersects would reject it.
  return r.left() <= visible.right() && r.right() >= visible.left() &&
         r.top() <= visible.bottom() && r.bottom() >= visible.top();
}

// A null `view` or `part` sets no limit. Only `view` turns on simplified drawing; `part` keeps
// full detail but brings its own fonts.
void Paint(QPainter& painter, const SheetPicture& picture, const PictureViewport* view,
           bool background = true, const PicturePart* part = nullptr) {
  const double k = picture.scale;
  auto seen = [view, part](const QRectF& r) {
    return (!view || Meets(view->visible, r)) && (!part || Meets(part->reach, r));
  };
  painter.setRenderHint(QPainter::Antialiasing);
  if (background) painter.fillRect(QRectF(QPointF(), picture.size), Qt::white);

  QPen connectorPen(kConnectorColour, kConnectorWidth * k);
  connectorPen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(connectorPen);
  painter.setBrush(Qt::NoBrush);
  for (const QPolygonF& route : picture.connectors)
    if (seen(route.boundingRect())) painter.drawPolyline(route);

  for (const GraphicBatch& batch : picture.graphics) {
    const SymbolElement& e = *batch.element;
    const QRectF box = batch.path.boundingRect();
    // The longer side decides, so a thin outline of 30 by 1 units at zoom 0.2 is still 6 pixels
    // long and keeps its shape.
    if (view && std::max(box.width(), box.height()) * view->zoom < kSmallestDrawnOutline) {
      const QColor colour = e.fill.isValid() ? e.fill : e.stroke;
      for (QPointF origin : batch.origins)
        if (seen(box.translated(origin))) painter.fillRect(box.translated(origin), colour);
      continue;
    }
    painter.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
    painter.setPen(e.stroke.isValid() ? QPen(e.stroke, e.strokeWidth * k) : QPen(Qt::NoPen));
    for (QPointF origin : batch.origins)
      if (seen(box.translated(origin))) painter.drawPath(batch.path.translated(origin));
  }

  // Labels last, so no box hides one.
  for (size_t i = 0; i < picture.lines.size(); ++i) {
    const PlacedLine& line = picture.lines[i];
    // A glyph's ink may reach past the line's advance and font height.
    const double h = line.bounds.height();
    if (!seen(part ? line.bounds.adjusted(-h, -h, h, h) : line.bounds)) continue;
    if (view && line.bounds.height() * view->zoom < kSmallestReadableText) {
      QColor bar = line.colour;
      bar.setAlphaF(0.35f);
      painter.fillRect(
          QRectF(line.bounds.left(), line.bounds.top() + h * 0.3, line.bounds.width(), h * 0.4),
          bar);
      continue;
    }
    // fontOf is indexed by the line's place in picture.lines, so both must keep the same order;
    // at() throws if an index is out of range.
    const QFont& font = part ? part->fonts->at(part->fontOf->at(i)) : line.font;
    if (painter.font() != font) painter.setFont(font);
    if (painter.pen().color() != line.colour) painter.setPen(line.colour);
    painter.drawText(line.baselineStart, line.text);
  }
}

}  // namespace

void PaintPicture(QPainter& painter, const SheetPicture& picture) {
  Paint(painter, picture, nullptr);
}

void PaintPicture(QPainter& painter, const SheetPicture& picture, const PictureViewport& viewport) {
  Paint(painter, picture, &viewport);
}

void PaintPictureOver(QPainter& painter, const SheetPicture& picture) {
  Paint(painter, picture, nullptr, false);
}

void PaintPicturePart(QPainter& painter, const SheetPicture& picture, const PicturePart& part) {
  Paint(painter, picture, nullptr, true, &part);
}

void RenderSheet(QPainter& painter, const EmbeddedSheet& sheet, const QRectF& area, double dpi,
                 LabelMeasures* measures) {
  PaintPicture(painter, PictureOf(sheet, area, dpi, painter.device(), measures));
}

QImage SheetImage(const EmbeddedSheet& sheet, const QRectF& area, double dpi,
                  LabelMeasures* measures, unsigned threads) {
  auto pixels = [dpi](double metres) {
    // Rounded up so that a partly covered last pixel is kept: 0.210 m at 96 dpi is 793.7 and gives
    // 794.
    return std::max(1, static_cast<int>(std::ceil(metres / 0.0254 * dpi)));
  };
  QImage image(pixels(area.width()), pixels(area.height()), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  // Must be set before PictureOf measures fonts on this image. 96 dpi is 3779.53 dots per metre,
  // stored as 3780, so the picture is laid out at 96.012 dpi.
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  image.fill(Qt::white);
  // Fonts follow the image's resolution, which is whole dots per metre.
  const SheetPicture picture =
      PictureOf(sheet, area, image.dotsPerMeterY() * 0.0254, &image, measures, PictureFor::Pixels);
  PaintPictureInBands(image, picture, threads);
  return image;
}

}  // namespace tavlen::host
