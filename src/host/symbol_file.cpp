/*
 * Turns an SVG symbol file into a SymbolDefinition in metres with y up, and measures how far a
 * point lies from one of its graphics. ReadSymbolFile loads the bytes and passes them to
 * ParseSymbolText, which has pugixml build the tree and a Reader walk it. Anything the Reader
 * rejects is thrown as a ParseError from whatever depth and ends up as the result's error text.
 * DistanceToGraphic later relies on the flattened outline, its limits and the closed flag that the
 * Reader stored with each graphic.
 */
#include "host/symbol_file.h"

#include <QTransform>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <pugixml.hpp>

#include "host/path_data.h"

namespace tavlen::host {

// The mark comes from the names listed in the element's data-attribute-sets; the comparison is
// exact, case included.
bool SymbolElement::IsConnectPoint() const {
  for (const auto& set : attributeSets)
    if (set->Name() == kConnectPointSet) return true;
  return false;
}

namespace {

// Millimetres, y down (the file) to metres, y up (the model).
const QTransform kFileToModel(0.001, 0, 0, -0.001, 0, 0);

// Carries a failure out of the recursive walk to ParseSymbolText. `offset` counts bytes into the
// parsed text and is negative when pugixml does not know the place.
struct ParseError {
  std::string text;
  ptrdiff_t offset;
};

// Serves one text: the element count runs on through all groups and is not reset. It holds only a
// view, so the text must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  std::string LineOf(ptrdiff_t offset) const {
    // With no known place the message simply goes without a line number.
    if (offset < 0) return {};
    size_t end = std::min(static_cast<size_t>(offset), text_.size());
    return "line " + std::to_string(std::count(text_.begin(), text_.begin() + end, '\n') + 1) +
           ": ";
  }

  void Elements(pugi::xml_node parent, std::vector<SymbolElement>& out, int depth) {
    for (pugi::xml_node n : parent.children()) {
      if (n.type() != pugi::node_element) continue;
      std::string_view name = n.name();
      bool drawn = name == "g" || name == "text" || IsShape(name);
      // Coordinates are taken as written, so an ignored transform would put the element in the
      // wrong place; the file is refused instead.
      if (drawn && n.attribute("transform")) Fail(n, "transforms are not supported");
      if (name == "g") {
        // The root's children are at depth 0, so kMaxGroupDepth levels of groups pass and the next
        // one fails. This also bounds the recursion.
        if (depth >= kMaxGroupDepth) Fail(n, "groups nest too deep");
        SymbolElement group;
        group.kind = ElementKind::Group;
        Elements(n, group.members, depth + 1);
        for (const auto& m : group.members)
          if (m.kind != ElementKind::Text) group.bounds = Unite(group.bounds, m.bounds);
        out.push_back(std::move(group));
      } else if (name == "text") {
        out.push_back(Text(n));
      } else if (IsShape(name)) {
        out.push_back(Graphic(n, name));
      } else {
        // Its children are not visited either, so shapes inside a defs element are ignored and not
        // counted.
        continue;  // not drawn: title, desc, metadata, script, image, ...
      }
      // A group counts as well as its members, so a group of three shapes adds four.
      if (++count_ > kMaxSymbolElements) Fail(n, "too many elements");
    }
  }

  [[noreturn]] void Fail(pugi::xml_node n, const std::string& what) {
    throw ParseError{"<" + std::string(n.name()) + "> " + what, n.offset_debug()};
  }

 private:
  static bool IsShape(std::string_view name) {
    static constexpr std::string_view kShapes[] = {"rect",     "circle",  "ellipse", "line",
                                                   "polyline", "polygon", "path"};
    return std::find(std::begin(kShapes), std::end(kShapes), name) != std::end(kShapes);
  }

  static QRectF Unite(const QRectF& a, const QRectF& b) {
    if (a.isNull()) return b;
    if (b.isNull()) return a;
    return a.united(b);
  }

  // The fallback stands in for a missing attribute only; a malformed one fails. "12.5mm" and "
  // 12.5 " both give 12.5, but "12 mm" fails because the space before the unit stays, and so does
  // "5px". from_chars also accepts "inf" and "nan", hence the test for finite values.
  double Number(pugi::xml_node n, const char* attribute, double fallback, bool required = false) {
    pugi::xml_attribute a = n.attribute(attribute);
    if (!a) {
      if (required) Fail(n, std::string("needs ") + attribute);
      return fallback;
    }
    std::string_view v = a.value();
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    if (v.size() > 2 && v.substr(v.size() - 2) == "mm") v.remove_suffix(2);
    double value = 0;
    auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), value);
    if (v.empty() || ec != std::errc() || ptr != v.data() + v.size() || !std::isfinite(value) ||
        std::fabs(value) > 1e6)
      Fail(n, std::string("has a bad ") + attribute + " \"" + a.value() + "\"");
    return value;
  }

  // An invalid QColor means "not painted" and is what "none" yields, so a colour that cannot be
  // parsed must fail here or it would pass for "none".
  QColor Colour(pugi::xml_node n, const char* attribute, QColor fallback) {
    pugi::xml_attribute a = n.attribute(attribute);
    if (!a) return fallback;
    std::string_view v = a.value();
    if (v == "none" || v == "transparent") return QColor();
    QColor c = QColor::fromString(v);
    if (!c.isValid()) Fail(n, std::string("has a bad ") + attribute + " \"" + a.value() + "\"");
    return c;
  }

  static void NoteOutlineLimits(SymbolElement& g) {
    // Starting from infinities, an outline without points keeps its low above its high, and
    // WithinLimits then rejects every point.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    QPointF low(kInf, kInf), high(-kInf, -kInf);
    for (const QPolygonF& poly : g.outline) {
      for (const QPointF& pt : poly) {
        low = QPointF(std::min(low.x(), pt.x()), std::min(low.y(), pt.y()));
        high = QPointF(std::max(high.x(), pt.x()), std::max(high.y(), pt.y()));
      }
    }
    g.outlineMin = low;
    g.outlineMax = high;
  }

  SymbolElement Graphic(pugi::xml_node n, std::string_view name) {
    QPainterPath p;
    std::string error;
    bool closed = true;
    if (name == "rect") {
      double x = Number(n, "x", 0), y = Number(n, "y", 0);
      double w = Number(n, "width", 0, true), h = Number(n, "height", 0, true);
      // Has to come before the radii are clamped: std::clamp needs its lower bound to be no
      // greater than its upper.
      if (w < 0 || h < 0) Fail(n, "has a negative size");
      // -1 stands for a radius not given, which then copies the other. On a 10 by 3 rectangle, rx
      // 2 alone makes ry 2 as well, cut to 1.5; with neither given both clamp to 0 and the corners
      // stay square.
      double rx = Number(n, "rx", -1), ry = Number(n, "ry", -1);
      if (rx < 0) rx = ry;
      if (ry < 0) ry = rx;
      rx = std::clamp(rx, 0.0, w / 2);
      ry = std::clamp(ry, 0.0, h / 2);
      if (rx > 0 && ry > 0)
        p.addRoundedRect(QRectF(x, y, w, h), rx, ry);
      else
        p.addRect(QRectF(x, y, w, h));
    } else if (name == "circle" || name == "ellipse") {
      double cx = Number(n, "cx", 0), cy = Number(n, "cy", 0);
      double rx = name == "circle" ? Number(n, "r", 0, true) : Number(n, "rx", 0, true);
      double ry = name == "circle" ? rx : Number(n, "ry", 0, true);
      if (rx < 0 || ry < 0) Fail(n, "has a negative radius");
      p.addEllipse(QPointF(cx, cy), rx, ry);
    } else if (name == "line") {
      p.moveTo(Number(n, "x1", 0), Number(n, "y1", 0));
      p.lineTo(Number(n, "x2", 0), Number(n, "y2", 0));
      closed = false;
    } else if (name == "polyline" || name == "polygon") {
      closed = name == "polygon";
      if (!ParsePoints(n.attribute("points").value(), closed, p, error)) Fail(n, error);
    } else {
      std::string_view d = n.attribute("d").value();
      if (!ParsePathData(d, p, error)) Fail(n, error);
      // A single closing command anywhere makes the whole element count as closed.
      closed = d.find_first_of("zZ") != std::string_view::npos;
    }
    SymbolElement g;
    g.kind = ElementKind::Graphic;
    // Up to here the path is in the file's units: (10, 20) mm becomes (0.010, -0.020) m.
    g.path = kFileToModel.map(p);
    // Curves are flattened to within 5 micrometres (Qt flattens to half a
    // unit, far too coarse in metres).
    constexpr double kFine = 1e5;
    g.outline = g.path.toSubpathPolygons(QTransform::fromScale(kFine, kFine));
    // The polygons come back in the enlarged frame and must return to metres before their limits
    // are noted.
    for (QPolygonF& poly : g.outline)
      for (QPointF& pt : poly) pt /= kFine;
    NoteOutlineLimits(g);
    g.bounds = g.path.boundingRect();
    g.closed = closed;
    // A line has no inside, so its fill attribute is not even read; other shapes default to black,
    // as in SVG.
    g.fill = name == "line" ? QColor() : Colour(n, "fill", Qt::black);
    g.stroke = Colour(n, "stroke", QColor());
    g.strokeWidth = Number(n, "stroke-width", 0.25) * 0.001;
    std::string_view sets = n.attribute("data-attribute-sets").value();
    size_t i = 0;
    while (i < sets.size()) {
      size_t j = sets.find_first_of(" \t\r\n,", i);
      if (j == std::string_view::npos) j = sets.size();
      // Neighbouring separators, as in "a, b", leave empty pieces, which are skipped.
      if (j > i)
        g.attributeSets.push_back(
            std::make_shared<AttributeSet>(std::string(sets.substr(i, j - i))));
      i = j + 1;
    }
    return g;
  }

  SymbolElement Text(pugi::xml_node n) {
    SymbolElement t;
    t.kind = ElementKind::Text;
    t.anchor = kFileToModel.map(QPointF(Number(n, "x", 0), Number(n, "y", 0)));
    t.fontSize = Number(n, "font-size", 3.5) * 0.001;
    if (t.fontSize <= 0) Fail(n, "has a font size of 0 or less");
    if (pugi::xml_attribute f = n.attribute("font-family"))
      t.fontFamily = QString::fromUtf8(f.value());
    std::string_view weight = n.attribute("font-weight").value();
    // Weights are compared as text, so a value such as "650" is not bold.
    t.bold = weight == "bold" || weight == "bolder" || weight == "600" || weight == "700" ||
             weight == "800" || weight == "900";
    t.textColour = Colour(n, "fill", Qt::black);
    // pugixml gives the first text directly inside the element; words within a nested tspan are
    // not picked up.
    t.text = n.text().get();
    return t;
  }

  std::string_view text_;
  int count_ = 0;
};

}  // namespace

// The result carries either a symbol or an error. The symbol is handed over only at the very end,
// so a failure halfway drops the elements read so far.
SymbolReadResult ParseSymbolText(std::string_view text) {
  SymbolReadResult result;
  Reader reader(text);
  pugi::xml_document doc;
  pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    result.error = reader.LineOf(parsed.offset) + parsed.description();
    return result;
  }
  pugi::xml_node root = doc.document_element();
  if (std::strcmp(root.name(), "svg") != 0) {
    result.error = "the root element is not <svg>";
    return result;
  }
  auto symbol = std::make_shared<SymbolDefinition>();
  try {
    reader.Elements(root, symbol->elements, 0);
  } catch (const ParseError& e) {
    result.error = reader.LineOf(e.offset) + e.text;
    return result;
  }
  // Top-level elements are enough, since a group's bounds already take in its members. Texts have
  // no measured bounds and add nothing.
  for (const auto& e : symbol->elements) {
    if (e.kind == ElementKind::Text || e.bounds.isNull()) continue;
    symbol->bounds = symbol->bounds.isNull() ? e.bounds : symbol->bounds.united(e.bounds);
  }
  symbol->source = text;
  result.symbol = std::move(symbol);
  return result;
}

SymbolReadResult ReadSymbolFile(const std::string& path) {
  SymbolReadResult result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = "cannot be opened";
    return result;
  }
  // A piece at a time: symbol files are a few kilobytes, and a buffer of the
  // largest size allowed would be a megabyte to clear for every file.
  std::string text;
  char piece[16384];
  do {
    in.read(piece, sizeof piece);
    // The last read usually falls short and sets the fail state, yet its bytes count, so they are
    // appended before the loop tests the stream. A file of 20000 bytes comes as 16384 and then
    // 3616.
    text.append(piece, static_cast<size_t>(in.gcount()));
  } while (in && text.size() <= kMaxSymbolFileBytes);
  // Reaching the end sets eof and fail but not bad, so this catches real read errors only.
  if (in.bad()) {
    result.error = "cannot be read";
    return result;
  }
  if (text.size() > kMaxSymbolFileBytes) {
    result.error = "is larger than " + std::to_string(kMaxSymbolFileBytes) + " bytes";
    return result;
  }
  return ParseSymbolText(text);
}

namespace {
// The square of the distance from p to the segment a-b.
double SegmentDistance2(QPointF p, QPointF a, QPointF b, QPointF& nearest) {
  QPointF ab = b - a;
  double len2 = QPointF::dotProduct(ab, ab);
  // Clamping keeps the nearest point on the segment: for a (0,0), b (4,0) and p (6,3), t is 1.5,
  // cut to 1, which gives (4,0) and a square of 13. A segment without length uses a.
  double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  nearest = a + t * ab;
  QPointF d = p - nearest;
  return QPointF::dotProduct(d, d);
}

// Even-odd test over the flattened outline (exact at any scale, unlike a
// test with fixed tolerances).
bool Inside(const QList<QPolygonF>& outline, QPointF p) {
  bool inside = false;
  for (const QPolygonF& poly : outline) {
    // Pairing the first point with the last closes each polygon. Comparing with > on both ends
    // counts a shared corner once and skips level edges, so the division never meets a zero.
    for (qsizetype i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
      const QPointF& a = poly[i];
      const QPointF& b = poly[j];
      if ((a.y() > p.y()) != (b.y() > p.y()) &&
          p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y()) + a.x())
        inside = !inside;
    }
  }
  return inside;
}

// Whether `p` lies within the outline's limits, widened by far more than
// the rounding of any crossing the even-odd test computes.
bool WithinLimits(const SymbolElement& graphic, QPointF p) {
  constexpr double kSlack = 1e-9;
  return p.x() >= graphic.outlineMin.x() - kSlack && p.x() <= graphic.outlineMax.x() + kSlack &&
         p.y() >= graphic.outlineMin.y() - kSlack && p.y() <= graphic.outlineMax.y() + kSlack;
}
}  // namespace

double DistanceToGraphic(const SymbolElement& graphic, QPointF point, QPointF& nearest) {
  // Inside a closed outline the answer is 0 whatever its segments say, so
  // that is asked first (a connect point is mostly measured from within).
  if (graphic.closed && WithinLimits(graphic, point) && Inside(graphic.outline, point)) {
    nearest = point;
    return 0;
  }
  // The nearest segment is the first whose distance is below all before it.
  // A square no smaller than the best one's cannot give a smaller root, so
  // the root is taken only for the few that can.
  double best = std::numeric_limits<double>::infinity();
  double best2 = best;
  nearest = point;
  auto consider = [&](QPointF a, QPointF b) {
    QPointF n;
    const double d2 = SegmentDistance2(point, a, b, n);
    // On a tie the earlier segment stays.
    if (d2 >= best2) return;
    const double d = std::sqrt(d2);
    // Two different squares can round to the same root, so the root is compared too.
    if (d < best) best = d, best2 = d2, nearest = n;
  };
  for (const QPolygonF& poly : graphic.outline) {
    for (qsizetype i = 0; i + 1 < poly.size(); ++i) consider(poly[i], poly[i + 1]);
    // A lone point forms no segment and is measured as one without length.
    if (poly.size() == 1) consider(poly[0], poly[0]);
  }
  // Still infinite means that the outline had no points: the answer is 0, with `nearest` left at
  // the point itself.
  return std::isfinite(best) ? best : 0;
}

}  // namespace tavlen::host
