#include "host/sheet_renderer.h"

#include <QFontMetricsF>
#include <QTransform>
#include <algorithm>

#include "host/label_fit.h"

namespace tavlen::host {

namespace {

// Space kept free between a label and its box's outline.
constexpr double kLabelPadX = 0.002;
constexpr double kLabelPadY = 0.0015;
constexpr double kLineSpacing = 1.2;
const QColor kConnectorColour(0x44, 0x4b, 0x55);
constexpr double kConnectorWidth = 0.0004;

class Mapper {
 public:
  Mapper(const QRectF& area, double dpi) : k_(dpi / 0.0254), area_(area) {}
  double Scale() const { return k_; }
  QPointF Map(QPointF p) const {
    return {(p.x() - area_.left()) * k_, (area_.bottom() - p.y()) * k_};
  }
  // Symbol frame at `origin` to device.
  QTransform Frame(QPointF origin) const {
    QPointF o = Map(origin);
    return QTransform(k_, 0, 0, -k_, o.x(), o.y());
  }

 private:
  double k_;
  QRectF area_;
};

void CollectGraphics(const std::vector<std::shared_ptr<MemberObject>>& members,
                     std::vector<const MemberObject*>& graphics,
                     std::vector<const MemberObject*>& texts) {
  for (const auto& m : members) {
    switch (m->Element().kind) {
      case ElementKind::Graphic:
        graphics.push_back(m.get());
        break;
      case ElementKind::Text:
        texts.push_back(m.get());
        break;
      case ElementKind::Group:
        CollectGraphics(m->Members(), graphics, texts);
        break;
    }
  }
}

QStringList LinesOf(const std::string& text) {
  QString all = QString::fromStdString(text);
  all.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  all.replace(QLatin1Char('\n'), QLatin1Char('\r'));
  return all.split(QLatin1Char('\r'));
}

void DrawLabel(QPainter& painter, const Mapper& map, const MemberObject& text, const QRectF& box) {
  QStringList lines = LinesOf(text.Text());
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
  if (lines.isEmpty()) return;
  const SymbolElement& e = text.Element();
  double k = map.Scale();
  double size = e.fontSize * k;
  double maxWidth = box.isNull() ? 1e12 : std::max(0.0, (box.width() - 2 * kLabelPadX) * k);
  double maxHeight = box.isNull() ? 1e12 : std::max(0.0, (box.height() - 2 * kLabelPadY) * k);
  double lineHeight = size * kLineSpacing;
  if (lineHeight * lines.size() > maxHeight) {
    lineHeight = maxHeight / lines.size();
    size = lineHeight / kLineSpacing;
  }
  if (size <= 0) return;
  QPointF anchor = map.Map(text.Centre());
  double top = anchor.y() - lineHeight * lines.size() / 2;
  painter.setPen(e.textColour);
  for (int i = 0; i < lines.size(); ++i) {
    QFont font(e.fontFamily);
    font.setPointSizeF(size * 72.0 / painter.device()->logicalDpiY());
    font.setBold(e.bold && i == 0);
    FittedLine fitted = FitLine(lines[i], font, maxWidth, painter.device());
    if (fitted.text.isEmpty()) continue;
    QFontMetricsF metrics(fitted.font, painter.device());
    double baseline =
        top + i * lineHeight + (lineHeight + metrics.ascent() - metrics.descent()) / 2;
    painter.setFont(fitted.font);
    painter.drawText(QPointF(anchor.x() - fitted.width / 2, baseline), fitted.text);
  }
}

}  // namespace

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

QPolygonF ElbowRoute(QPointF start, QPointF finish) {
  if (qFuzzyCompare(start.x() + 1, finish.x() + 1)) return QPolygonF({start, finish});
  double middle = (start.y() + finish.y()) / 2;
  return QPolygonF({start, QPointF(start.x(), middle), QPointF(finish.x(), middle), finish});
}

void RenderSheet(QPainter& painter, const EmbeddedSheet& sheet, const QRectF& area, double dpi) {
  Mapper map(area, dpi);
  double k = map.Scale();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(QRectF(0, 0, area.width() * k, area.height() * k), Qt::white);

  QPen connectorPen(kConnectorColour, kConnectorWidth * k);
  connectorPen.setJoinStyle(Qt::MiterJoin);
  painter.setPen(connectorPen);
  painter.setBrush(Qt::NoBrush);
  for (const auto& c : sheet.Connectors()) {
    if (!c->Joined()) continue;
    QPolygonF route = ElbowRoute(c->EndPoint(0), c->EndPoint(1));
    for (QPointF& p : route) p = map.Map(p);
    painter.drawPolyline(route);
  }

  std::vector<const MemberObject*> graphics, texts;
  for (const auto& s : sheet.Symbols()) {
    graphics.clear();
    texts.clear();
    CollectGraphics(s->Members(), graphics, texts);
    for (const MemberObject* g : graphics) {
      const SymbolElement& e = g->Element();
      if (!e.fill.isValid() && !e.stroke.isValid()) continue;
      painter.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
      painter.setPen(e.stroke.isValid() ? QPen(e.stroke, e.strokeWidth * k) : QPen(Qt::NoPen));
      painter.drawPath(map.Frame(g->Origin()).map(e.path));
    }
  }
  for (const auto& s : sheet.Symbols()) {
    graphics.clear();
    texts.clear();
    CollectGraphics(s->Members(), graphics, texts);
    for (const MemberObject* t : texts) DrawLabel(painter, map, *t, s->Bounds());
  }
}

}  // namespace tavlen::host
