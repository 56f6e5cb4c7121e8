#pragma once
// Symbol files (".sym"): a small SVG subset. One user unit is one
// millimetre and the origin is the symbol's insertion point. SVG's y runs
// down; the symbol model runs up (metres, y up), so y is negated on reading.
//
// Every top-level element of the <svg> root becomes one member of the
// placed symbol, in file order:
//   <g>                           a group of the elements inside it
//   <text x y font-size ...>      a text object; (x, y) is the middle of its
//                                 label block, its content the default text
//   <rect> <circle> <ellipse> <line> <polyline> <polygon> <path>
//                                 graphics; data-attribute-sets="A B" names
//                                 the attribute sets a graphic carries
// A graphic carrying the set "_ConnectPoint" is a connect point. Styles come
// from the presentation attributes fill, stroke, stroke-width, font-family,
// font-size and font-weight. Other elements (title, desc, metadata, defs,
// script, image, use, ...) are passed over: nothing is run, fetched or
// referenced. Document type declarations and entities are not expanded.

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hostif/host_drawing.h"

namespace tavlen::host {

// The largest symbol file read, and the most elements and group levels.
constexpr size_t kMaxSymbolFileBytes = 1 << 20;
constexpr int kMaxSymbolElements = 10000;
constexpr int kMaxGroupDepth = 16;

class AttributeSet : public HostAttributeSet {
 public:
  explicit AttributeSet(std::string name) : name_(std::move(name)) {}
  std::string Name() const override { return name_; }

 private:
  std::string name_;
};

enum class ElementKind { Graphic, Text, Group };

struct SymbolElement {
  ElementKind kind = ElementKind::Graphic;
  // Graphic: the outline in metres, symbol frame, y up, and its flattened
  // form for measuring.
  QPainterPath path;
  QList<QPolygonF> outline;
  QRectF bounds;        // graphics and groups; (left, top) is (xmin, ymin)
  bool closed = false;  // measured as an area, not only an outline
  // The smallest and largest x and y of the flattened outline: a point
  // beyond them is not inside it.
  QPointF outlineMin, outlineMax;
  std::vector<std::shared_ptr<AttributeSet>> attributeSets;
  QColor fill;    // invalid: not filled
  QColor stroke;  // invalid: not stroked
  double strokeWidth = 0.00025;
  // Text object.
  QPointF anchor;
  std::string text;
  QString fontFamily = QStringLiteral("DejaVu Sans");
  double fontSize = 0.0035;  // metres
  bool bold = false;
  QColor textColour = Qt::black;
  // Group.
  std::vector<SymbolElement> members;

  bool IsConnectPoint() const;
};

struct SymbolDefinition {
  std::vector<SymbolElement> elements;
  QRectF bounds;
  // The text it was read from: a saved document carries it, so that it
  // opens without the symbol file.
  std::string source;
};

struct SymbolReadResult {
  std::shared_ptr<const SymbolDefinition> symbol;
  std::string error;  // what was wrong, with the line when it is known
  explicit operator bool() const { return symbol != nullptr; }
};

SymbolReadResult ParseSymbolText(std::string_view text);
// Reads at most kMaxSymbolFileBytes; a larger, missing or unreadable file
// is an error.
SymbolReadResult ReadSymbolFile(const std::string& path);

// The distance from (x, y) to the graphic, 0 inside a closed outline;
// `nearest` receives the nearest point of the outline.
double DistanceToGraphic(const SymbolElement& graphic, QPointF point, QPointF& nearest);

}  // namespace tavlen::host
