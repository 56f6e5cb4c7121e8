#pragma once
// What a page of a sheet shows, worked out once in device units for the
// painter and the SVG writer alike: connector routes, the symbols' graphics
// batched by the element they come from (elements of one symbol file share
// their style), and every label line fitted into its box.

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "host/host_sheet.h"

namespace tavlen::host {

// Sheet coordinates (metres, y up) of `area` to device units at `dpi`, the
// device's top left corner showing the area's top left corner.
class PageMapper {
 public:
  PageMapper(const QRectF& area, double dpi) : k_(dpi / 0.0254), area_(area) {}
  double Scale() const { return k_; }
  QPointF Map(QPointF p) const {
    return {(p.x() - area_.left()) * k_, (area_.bottom() - p.y()) * k_};
  }
  // A symbol's own frame (metres, y up) to device units around its origin.
  QTransform Frame() const { return QTransform(k_, 0, 0, -k_, 0, 0); }

 private:
  double k_;
  QRectF area_;
};

struct GraphicBatch {
  const SymbolElement* element;
  QPainterPath path;             // the element's outline in device units, origin at 0
  std::vector<QPointF> origins;  // device point of every symbol showing it
};

struct PlacedLine {
  QPointF baselineStart;  // device units
  QString text;
  QFont font;
  QColor colour;
  QRectF bounds;  // device units: the line's advance by its font's full height
};

struct SheetPicture {
  double scale = 0;  // device units per metre
  QSizeF size;       // device units
  std::vector<QPolygonF> connectors;
  std::vector<GraphicBatch> graphics;  // visible graphics only, in drawing order
  std::vector<PlacedLine> lines;       // grouped by font and colour
};

// Fonts and the advances measured with them, kept from one picture to the
// next: a chart of thousands of pages loads each font and measures each
// character once, not once a page. One thread's: it is not shared.
class LabelMeasures {
 public:
  class Fonts;
  LabelMeasures();
  ~LabelMeasures();
  LabelMeasures(LabelMeasures&&) noexcept;
  Fonts& FontsOf() { return *fonts_; }
  // The family that the system measures and draws `font` with (QFontInfo),
  // asked once per font: it may stand in for the family that was asked for.
  const QString& MeasuredFamily(const QFont& font);

 private:
  std::unique_ptr<Fonts> fonts_;
  std::map<std::tuple<QString, double, bool>, QString> measuredFamilies_;
};

// What a picture is drawn on. Pixels: a raster image, whose device units
// are its pixels; labels too small to cover any pixel are left out (see
// kUnseenTextSize). Any: every label is laid out, however small.
enum class PictureFor { Any, Pixels };

// Below this font size in pixels a label draws nothing on an image: Qt
// rounds a font's pixel size to a whole pixel (sizes under 0.495 to 0),
// and a font of size 0 has no ascent, no advance and no ink. A little
// under the rounding's edge, to stay clear of it.
constexpr double kUnseenTextSize = 0.45;

// `device` supplies the font metrics; its resolution must be `dpi`.
// `measures` (may be null) keeps what was measured for later pictures.
SheetPicture PictureOf(const EmbeddedSheet& sheet, const QRectF& area, double dpi,
                       QPaintDevice* device, LabelMeasures* measures = nullptr,
                       PictureFor use = PictureFor::Any);

const QColor kConnectorColour(0x44, 0x4b, 0x55);
constexpr double kConnectorWidth = 0.0004;  // metres

}  // namespace tavlen::host
