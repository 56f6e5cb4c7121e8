/*
 * Places symbols on the sheet and answers for their members, connectors and distances. PlacedFile
 * works out once per symbol file where its members and labels go; Make then builds a box in one
 * block of pool memory: the symbol, its own address, its members, its label strings. Members reach
 * their symbol and definition by address arithmetic on that layout, so BlockBytesFor, the
 * constructor, Owner and Texts must agree on it. Objects handed out share the pool's ownership
 * instead of having their own, so a shared pointer to one member keeps the whole pool alive.
 */
#include "host/host_objects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "host/symbol_pool.h"
#include "hostif/trap.h"

namespace tavlen::host {

namespace {
[[noreturn]] void Unsupported(const char* what) {
  throw Failure(438, std::string("Object doesn't support this property or method: ") + what);
}

// The members as objects that keep their symbol alive: one hold on the
// symbol, shared by all of them.
std::vector<std::shared_ptr<HostDrawingObject>> AsObjects(PlacedSymbol& owner,
                                                          std::span<MemberObject> members) {
  std::vector<std::shared_ptr<HostDrawingObject>> objects;
  objects.reserve(members.size());
  const std::shared_ptr<PlacedSymbol> hold = owner.Shared();
  for (MemberObject& m : members) objects.emplace_back(hold, &m);
  return objects;
}

// Lays out the members of `elements` from place `at` on: each one's index
// among them, and its slot. A group's members get the next free places
// side by side and are laid out at once, depth first, as the labels are
// numbered, before the group's next sibling.
void LayOut(const std::vector<SymbolElement>& elements, size_t at,
            std::vector<PlacedFile::Member>& byPlace, std::vector<const std::string*>& labels) {
  // For a text A, a group of a text B and a graphic, and a text C: A, the group and C take places
  // 0, 1 and 2; the group's slot is 3, so B and the graphic take places 3 and 4; the labels run A,
  // B, C in slots 0, 1 and 2.
  int16_t index = 0;
  for (const SymbolElement& e : elements) {
    const size_t place = at++;
    int32_t slot = -1;
    if (e.kind == ElementKind::Text) {
      slot = static_cast<int32_t>(labels.size());
      labels.push_back(&e.text);
    } else if (e.kind == ElementKind::Group) {
      slot = static_cast<int32_t>(byPlace.size());
      byPlace.resize(byPlace.size() + e.members.size());
    }
    byPlace[place] = {&e, ++index, slot};
    if (e.kind == ElementKind::Group) LayOut(e.members, static_cast<size_t>(slot), byPlace, labels);
  }
}

}  // namespace

// Steps back place_ members to the first one, then over the pointer stored before it. This holds
// only for a member standing at index place_ of its symbol's array; one made or copied elsewhere
// would read unrelated memory.
PlacedSymbol& MemberObject::Owner() const {
  const char* first = reinterpret_cast<const char*>(this) - place_ * sizeof(MemberObject);
  return **reinterpret_cast<PlacedSymbol* const*>(first - sizeof(PlacedSymbol*));
}

const SymbolElement& MemberObject::Element() const {
  return *Owner().file_->byPlace[place_].element;
}

std::span<MemberObject> MemberObject::GroupMembers() const {
  const PlacedSymbol& owner = Owner();
  const SymbolElement& e = *owner.file_->byPlace[place_].element;
  // Only a group's slot_ is a place among the members: a text object's counts labels and a
  // graphic's is -1.
  if (e.kind != ElementKind::Group) return {};
  return {owner.members_ + slot_, e.members.size()};
}
std::span<const MemberObject> MemberObject::Members() const { return GroupMembers(); }
std::span<MemberObject> MemberObject::Members() { return GroupMembers(); }

std::shared_ptr<MemberObject> MemberObject::Shared() {
  return std::shared_ptr<MemberObject>(Owner().Shared(), this);
}

QPointF MemberObject::Origin() const { return Owner().Origin(); }

int32_t MemberObject::Type() const {
  switch (Element().kind) {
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
  if (Element().kind != ElementKind::Group) return {};
  return AsObjects(Owner(), Members());
}

namespace {
// Distances are measured in the symbol's own frame, after taking the
// insertion point off the reference point, so two boxes of one symbol
// measure alike up to the rounding of their sheet coordinates, as a shape
// promises, as long as the symbol itself is of a sane size (a symbol
// reaching beyond this would round by more).
constexpr double kLargestMeasuredAlike = 100;

// The edge farthest from the insertion point decides, the limit included: edges at -120 and 20
// give 120, so no shape is offered, while 100 still passes.
bool MeasuredAlike(const SymbolDefinition& symbol) {
  const QRectF& b = symbol.bounds;
  return std::max({std::fabs(b.left()), std::fabs(b.right()), std::fabs(b.top()),
                   std::fabs(b.bottom())}) <= kLargestMeasuredAlike;
}
}  // namespace

// A member is drawn from its element of the symbol's definition.
std::shared_ptr<const void> MemberObject::Shape() const {
  if (!MeasuredAlike(*Owner().Definition())) return nullptr;
  // The element belongs to the definition, so the same member of every box made with one
  // PlacedFile yields the same address.
  return std::shared_ptr<const void>(Owner().Shared(), &Element());
}

std::shared_ptr<HostDrawingObject> MemberObject::DrawingObject(size_t position) {
  const std::span<MemberObject> members = Members();
  if (position >= members.size()) throw std::out_of_range("MemberObject::DrawingObject");
  return members[position].Shared();
}

std::string MemberObject::Text() const {
  if (Element().kind != ElementKind::Text) Unsupported("Text");
  return Owner().Texts()[slot_];
}

void MemberObject::SetText(const std::string& text) {
  if (Element().kind != ElementKind::Text) Unsupported("Text");
  // Changes this box's own copy; the file's label, from which other boxes start, stays as it was.
  Owner().Texts()[slot_] = text;
}

void MemberObject::Range(double& xmin, double& ymin, double& xmax, double& ymax) const {
  const SymbolElement& e = Element();
  QRectF r = e.kind == ElementKind::Text ? QRectF(e.anchor, QSizeF()) : e.bounds;
  r.translate(Origin());
  xmin = r.left();
  ymin = r.top();
  xmax = r.right();
  ymax = r.bottom();
}

QPointF MemberObject::Centre() const {
  const SymbolElement& e = Element();
  if (e.kind == ElementKind::Text) return e.anchor + Origin();
  return e.bounds.center() + Origin();
}

std::vector<std::shared_ptr<HostAttributeSet>> MemberObject::AttributeSets() {
  const SymbolElement& e = Element();
  return {e.attributeSets.begin(), e.attributeSets.end()};
}

std::shared_ptr<HostGeometry> MemberObject::GetGeometry() {
  if (Element().kind != ElementKind::Graphic) Unsupported("GetGeometry");
  return std::make_shared<EmbeddedGeometry>(Shared());
}

PlacedFile::PlacedFile(std::shared_ptr<const SymbolDefinition> definition, std::string file)
    : symbol(std::move(definition)), path(std::move(file)) {
  // The symbol's own elements take the first places before LayOut appends the groups' members
  // behind them. `symbol` is read here because `definition` has been moved from.
  ownMembers = static_cast<uint32_t>(symbol->elements.size());
  byPlace.resize(ownMembers);
  LayOut(symbol->elements, 0, byPlace, labels);
  // A member's place and index are 16-bit numbers.
  static_assert(kMaxSymbolElements <= INT16_MAX);
  if (byPlace.size() > INT16_MAX)
    throw Failure(6, "Overflow: a symbol of " + std::to_string(byPlace.size()) + " members");
}

namespace {
// The room behind a symbol holds pointers, members and strings, all of one
// alignment, which the symbol itself also has.
constexpr size_t kAlign = alignof(MemberObject);
// With one alignment for all, the parts can follow each other without padding, and Owner and Texts
// can find them by sizes alone.
static_assert(alignof(std::string) == kAlign && alignof(PlacedSymbol*) == kAlign &&
              alignof(PlacedSymbol) == kAlign && kAlign == 8);
constexpr size_t kSymbolBytes = (sizeof(PlacedSymbol) + kAlign - 1) / kAlign * kAlign;
}  // namespace

size_t PlacedSymbol::BlockBytesFor(const PlacedFile& file) {
  return kSymbolBytes + sizeof(PlacedSymbol*) + file.AllMembers() * sizeof(MemberObject) +
         file.LabelCount() * sizeof(std::string);
}

std::shared_ptr<PlacedSymbol> PlacedSymbol::Make(const std::shared_ptr<SymbolPool>& pool,
                                                 const std::shared_ptr<const PlacedFile>& file,
                                                 QPointF origin, int32_t index) {
  const size_t bytes = BlockBytesFor(*file);
  char* at = static_cast<char*>(pool->Room(bytes));
  // The symbol keeps a plain pointer to its file, so it must refer to what the pool keeps, not to
  // the caller's `file`.
  const PlacedFile& kept = pool->Keep(file);
  auto* symbol = new (at) PlacedSymbol(*pool, kept, origin, index, at + kSymbolBytes);
  // Reached only once the constructor has returned: a label copy that throws leaves before the
  // pool is told of the bytes.
  pool->Took(bytes);
  // Shares the pool's use count: releasing this pointer drops a hold on the pool and does not
  // delete the symbol directly.
  return std::shared_ptr<PlacedSymbol>(pool, symbol);
}

std::shared_ptr<PlacedSymbol> PlacedSymbol::Make(const std::shared_ptr<const PlacedFile>& file,
                                                 QPointF origin, int32_t index) {
  return Make(std::make_shared<SymbolPool>(), file, origin, index);
}

std::shared_ptr<PlacedSymbol> PlacedSymbol::Shared() {
  return std::shared_ptr<PlacedSymbol>(pool_->shared_from_this(), this);
}

PlacedSymbol::PlacedSymbol(SymbolPool& pool, const PlacedFile& file, QPointF origin, int32_t index,
                           void* room)
    : pool_(&pool), file_(&file), origin_(origin), index_(index) {
  // Owner reads this address, and Texts below counts from members_, so both are set before
  // anything else in the room.
  new (room) PlacedSymbol*(this);
  members_ = reinterpret_cast<MemberObject*>(static_cast<char*>(room) + sizeof(PlacedSymbol*));
  std::string* texts = Texts();
  const std::vector<const std::string*>& labels = file_->labels;
  // The labels start as the texts of the file; only their copies can fail.
  size_t made = 0;
  // A constructor that throws gets no destructor call, so the labels made so far are undone here:
  // if the third copy fails, made is 2, and texts[1] and then texts[0] are destroyed.
  try {
    for (; made < labels.size(); ++made) new (texts + made) std::string(*labels[made]);
  } catch (...) {
    while (made > 0) texts[--made].~basic_string();
    throw;
  }
  // Members come after the labels because they only store three numbers, so there is nothing to
  // undo for them. The cast fits: PlacedFile keeps places below 32767.
  const std::vector<PlacedFile::Member>& byPlace = file_->byPlace;
  for (size_t place = 0; place < byPlace.size(); ++place)
    new (members_ + place)
        MemberObject(static_cast<uint16_t>(place), byPlace[place].index, byPlace[place].slot);
}

// Objects made with placement new need these explicit destructor calls. The counts come from
// file_, which must therefore outlive the symbol; the block itself is not freed here.
PlacedSymbol::~PlacedSymbol() {
  std::string* texts = Texts();
  for (size_t i = 0; i < file_->AllMembers(); ++i) members_[i].~MemberObject();
  for (size_t i = 0; i < file_->LabelCount(); ++i) texts[i].~basic_string();
}

std::vector<std::shared_ptr<HostDrawingObject>> PlacedSymbol::DrawingObjects() {
  return AsObjects(*this, Members());
}

std::shared_ptr<const void> PlacedSymbol::Shape() const {
  if (!MeasuredAlike(*Definition())) return nullptr;
  return std::shared_ptr<const void>(pool_->shared_from_this(), Definition().get());
}

std::shared_ptr<HostDrawingObject> PlacedSymbol::DrawingObject(size_t position) {
  if (position >= file_->ownMembers) throw std::out_of_range("PlacedSymbol::DrawingObject");
  return members_[position].Shared();
}

std::string PlacedSymbol::Text() const { Unsupported("Text"); }
void PlacedSymbol::SetText(const std::string&) { Unsupported("Text"); }
std::shared_ptr<HostGeometry> PlacedSymbol::GetGeometry() { Unsupported("GetGeometry"); }

QRectF PlacedSymbol::Bounds() const { return Definition()->bounds.translated(origin_); }

void PlacedSymbol::Range(double& xmin, double& ymin, double& xmax, double& ymax) const {
  QRectF r = Bounds();
  xmin = r.left();
  ymin = r.top();
  xmax = r.right();
  ymax = r.bottom();
}

// Texts inside a group are not looked at: a symbol that has only such texts gives an empty label.
std::string PlacedSymbol::Label() const {
  for (const MemberObject& m : Members())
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
  // Sheet y grows upwards, so QRectF's top() is the lower edge. For a box from (0,10) to (20,30),
  // another centre at y 5 gives (10,10) and one at y 50 gives (10,30); equal heights take the
  // upper edge.
  bool otherLower = !other.symbol || RangeOf(*other.symbol).center().y() < box.center().y();
  return QPointF(box.center().x(), otherLower ? box.top() : box.bottom());
}

QRectF EmbeddedConnector::EndBox(int end) const {
  const End& e = EndAt(end);
  return e.symbol ? RangeOf(*e.symbol) : QRectF();
}

double MemberObject::DistanceFrom(QPointF point, QPointF& nearest) const {
  const QPointF origin = Origin();
  // Measured in the symbol's own frame. Only the nearest point needs moving back, as a shift
  // leaves the distance alone: point (12,5) with origin (10,5) is measured as (2,0), and a nearest
  // point (1,0) becomes (11,5).
  double d = DistanceToGraphic(Element(), point - origin, nearest);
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
