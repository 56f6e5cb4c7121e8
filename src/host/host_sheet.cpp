/*
 * Keeps a sheet's symbols, connectors and size, and turns bad calls into numbered failures. The
 * two collections store nothing themselves: they read the sheet's lists and pass creation back to
 * it, so the sheet stays the one owner of the order. Placing checks the mode and point, asks the
 * library for the file, then appends a symbol made from the shared pool. Refused arguments throw,
 * while an unusable file gives null and leaves a reason to read.
 */
#include "host/host_sheet.h"

#include <cmath>

#include "host/embedded_host.h"
#include "hostif/trap.h"

namespace tavlen::host {

namespace {
// The finite test is needed beside the other one: NaN <= 0 is false, so NaN would pass as a
// length.
void CheckLength(double metres) {
  if (!std::isfinite(metres) || metres <= 0)
    throw Failure(5, "Invalid procedure call or argument: a sheet size must be above 0");
}

}  // namespace

int32_t SheetConnectors::Count() const { return static_cast<int32_t>(sheet_->Connectors().size()); }

std::shared_ptr<HostDrawingObject> SheetConnectors::Item(int32_t) {
  throw Failure(438, "Object doesn't support this property or method: connectors are not symbols");
}

std::shared_ptr<HostConnector> SheetConnectors::AddConnector() { return sheet_->AddConnector(); }

int32_t SheetSymbols::Count() const { return static_cast<int32_t>(sheet_->Symbols().size()); }

// With three symbols, 1 to 3 are good and 0 or 4 throws. The test for below 1 comes first, so only
// positive values reach the cast to size_t.
std::shared_ptr<HostDrawingObject> SheetSymbols::Item(int32_t index) {
  const auto& symbols = sheet_->Symbols();
  if (index < 1 || static_cast<size_t>(index) > symbols.size())
    throw Failure(9, "Subscript out of range: no drawing object " + std::to_string(index));
  return symbols[static_cast<size_t>(index - 1)];
}

std::shared_ptr<HostDrawingObject> SheetSymbols::PlaceSymbol(int32_t mode, const std::string& file,
                                                             double x, double y) {
  return sheet_->Place(mode, file, x, y);
}

std::shared_ptr<HostConnector> SheetSymbols::AddConnector() {
  throw Failure(438, "Object doesn't support this property or method: symbols are not made here");
}

void EmbeddedSetup::SetSizeCode(int32_t code) {
  if (code != kSizeA4Landscape && code != kSizeCustom)
    throw Failure(5, "Invalid procedure call or argument: size code " + std::to_string(code));
  sizeCode_ = code;
}

double EmbeddedSetup::Height() const {
  return sizeCode_ == kSizeCustom ? customHeight_ : kA4ShortSide;
}

double EmbeddedSetup::Width() const {
  return sizeCode_ == kSizeCustom ? customWidth_ : kA4LongSide;
}

// Leaves the size code alone: on a new sheet SetHeight(0.5) still reads back 0.210 until the code
// is set to custom.
void EmbeddedSetup::SetHeight(double metres) {
  CheckLength(metres);
  customHeight_ = metres;
}

void EmbeddedSetup::SetWidth(double metres) {
  CheckLength(metres);
  customWidth_ = metres;
}

EmbeddedSheet::EmbeddedSheet(std::string name, std::weak_ptr<EmbeddedDocument> document,
                             std::shared_ptr<SymbolLibrary> library,
                             std::shared_ptr<SymbolPool> symbols,
                             std::shared_ptr<ConnectorPool> connectors)
    : name_(std::move(name)),
      document_(std::move(document)),
      library_(std::move(library)),
      symbolPool_(std::move(symbols)),
      connectorPool_(std::move(connectors)) {}

// Does nothing once the document is gone.
void EmbeddedSheet::Activate() {
  if (auto doc = document_.lock()) doc->SetCurrentSheet(shared_from_this());
}

std::shared_ptr<HostKindCollection> EmbeddedSheet::ObjectsOfKind(const std::string& kindId) {
  // Shares ownership of the sheet but points at its member. The sheet must itself be held by a
  // shared_ptr, or shared_from_this throws.
  if (kindId == kKindConnectors) return {shared_from_this(), &connectorCollection_};
  if (kindId == kKindSymbols) return {shared_from_this(), &symbolCollection_};
  throw Failure(5, "Invalid procedure call or argument: no objects of kind " + kindId);
}

std::shared_ptr<PlacedSymbol> EmbeddedSheet::Place(int32_t mode, const std::string& file, double x,
                                                   double y) {
  if (mode != kPlaceAtInsertionPoint)
    throw Failure(5, "Invalid procedure call or argument: placement mode " + std::to_string(mode));
  if (!std::isfinite(x) || !std::isfinite(y))
    throw Failure(5, "Invalid procedure call or argument: placement point");
  // Cleared after the argument checks, so a call that throws above leaves the earlier reason in
  // place.
  lastError_.clear();
  const std::shared_ptr<const PlacedFile>& placed = library_->ForPlacing(file, lastError_);
  if (!placed) return nullptr;
  return AddPlacedSymbol(placed, QPointF(x, y));
}

std::shared_ptr<PlacedSymbol> EmbeddedSheet::AddPlacedSymbol(
    const std::shared_ptr<const PlacedFile>& file, QPointF origin) {
  if (symbols_.empty()) symbols_.reserve(kFirstRoom);
  // The number is worked out before the push, so the third symbol is made with 3, the index Item
  // finds it under.
  symbols_.push_back(
      PlacedSymbol::Make(symbolPool_, file, origin, static_cast<int32_t>(symbols_.size() + 1)));
  return symbols_.back();
}

std::shared_ptr<EmbeddedConnector> EmbeddedSheet::AddConnector() {
  if (connectors_.empty()) connectors_.reserve(kFirstRoom);
  connectors_.push_back(ConnectorPool::Add(connectorPool_));
  return connectors_.back();
}

}  // namespace tavlen::host
