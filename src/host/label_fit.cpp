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
  QFont smaller = font;
  double shrink = std::max(kSmallestShrink, maxWidth / width);
  smaller.setPointSizeF(font.pointSizeF() * shrink);
  QFontMetricsF smallMetrics(smaller, pd);
  width = smallMetrics.horizontalAdvance(text);
  if (width <= maxWidth) return {text, smaller, width};
  QString cut = smallMetrics.elidedText(text, Qt::ElideRight, std::max(0.0, maxWidth));
  width = smallMetrics.horizontalAdvance(cut);
  if (width > maxWidth) return {QString(), smaller, 0};
  return {cut, smaller, width};
}

}  // namespace tavlen::host
