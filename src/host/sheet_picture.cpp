#include "host/sheet_picture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "host/label_fit.h"
#include "host/sheet_renderer.h"
#include "hostif/label_limit.h"

namespace tavlen::host {

namespace {

// Space kept free between a label and its box's outline.
constexpr double kLabelPadX = 0.002;
constexpr double kLabelPadY = 0.0015;
constexpr double kLineSpacing = 1.2;

void CollectMembers(std::span<const MemberObject> members,
                    std::vector<const MemberObject*>& graphics,
                    std::vector<const MemberObject*>& texts) {
  for (const MemberObject& m : members) {
    switch (m.Element().kind) {
      case ElementKind::Graphic:
        graphics.push_back(&m);
        break;
      case ElementKind::Text:
        texts.push_back(&m);
        break;
      case ElementKind::Group:
        CollectMembers(m.Members(), graphics, texts);
        break;
    }
  }
}

QStringList LinesOf(const std::string& text) {
  // Most labels are one short line: no breaks to find, nothing to cut.
  if (text.size() <= kMaxLabelCharacters && text.find_first_of("\r\n") == std::string::npos)
    return text.empty() ? QStringList() : QStringList{QString::fromStdString(text)};
  // A line ends at a CR, an LF or a CR LF; empty lines at the end go.
  const QString all = QString::fromStdString(text);
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < all.size(); ++i) {
    const QChar c = all[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines.append(all.mid(start, i - start));
    if (c == QLatin1Char('\r') && i + 1 < all.size() && all[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  lines.append(all.mid(start));
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  // A line is measured, and wrapped, at a cost that grows with its length:
  // a text longer than any box shows is cut first (as a chart's labels are
  // when they are loaded; a drawing file's texts come here uncut).
  constexpr auto kMax = static_cast<qsizetype>(kMaxLabelCharacters);
  for (QString& line : lines) {
    if (line.size() <= kMax) continue;
    const qsizetype keep = line[kMax - 1].isHighSurrogate() ? kMax - 1 : kMax;
    line = line.left(keep) + QChar(0x2026);
  }
  return lines;
}

// The device that labels are measured on, with its resolution, which is
// asked for once a picture.
struct MeasuringDevice {
  explicit MeasuringDevice(QPaintDevice* on)
      : device(on), dpiX(on->logicalDpiX()), dpiY(on->logicalDpiY()) {}
  QPaintDevice* device;
  int dpiX, dpiY;
};

}  // namespace

// Fonts, their metrics and the advances measured with them, by the
// resolution they were measured at.
class LabelMeasures::Fonts {
 public:
  struct Entry {
    QFont font;
    QFontMetricsF metrics;
    double ascent, descent;                        // of `metrics`, asked once
    std::unordered_map<QString, double> advances;  // lines of other scripts
    std::vector<double> charAdvances;  // by code point below kSimpleLimit, -1 until measured
  };
  // Metrics depend on the device's resolution only.
  Entry& Get(const QString& family, double pointSize, bool bold, const MeasuringDevice& on) {
    const int dpiX = on.dpiX, dpiY = on.dpiY;
    // A chart's labels come in a few fonts, asked for in turn: the last
    // few found are tried before the map.
    for (Map::value_type* found : recent_) {
      if (!found) continue;
      const auto& [f, size, b, x, y] = found->first;
      if (size == pointSize && b == bold && x == dpiX && y == dpiY && f == family)
        return found->second;
    }
    auto key = std::make_tuple(family, pointSize, bold, dpiX, dpiY);
    auto it = fonts_.find(key);
    if (it == fonts_.end()) {
      QFont font(family);
      font.setPointSizeF(pointSize);
      font.setBold(bold);
      QFontMetricsF metrics(font, on.device);
      const double ascent = metrics.ascent(), descent = metrics.descent();
      it = fonts_.emplace(key, Entry{font, metrics, ascent, descent, {}, {}}).first;
    }
    recent_[nextRecent_++ % recent_.size()] = &*it;
    return it->second;
  }
  static double Advance(Entry& e, const QString& text) {
    if (double width; SimpleWidth(e, text, width)) return width;
    auto [it, added] = e.advances.try_emplace(text, 0.0);
    if (added) it->second = e.metrics.horizontalAdvance(text);
    return it->second;
  }

 private:
  // Latin letters set one glyph per character, so a line's width is the sum
  // of its characters' advances, off from the drawn width only by kerning
  // (a fraction of a point); measuring each distinct character once is far
  // cheaper than shaping 65,000 names. Other scripts are shaped as a whole.
  // Such a sum is cheaper to add up again than to look up by its text.
  static constexpr char16_t kSimpleLimit = 0x0250;
  static bool SimpleWidth(Entry& e, const QString& text, double& width) {
    width = 0;
    for (QChar c : text) {
      const char16_t u = c.unicode();
      if (u >= kSimpleLimit) return false;
      if (e.charAdvances.empty()) e.charAdvances.assign(kSimpleLimit, -1.0);
      double& advance = e.charAdvances[u];
      if (advance < 0) advance = e.metrics.horizontalAdvance(c);
      width += advance;
    }
    return true;
  }

  using Map = std::map<std::tuple<QString, double, bool, int, int>, Entry>;
  Map fonts_;
  std::array<Map::value_type*, 4> recent_{};
  size_t nextRecent_ = 0;
};

LabelMeasures::LabelMeasures() : fonts_(std::make_unique<Fonts>()) {}
LabelMeasures::~LabelMeasures() = default;
LabelMeasures::LabelMeasures(LabelMeasures&&) noexcept = default;

const QString& LabelMeasures::MeasuredFamily(const QFont& font) {
  auto [it, added] = measuredFamilies_.try_emplace({font.family(), font.pointSizeF(), font.bold()});
  if (added) it->second = QFontInfo(font).family();
  return it->second;
}

namespace {

using FontCache = LabelMeasures::Fonts;

// Numbers for the fonts and colours of the lines, in the order they first
// come, so that lines of one style can be drawn together.
class LineStyles {
 public:
  // The number of an entry's font, looked up once per picture.
  size_t FontId(const FontCache::Entry& entry) {
    auto [it, added] = entries_.try_emplace(&entry, 0);
    if (added) it->second = FontId(entry.font);
    return it->second;
  }
  size_t FontId(const QFont& font) {
    auto key = std::make_tuple(font.family(), font.pointSizeF(), font.bold());
    return fonts_.try_emplace(key, fonts_.size()).first->second;
  }
  size_t Of(size_t fontId, const QColor& colour) {
    return styles_.try_emplace({fontId, colour.rgba()}, styles_.size()).first->second;
  }
  size_t Count() const { return styles_.size(); }

 private:
  std::unordered_map<const FontCache::Entry*, size_t> entries_;
  std::map<std::tuple<QString, double, bool>, size_t> fonts_;
  std::map<std::pair<size_t, QRgb>, size_t> styles_;
};

// `line` split at the blank that makes its longer part shortest, or
// nothing when it holds no blank between words.
QStringList Wrapped(const QString& line, FontCache::Entry& f) {
  int best = -1;
  double bestWidth = 0;
  for (int i = 1; i + 1 < line.size(); ++i) {
    if (line[i] != QLatin1Char(' ')) continue;
    const double width = std::max(FontCache::Advance(f, line.left(i).trimmed()),
                                  FontCache::Advance(f, line.mid(i + 1).trimmed()));
    if (best < 0 || width < bestWidth) best = i, bestWidth = width;
  }
  if (best < 0) return {};
  return {line.left(best).trimmed(), line.mid(best + 1).trimmed()};
}

// A label line fits its box in three steps: a line too wide wraps onto a
// second line where the box has the height for it, a line still too wide
// is shrunk to at most kSmallestShrink of its size, and a line too wide
// even then is cut with "…".
void LayOutLabel(FontCache& fonts, LineStyles& styles, const MeasuringDevice& on,
                 const PageMapper& map, const MemberObject& text, const QRectF& box, PictureFor use,
                 std::vector<PlacedLine>& out, std::vector<size_t>& styleOf) {
  const SymbolElement& e = text.Element();
  double k = map.Scale();
  double size = e.fontSize * k;
  // No line of a label is drawn larger than the label's own size, so a
  // label below the size that shows on an image shows nothing there; and
  // loading fonts of such a size costs more than the rest of its layout.
  if (use == PictureFor::Pixels && size < kUnseenTextSize) return;
  QStringList lines = LinesOf(text.Text());
  if (lines.isEmpty()) return;
  double maxWidth = box.isNull() ? 1e12 : std::max(0.0, (box.width() - 2 * kLabelPadX) * k);
  double maxHeight = box.isNull() ? 1e12 : std::max(0.0, (box.height() - 2 * kLabelPadY) * k);
  double lineHeight = size * kLineSpacing;
  const double fullPointSize = size * 72.0 / on.dpiY;
  struct Shown {
    QString text;
    bool bold;
  };
  std::vector<Shown> shown;
  size_t room = static_cast<size_t>(std::max(0.0, std::floor(maxHeight / lineHeight + 1e-9)));
  for (int i = 0; i < lines.size(); ++i) {
    const bool bold = e.bold && i == 0;
    FontCache::Entry& f = fonts.Get(e.fontFamily, fullPointSize, bold, on);
    QStringList parts;
    const size_t later = static_cast<size_t>(lines.size() - i - 1);
    if (FontCache::Advance(f, lines[i]) > maxWidth && shown.size() + 2 + later <= room)
      parts = Wrapped(lines[i], f);
    if (parts.isEmpty()) parts = {lines[i]};
    for (const QString& part : parts) shown.push_back({part, bold});
  }
  const double count = static_cast<double>(shown.size());
  if (lineHeight * count > maxHeight) {
    lineHeight = maxHeight / count;
    size = lineHeight / kLineSpacing;
  }
  if (size <= 0) return;
  QPointF anchor = map.Map(text.Centre());
  double top = anchor.y() - lineHeight * count / 2;
  double pointSize = size * 72.0 / on.dpiY;
  for (size_t i = 0; i < shown.size(); ++i) {
    FontCache::Entry& f = fonts.Get(e.fontFamily, pointSize, shown[i].bold, on);
    FittedLine fitted{shown[i].text, f.font, FontCache::Advance(f, shown[i].text)};
    const bool shrunk = fitted.width > maxWidth;
    if (shrunk) fitted = FitLine(shown[i].text, f.font, maxWidth, on.device);
    if (fitted.text.isEmpty()) continue;
    styleOf.push_back(
        styles.Of(shrunk ? styles.FontId(fitted.font) : styles.FontId(f), e.textColour));
    double baseline =
        top + static_cast<double>(i) * lineHeight + (lineHeight + f.ascent - f.descent) / 2;
    const QPointF start(anchor.x() - fitted.width / 2, baseline);
    const QRectF bounds(start.x(), baseline - f.ascent, fitted.width, f.ascent + f.descent);
    out.push_back({start, fitted.text, fitted.font, e.textColour, bounds});
  }
}

}  // namespace

SheetPicture PictureOf(const EmbeddedSheet& sheet, const QRectF& area, double dpi,
                       QPaintDevice* device, LabelMeasures* measures, PictureFor use) {
  PageMapper map(area, dpi);
  SheetPicture picture;
  picture.scale = map.Scale();
  picture.size = QSizeF(area.width() * map.Scale(), area.height() * map.Scale());

  // Connectors leaving one mark share the bar of the nearest box they reach.
  // Each connector's ends are found once: the bars need them all first.
  struct Ends {
    QPointF start, finish;
    QRectF box;
    double reach;
  };
  std::vector<Ends> joined;
  std::map<std::pair<double, double>, double> nearestReach;
  for (const auto& c : sheet.Connectors()) {
    if (!c->Joined()) continue;
    Ends& e = joined.emplace_back(Ends{c->EndPoint(0), c->EndPoint(1), c->EndBox(1), 0});
    e.reach = RouteReach(e.start, e.finish, e.box);
    if (e.reach >= e.start.y()) continue;  // a box beside or above its manager
    auto [it, added] = nearestReach.try_emplace({e.start.x(), e.start.y()}, e.reach);
    if (!added) it->second = std::max(it->second, e.reach);
  }
  picture.connectors.reserve(joined.size());
  for (const Ends& e : joined) {
    const auto shared = nearestReach.find({e.start.x(), e.start.y()});
    QPolygonF route = ConnectorRoute(e.start, e.finish, e.box,
                                     shared != nearestReach.end() ? shared->second : e.reach);
    for (QPointF& p : route) p = map.Map(p);
    picture.connectors.push_back(std::move(route));
  }

  // Boxes do not overlap, so drawing one element of every symbol before the
  // next element still shows each symbol's members in their order.
  std::map<const SymbolElement*, size_t> batchOf;
  std::vector<const MemberObject*> graphics, texts;
  std::vector<std::pair<const MemberObject*, QRectF>> labels;
  for (const auto& s : sheet.Symbols()) {
    graphics.clear();
    texts.clear();
    CollectMembers(s->Members(), graphics, texts);
    for (const MemberObject* g : graphics) {
      const SymbolElement& e = g->Element();
      if (!e.fill.isValid() && !e.stroke.isValid()) continue;  // an invisible mark
      auto [it, added] = batchOf.try_emplace(&e, picture.graphics.size());
      if (added) picture.graphics.push_back({&e, map.Frame().map(e.path), {}});
      picture.graphics[it->second].origins.push_back(map.Map(g->Origin()));
    }
    for (const MemberObject* t : texts) labels.emplace_back(t, s->Bounds());
  }

  // Measures of this picture's own only when none are kept for it.
  std::optional<LabelMeasures> own;
  FontCache& fonts = (measures ? *measures : own.emplace()).FontsOf();
  LineStyles styles;
  std::vector<PlacedLine> lines;
  std::vector<size_t> style;  // of each line
  lines.reserve(2 * labels.size());
  style.reserve(2 * labels.size());
  if (!labels.empty()) {
    const MeasuringDevice on(device);
    for (const auto& [text, box] : labels)
      LayOutLabel(fonts, styles, on, map, *text, box, use, lines, style);
  }
  // Lines of one font and colour together, in the order they came: a
  // stable counting sort by style.
  std::vector<size_t> start(styles.Count() + 1, 0);
  for (size_t id : style) ++start[id + 1];
  for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  picture.lines.resize(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) picture.lines[start[style[i]]++] = std::move(lines[i]);
  return picture;
}

}  // namespace tavlen::host
