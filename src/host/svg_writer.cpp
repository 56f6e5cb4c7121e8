#include "host/svg_writer.h"

#include <QImage>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "host/sheet_picture.h"
#include "host/two_decimals.h"

namespace tavlen::host {

namespace {

constexpr double kSvgDpi = 96;

// `text` in UTF-8 with every character that XML does not allow replaced by
// U+FFFD. Broken UTF-8 has become U+FFFD already on the way into QString.
std::string XmlCharactersOnly(QString text) {
  for (QChar& c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
      c = QChar(QChar::ReplacementCharacter);
  }
  return text.toStdString();
}

// Printable ASCII, tab and the line ends: characters that XML allows as
// they are (markup among them is still escaped), with no conversion.
constexpr bool PlainXml(char16_t u) {
  return (u >= 0x20 && u < 0x7F) || u == '\t' || u == '\n' || u == '\r';
}

class SvgText {
 public:
  explicit SvgText(size_t reserve) { out_.reserve(reserve); }
  SvgText& operator<<(const char* s) {
    out_ += s;
    return *this;
  }
  SvgText& operator<<(const std::string& s) {
    out_ += s;
    return *this;
  }
  // A length with at most two decimals, without trailing zeros.
  SvgText& operator<<(double v) {
    char buf[64];
    if (!std::isfinite(v)) v = 0;
    auto [end, ec] = TwoDecimalsToChars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return *this;
    while (end > buf && end[-1] == '0') --end;
    if (end > buf && end[-1] == '.') --end;
    if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') buf[0] = '0', end = buf + 1;
    out_.append(buf, end);
    return *this;
  }
  // Text with the characters that XML reserves escaped and those that it
  // forbids (most control characters, U+FFFE, U+FFFF, broken UTF-8)
  // replaced by U+FFFD, so that every XML reader takes the file.
  SvgText& Escaped(const std::string& s) {
    const bool plain = std::all_of(s.begin(), s.end(),
                                   [](char c) { return PlainXml(static_cast<unsigned char>(c)); });
    return plain ? EscapedMarkup(s) : EscapedMarkup(XmlCharactersOnly(QString::fromStdString(s)));
  }
  SvgText& Escaped(const QString& s) {
    // Most labels are plain ASCII, whose UTF-16 units are its bytes.
    const bool plain =
        std::all_of(s.begin(), s.end(), [](QChar c) { return PlainXml(c.unicode()); });
    if (!plain) return EscapedMarkup(XmlCharactersOnly(s));
    for (QChar c : s) EscapedCharacter(static_cast<char>(c.unicode()));
    return *this;
  }
  SvgText& Paint(const char* attribute, const QColor& c) {
    out_ += ' ';
    out_ += attribute;
    out_ += "=\"";
    if (c.isValid())
      Hex(c.rgba());
    else
      out_ += "none";
    out_ += '"';
    if (c.isValid() && c.alpha() < 255) {
      out_ += ' ';
      out_ += attribute;
      *this << "-opacity=\"" << c.alphaF() << "\"";
    }
    return *this;
  }
  std::string Take() { return std::move(out_); }

 private:
  // "#rrggbb" in small letters, as QColor::name() writes it.
  void Hex(QRgb rgb) {
    constexpr char kDigits[] = "0123456789abcdef";
    char text[7] = {'#'};
    for (int i = 0, value = qRed(rgb) << 16 | qGreen(rgb) << 8 | qBlue(rgb); i < 6; ++i)
      text[6 - i] = kDigits[(value >> (4 * i)) & 0xF];
    out_.append(text, sizeof text);
  }
  SvgText& EscapedMarkup(const std::string& s) {
    for (char c : s) EscapedCharacter(c);
    return *this;
  }
  void EscapedCharacter(char c) {
    switch (c) {
      case '&':
        out_ += "&amp;";
        break;
      case '<':
        out_ += "&lt;";
        break;
      case '>':
        out_ += "&gt;";
        break;
      case '"':
        out_ += "&quot;";
        break;
      default:
        out_ += c;
    }
  }

  std::string out_;
};

void PathData(SvgText& svg, const QPainterPath& path) {
  QPointF start;
  auto closeIfBack = [&](int i) {
    // A subpath that ends where it began is closed, so its stroke joins.
    QPointF end(path.elementAt(i).x, path.elementAt(i).y);
    if (i > 0 && end == start) svg << "Z";
  };
  for (int i = 0; i < path.elementCount(); ++i) {
    QPainterPath::Element e = path.elementAt(i);
    switch (e.type) {
      case QPainterPath::MoveToElement:
        if (i > 0) closeIfBack(i - 1);
        start = QPointF(e.x, e.y);
        svg << "M" << e.x << " " << e.y;
        break;
      case QPainterPath::LineToElement:
        svg << "L" << e.x << " " << e.y;
        break;
      case QPainterPath::CurveToElement:
        svg << "C" << e.x << " " << e.y;
        break;
      case QPainterPath::CurveToDataElement:
        svg << " " << e.x << " " << e.y;
        break;
    }
  }
  if (path.elementCount() > 0) closeIfBack(path.elementCount() - 1);
}

// The label's family, the family the fonts were measured with when the
// system put another one in its place, and the generic family, so that
// other renderers pick a font of the same widths where they can.
QString FontList(const QFont& font, LabelMeasures& measures) {
  auto quoted = [](const QString& family) {
    return family.contains(QLatin1Char(' ')) ? "'" + family + "'" : family;
  };
  QString list = quoted(font.family());
  const QString& measured = measures.MeasuredFamily(font);
  if (!measured.isEmpty() && measured.compare(font.family(), Qt::CaseInsensitive) != 0)
    list += ", " + quoted(measured);
  return list + ", sans-serif";
}

}  // namespace

std::string SvgOfSheet(const EmbeddedSheet& sheet, const QRectF& area, LabelMeasures* measures) {
  // Labels are measured with the fonts at the file's resolution.
  QImage metricsDevice(1, 1, QImage::Format_ARGB32);
  metricsDevice.setDotsPerMeterX(static_cast<int>(std::lround(kSvgDpi / 0.0254)));
  metricsDevice.setDotsPerMeterY(static_cast<int>(std::lround(kSvgDpi / 0.0254)));
  double dpi = metricsDevice.dotsPerMeterY() * 0.0254;
  std::optional<LabelMeasures> own;
  LabelMeasures& measured = measures ? *measures : own.emplace();
  SheetPicture picture = PictureOf(sheet, area, dpi, &metricsDevice, &measured);
  double k = picture.scale;

  SvgText svg(4096 + 120 * (picture.connectors.size() + picture.lines.size()) +
              60 * sheet.Symbols().size() * 2);
  svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- " << kPageFileMark << " -->\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\""
      << " version=\"1.1\" width=\"" << area.width() * 1000 << "mm\" height=\""
      << area.height() * 1000 << "mm\" viewBox=\"0 0 " << picture.size.width() << " "
      << picture.size.height() << "\">\n<title>";
  svg.Escaped(sheet.Name()) << "</title>\n<defs>\n";
  for (size_t i = 0; i < picture.graphics.size(); ++i) {
    svg << "<path id=\"e" << std::to_string(i) << "\" d=\"";
    PathData(svg, picture.graphics[i].path);
    svg << "\"/>\n";
  }
  svg << "</defs>\n<rect width=\"" << picture.size.width() << "\" height=\""
      << picture.size.height() << "\" fill=\"#ffffff\"/>\n";

  svg << "<g fill=\"none\"";
  svg.Paint("stroke", kConnectorColour)
      << " stroke-width=\"" << kConnectorWidth * k << "\" stroke-linejoin=\"miter\">\n";
  for (const QPolygonF& route : picture.connectors) {
    svg << "<polyline points=\"";
    for (qsizetype i = 0; i < route.size(); ++i)
      svg << (i ? " " : "") << route[i].x() << "," << route[i].y();
    svg << "\"/>\n";
  }
  svg << "</g>\n";

  for (size_t i = 0; i < picture.graphics.size(); ++i) {
    const GraphicBatch& batch = picture.graphics[i];
    svg << "<g fill-rule=\"evenodd\"";
    svg.Paint("fill", batch.element->fill).Paint("stroke", batch.element->stroke);
    if (batch.element->stroke.isValid())
      svg << " stroke-width=\"" << batch.element->strokeWidth * k << "\"";
    svg << ">\n";
    std::string ref = "<use xlink:href=\"#e" + std::to_string(i) + "\" x=\"";
    for (QPointF o : batch.origins) svg << ref << o.x() << "\" y=\"" << o.y() << "\"/>\n";
    svg << "</g>\n";
  }

  const PlacedLine* run = nullptr;
  for (const PlacedLine& line : picture.lines) {
    if (!run || run->font != line.font || run->colour != line.colour) {
      if (run) svg << "</g>\n";
      run = &line;
      svg << "<g font-family=\"";
      svg.Escaped(FontList(line.font, measured))
          << "\" text-anchor=\"middle\" font-size=\"" << line.font.pointSizeF() * dpi / 72
          << "\" font-weight=\"" << (line.font.bold() ? "bold" : "normal") << "\"";
      svg.Paint("fill", line.colour) << ">\n";
    }
    svg << "<text x=\"" << line.baselineStart.x() + line.bounds.width() / 2 << "\" y=\""
        << line.baselineStart.y() << "\" xml:space=\"preserve\">";
    svg.Escaped(line.text) << "</text>\n";
  }
  if (run) svg << "</g>\n";
  svg << "</svg>\n";
  return svg.Take();
}

}  // namespace tavlen::host
