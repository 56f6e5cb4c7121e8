#include "host/host_objects.h"

#include "hostif/trap.h"

namespace tavlen::host {

namespace {
[[noreturn]] void Unsupported(const char* what) {
  throw Failure(438, std::string("Object doesn't support this property or method: ") + what);
}

std::vector<std::shared_ptr<HostDrawingObject>> AsObjects(
    const std::vector<std::shared_ptr<MemberObject>>& members) {
  return {members.begin(), members.end()};
}

std::vector<std::shared_ptr<MemberObject>> MakeMembers(
    const std::shared_ptr<const SymbolDefinition>& symbol,
    const std::vector<SymbolElement>& elements, QPointF origin) {
  std::vector<std::shared_ptr<MemberObject>> members;
  members.reserve(elements.size());
  int32_t index = 0;
  for (const SymbolElement& e : elements)
    members.push_back(std::make_shared<MemberObject>(symbol, e, origin, ++index));
  return members;
}
}  // namespace

MemberObject::MemberObject(std::shared_ptr<const SymbolDefinition> symbol,
                           const SymbolElement& element, QPointF origin, int32_t index)
    : symbol_(std::move(symbol)),
      element_(element),
      origin_(origin),
      index_(index),
      text_(element.text) {
  if (element.kind == ElementKind::Group) members_ = MakeMembers(symbol_, element.members, origin);
}

int32_t MemberObject::Type() const {
  switch (element_.kind) {
    case ElementKind::Text:
      return kTypeTextObject;
    case ElementKind::Group:
      return kTypeGroup;
    case ElementKind::Graphic:
      break;
  }
  return kTypeMarkCarrier;
}

std::vector<std::shared_ptr<HostDrawingObject>> MemberObject::DrawingObjects() {
  return AsObjects(members_);
}

std::string MemberObject::Text() const {
  if (element_.kind != ElementKind::Text) Unsupported("Text");
  return text_;
}

void MemberObject::SetText(const std::string& text) {
  if (element_.kind != ElementKind::Text) Unsupported("Text");
  text_ = text;
}

void MemberObject::Range(double& xmin, double& ymin, double& xmax, double& ymax) const {
  QRectF r =
      element_.kind == ElementKind::Text ? QRectF(element_.anchor, QSizeF()) : element_.bounds;
  r.translate(origin_);
  xmin = r.left();
  ymin = r.top();
  xmax = r.right();
  ymax = r.bottom();
}

QPointF MemberObject::Centre() const {
  if (element_.kind == ElementKind::Text) return element_.anchor + origin_;
  return element_.bounds.center() + origin_;
}

std::vector<std::shared_ptr<HostAttributeSet>> MemberObject::AttributeSets() {
  return {element_.attributeSets.begin(), element_.attributeSets.end()};
}

std::shared_ptr<HostGeometry> MemberObject::GetGeometry() {
  if (element_.kind != ElementKind::Graphic) Unsupported("GetGeometry");
  return std::make_shared<EmbeddedGeometry>(symbol_, element_, origin_);
}

PlacedSymbol::PlacedSymbol(std::shared_ptr<const SymbolDefinition> symbol, std::string file,
                           QPointF origin, int32_t index)
    : symbol_(std::move(symbol)), file_(std::move(file)), origin_(origin), index_(index) {
  members_ = MakeMembers(symbol_, symbol_->elements, origin_);
}

std::vector<std::shared_ptr<HostDrawingObject>> PlacedSymbol::DrawingObjects() {
  return AsObjects(members_);
}

std::string PlacedSymbol::Text() const { Unsupported("Text"); }
void PlacedSymbol::SetText(const std::string&) { Unsupported("Text"); }
std::shared_ptr<HostGeometry> PlacedSymbol::GetGeometry() { Unsupported("GetGeometry"); }

QRectF PlacedSymbol::Bounds() const { return symbol_->bounds.translated(origin_); }

void PlacedSymbol::Range(double& xmin, double& ymin, double& xmax, double& ymax) const {
  QRectF r = Bounds();
  xmin = r.left();
  ymin = r.top();
  xmax = r.right();
  ymax = r.bottom();
}

std::string PlacedSymbol::Label() const {
  for (const auto& m : members_)
    if (m->Element().kind == ElementKind::Text) return m->Text();
  return {};
}

void EmbeddedConnector::AttachEnd(int16_t end, std::shared_ptr<HostDrawingObject> connectPoint,
                                  int16_t mode, std::shared_ptr<HostDrawingObject> symbol) {
  if (end != 0 && end != 1) throw Failure(5, "Invalid procedure call or argument: connector end");
  if (!symbol) throw Failure(91, "Object variable not set: connector end without a symbol");
  ends_[static_cast<size_t>(end)] = End{std::move(symbol), std::move(connectPoint), mode};
}

namespace {
QRectF RangeOf(const HostDrawingObject& o) {
  double x0, y0, x1, y1;
  o.Range(x0, y0, x1, y1);
  return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}
}  // namespace

QPointF EmbeddedConnector::EndPoint(int end) const {
  const End& e = EndAt(end);
  if (!e.symbol) return {};
  if (e.connectPoint) return RangeOf(*e.connectPoint).center();
  QRectF box = RangeOf(*e.symbol);
  const End& other = EndAt(1 - end);
  bool otherLower = !other.symbol || RangeOf(*other.symbol).center().y() < box.center().y();
  return QPointF(box.center().x(), otherLower ? box.top() : box.bottom());
}

QRectF EmbeddedConnector::EndBox(int end) const {
  const End& e = EndAt(end);
  return e.symbol ? RangeOf(*e.symbol) : QRectF();
}

double EmbeddedGeometry::DistanceFrom(QPointF point, QPointF& nearest) const {
  double d = DistanceToGraphic(graphic_, point - origin_, nearest);
  nearest += origin_;
  return d;
}

double EmbeddedMeasurer::MeasureDistance(const HostGeometry& geometry, double& nearestX,
                                         double& nearestY) {
  auto* g = dynamic_cast<const EmbeddedGeometry*>(&geometry);
  if (!g) throw Failure(13, "Type mismatch: a geometry of another host");
  QPointF nearest;
  double d = g->DistanceFrom(reference_, nearest);
  nearestX = nearest.x();
  nearestY = nearest.y();
  return d;
}

}  // namespace tavlen::host
