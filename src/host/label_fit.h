#pragma once
// Fits one label line into a width: shrinks its font down to a floor, then
// cuts it with an ellipsis, so that a long name never spills into the
// neighbouring box.

#include <QFont>
#include <QPaintDevice>
#include <QString>

namespace tavlen::host {

// The smallest share of the font size a line is shrunk to before it is cut.
constexpr double kSmallestShrink = 0.7;

struct FittedLine {
  QString text;  // the line, cut with "…" when even the smallest font is too wide
  QFont font;    // the font to draw it in
  double width;  // its advance in device units, at most the available width
};

// `font` is the label's font for `device`; `maxWidth` in device units.
FittedLine FitLine(const QString& text, const QFont& font, double maxWidth,
                   const QPaintDevice* device);

}  // namespace tavlen::host
