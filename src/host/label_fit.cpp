#include "host/label_fit.h"

#include <QFontMetricsF>
#include <algorithm>

namespace tavlen::host {

FittedLine FitLine(const QString& text, const QFont& font, double maxWidth,
                   const QPaintDevice* device) {
  QPaintDevice* pd = const_cast<QPaintDevice*>(device);
  QFontMetricsF metrics(font, pd);
  double width = metrics.horizontalAdvance(text);
  if (width <= maxWidth || text.isEmpty()) return {text, font, width};
  // Font sizes do not scale advances exactly (hinting), so step down from
  // the proportional size until the line fits or the floor is reached.
  QFont smaller = font;
  double floor = font.pointSizeF() * kSmallestShrink;
  double size = std::max(floor, font.pointSizeF() * maxWidth / width);
  for (;;) {
    smaller.setPointSizeF(size);
    width = QFontMetricsF(smaller, pd).horizontalAdvance(text);
    if (width <= maxWidth) return {text, smaller, width};
    if (size <= floor) break;
    size = std::max(floor, size * 0.97);
  }
  QFontMetricsF smallMetrics(smaller, pd);
  QString cut = smallMetrics.elidedText(text, Qt::ElideRight, std::max(0.0, maxWidth));
  width = smallMetrics.horizontalAdvance(cut);
  if (width > maxWidth) return {QString(), smaller, 0};
  return {cut, smaller, width};
}

}  // namespace tavlen::host
