#include "host/host_objects.h"

#include <algorithm>
#include <cmath>

#include "hostif/trap.h"

namespace tavlen::host {

namespace {
[[noreturn]] void Unsupported(const char* what) {
  throw Failure(438, std::string("Object doesn't support this property or method: ") + what);
}

// Members in one block: reserved in full first, so that no member moves
// once made (the objects handed out point into it).
std::vector<MemberObject> MakeMembers(PlacedSymbol& owner,
                                      const std::vector<SymbolElement>& elements) {
  std::vector<MemberObject> members;
  members.reserve(elements.size());
  int32_t index = 0;
  for (const SymbolElement& e : elements) members.emplace_back(owner, e, ++index);
  return members;
}

// The members as objects that keep their symbol alive: one hold on the
// symbol, shared by all of them.
std::vector<std::shared_ptr<HostDrawingObject>> AsObjects(PlacedSymbol& owner,
                                                          std::vector<MemberObject>& members) {
  std::vector<std::shared_ptr<HostDrawingObject>> objects;
  objects.reserve(members.size());
  const std::shared_ptr<PlacedSymbol> hold = owner.shared_from_this();
  for (MemberObject& m : members) objects.emplace_back(hold, &m);
  return objects;
}
}  // namespace

MemberObject::MemberObject(PlacedSymbol& owner, const SymbolElement& element, int32_t index)
    : owner_(&owner), element_(&element), index_(index) {
  if (element.kind == ElementKind::Text) {
    textSlot_ = static_cast<int32_t>(owner.texts_.size());
    owner.texts_.push_back(element.text);
  }
  if (element.kind == ElementKind::Group)
    members_ = std::make_unique<std::vector<MemberObject>>(MakeMembers(owner, element.members));
}

namespace {
// What the members of a member that is no group are.
std::vector<MemberObject>& NoMembers() {
  static std::vector<MemberObject> none;
  return none;
}
}  // namespace

const std::vector<MemberObject>& MemberObject::Members() const {
  return members_ ? *members_ : NoMembers();
}
std::vector<MemberObject>& MemberObject::Members() { return members_ ? *members_ : NoMembers(); }

std::shared_ptr<MemberObject> MemberObject::Shared() {
  return std::shared_ptr<MemberObject>(owner_->shared_from_this(), this);
}

QPointF MemberObject::Origin() const { return owner_->Origin(); }

int32_t MemberObject::Type() const {
  switch (element_->kind) {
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
  if (!members_) return {};
  return AsObjects(*owner_, *members_);
}

namespace {
// Distances are measured in the symbol's own frame, after taking the
// insertion point off the reference point, so two boxes of one symbol
// measure alike up to the rounding of their sheet coordinates, as a shape
// promises, as long as the symbol itself is of a sane size (a symbol
// reaching beyond this would round by more).
constexpr double kLargestMeasuredAlike = 100;

bool MeasuredAlike(const SymbolDefinition& symbol) {
  const QRectF& b = symbol.bounds;
  return std::max({std::fabs(b.left()), std::fabs(b.right()), std::fabs(b.top()),
                   std::fabs(b.bottom())}) <= kLargestMeasuredAlike;
}
}  // namespace

// A member is drawn from its element of the symbol's definition.
std::shared_ptr<const void> MemberObject::Shape() const {
  if (!MeasuredAlike(*owner_->Definition())) return nullptr;
  return std::shared_ptr<const void>(owner_->Definition(), element_);
}

std::shared_ptr<HostDrawingObject> MemberObject::DrawingObject(size_t position) {
  return Members().at(position).Shared();
}

std::string MemberObject::Text() const {
  if (element_->kind != ElementKind::Text) Unsupported("Text");
  return owner_->texts_[static_cast<size_t>(textSlot_)];
}

void MemberObject::SetText(const std::string& text) {
  if (element_->kind != ElementKind::Text) Unsupported("Text");
  owner_->texts_[static_cast<size_t>(textSlot_)] = text;
}

void MemberObject::Range(double& xmin, double& ymin, double& xmax, double& ymax) const {
  QRectF r =
      element_->kind == ElementKind::Text ? QRectF(element_->anchor, QSizeF()) : element_->bounds;
  r.translate(Origin());
  xmin = r.left();
  ymin = r.top();
  xmax = r.right();
  ymax = r.bottom();
}

QPointF MemberObject::Centre() const {
  if (element_->kind == ElementKind::Text) return element_->anchor + Origin();
  return element_->bounds.center() + Origin();
}

std::vector<std::shared_ptr<HostAttributeSet>> MemberObject::AttributeSets() {
  return {element_->attributeSets.begin(), element_->attributeSets.end()};
}

std::shared_ptr<HostGeometry> MemberObject::GetGeometry() {
  if (element_->kind != ElementKind::Graphic) Unsupported("GetGeometry");
  return std::make_shared<EmbeddedGeometry>(Shared());
}

PlacedSymbol::PlacedSymbol(std::shared_ptr<const SymbolDefinition> symbol,
                           std::shared_ptr<const std::string> file, QPointF origin, int32_t index)
    : symbol_(std::move(symbol)), file_(std::move(file)), origin_(origin), index_(index) {
  members_ = MakeMembers(*this, symbol_->elements);
  texts_.shrink_to_fit();
}

std::vector<std::shared_ptr<HostDrawingObject>> PlacedSymbol::DrawingObjects() {
  return AsObjects(*this, members_);
}

std::shared_ptr<const void> PlacedSymbol::Shape() const {
  return MeasuredAlike(*symbol_) ? symbol_ : nullptr;
}

std::shared_ptr<HostDrawingObject> PlacedSymbol::DrawingObject(size_t position) {
  return members_.at(position).Shared();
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
  for (const MemberObject& m : members_)
    if (m.Element().kind == ElementKind::Text) return m.Text();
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

double MemberObject::DistanceFrom(QPointF point, QPointF& nearest) const {
  const QPointF origin = Origin();
  double d = DistanceToGraphic(*element_, point - origin, nearest);
  nearest += origin;
  return d;
}

double EmbeddedMeasurer::MeasureDistance(const HostGeometry& geometry, double& nearestX,
                                         double& nearestY) {
  auto* g = dynamic_cast<const EmbeddedGeometry*>(&geometry);
  if (!g) throw Failure(13, "Type mismatch: a geometry of another host");
  QPointF nearest;
  double d = g->Graphic().DistanceFrom(reference_, nearest);
  nearestX = nearest.x();
  nearestY = nearest.y();
  return d;
}

}  // namespace tavlen::host
