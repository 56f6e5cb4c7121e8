/*
 * Paints each toolbar picture in code with QPainter on a transparent 32 by 32 pixmap and wraps it
 * in a QIcon. The cases use fixed pixel coordinates; the two zoom pictures share one helper and
 * differ in the sign it gets. Nothing is cached, so each call paints anew.
 */
#include "host/window/tool_icons.h"

#include <QPainter>
#include <QPixmap>

namespace tavlen::host {

namespace {
const QColor kInk(0x3b, 0x4a, 0x5e);
const QColor kGlass(0xdc, 0xe8, 0xf5);

// A magnifying glass on a 32-pixel grid, with `sign` inside its lens.
void Magnifier(QPainter& p, const QString& sign) {
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
  // The handle goes first: its inner end lies about 8.5 pixels from the lens centre, inside the
  // radius of 9, so the filled lens drawn next covers it.
  p.drawLine(QPointF(19, 19), QPointF(28, 28));
  p.setPen(QPen(kInk, 2.4));
  p.setBrush(kGlass);
  p.drawEllipse(QPointF(13, 13), 9, 9);
  p.setPen(QPen(kInk, 2.4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9, 13), QPointF(17, 13));
  // The level bar is already drawn for both signs; a plus only adds the upright, and any other
  // string leaves a minus.
  if (sign == QLatin1String("+")) p.drawLine(QPointF(13, 9), QPointF(13, 17));
}
}  // namespace

QIcon DrawnIcon(ToolIcon icon) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  switch (icon) {
    case ToolIcon::Export:
      // A page with an arrow leaving it.
      p.setPen(QPen(kInk, 2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(4, 4, 17, 24));
      p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawLine(QPointF(12, 16), QPointF(28, 16));
      p.drawPolyline(QPolygonF({QPointF(23, 11), QPointF(28, 16), QPointF(23, 21)}));
      break;
    case ToolIcon::ZoomIn:
      Magnifier(p, QStringLiteral("+"));
      break;
    case ToolIcon::ZoomOut:
      Magnifier(p, QStringLiteral("-"));
      break;
    case ToolIcon::FitToWindow:
      // A page with arrows to its corners.
      p.setPen(QPen(kInk, 2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(7, 9, 18, 14));
      p.setPen(QPen(kInk, 2.2, Qt::SolidLine, Qt::RoundCap));
      for (QPointF corner : {QPointF(3, 4), QPointF(29, 4), QPointF(3, 28), QPointF(29, 28)}) {
        // Points towards the middle from each corner: (29, 4) gives (-5, 5), so the shaft ends at
        // (24, 9) and the barbs at (24, 4) and (29, 9).
        const QPointF inward((corner.x() < 16 ? 5 : -5), (corner.y() < 16 ? 5 : -5));
        p.drawLine(corner, corner + inward);
        p.drawLine(corner, corner + QPointF(inward.x(), 0));
        p.drawLine(corner, corner + QPointF(0, inward.y()));
      }
      break;
    case ToolIcon::ActualSize: {
      p.setPen(QPen(kInk, 2));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(3, 6, 26, 20));
      QFont font = p.font();
      font.setPixelSize(13);
      font.setBold(true);
      p.setFont(font);
      p.drawText(QRectF(3, 6, 26, 20), Qt::AlignCenter, QStringLiteral("1:1"));
      break;
    }
  }
  return QIcon(pixmap);
}

}  // namespace tavlen::host
