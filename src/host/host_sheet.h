#pragma once
// A sheet of the embedded host: its name, set-up object and drawing objects.
//
// Size codes of the set-up object:
//   13  ISO A4 landscape, 0.297 m wide and 0.210 m high (a new sheet's size)
//   -2  custom: the width and height last set
// Setting the width or height keeps it for the custom size; the size code
// says which size the sheet has. Other codes are refused.
//
// The drawing-object collection holds the placed symbols only, indexed
// 1, 2, ... in placing order; the symbol collection holds the same symbols
// under the same indexes. Connectors live in their own collection, so they
// never take up a symbol index.

#include <memory>
#include <string>
#include <vector>

#include "host/connector_pool.h"
#include "host/host_objects.h"
#include "host/symbol_library.h"
#include "host/symbol_pool.h"
#include "hostif/host_document.h"

namespace tavlen::host {

constexpr int32_t kSizeA4Landscape = 13;
constexpr int32_t kSizeCustom = -2;
constexpr double kA4LongSide = 0.297;
constexpr double kA4ShortSide = 0.210;
// The only placement mode the host knows: the file's origin on the point.
constexpr int32_t kPlaceAtInsertionPoint = 4;

class EmbeddedDocument;
class EmbeddedSheet;

// A sheet's symbols, as its drawing-object collection and as its collection
// of the symbol kind. Part of its sheet: the same object every time.
class SheetSymbols : public HostDrawingObjects, public HostKindCollection {
 public:
  explicit SheetSymbols(EmbeddedSheet& sheet) : sheet_(&sheet) {}
  int32_t Count() const override;
  std::shared_ptr<HostDrawingObject> Item(int32_t index) override;
  std::shared_ptr<HostDrawingObject> PlaceSymbol(int32_t mode, const std::string& file, double x,
                                                 double y) override;
  std::shared_ptr<HostConnector> AddConnector() override;

 private:
  EmbeddedSheet* sheet_;
};

// A sheet's collection of the connector kind: it makes the sheet's
// connectors. Part of its sheet, as its symbols.
class SheetConnectors : public HostKindCollection {
 public:
  explicit SheetConnectors(EmbeddedSheet& sheet) : sheet_(&sheet) {}
  int32_t Count() const override;
  std::shared_ptr<HostDrawingObject> Item(int32_t index) override;
  std::shared_ptr<HostConnector> AddConnector() override;

 private:
  EmbeddedSheet* sheet_;
};

class EmbeddedSetup : public HostSheetSetup {
 public:
  int32_t SizeCode() const override { return sizeCode_; }
  void SetSizeCode(int32_t code) override;
  int32_t Flag() const override { return flag_; }
  void SetFlag(int32_t flag) override { flag_ = flag; }
  double Height() const override;
  void SetHeight(double metres) override;
  double Width() const override;
  void SetWidth(double metres) override;
  // The size kept for the custom size code, whichever code is set.
  double CustomWidth() const { return customWidth_; }
  double CustomHeight() const { return customHeight_; }

 private:
  int32_t sizeCode_ = kSizeA4Landscape;
  int32_t flag_ = 0;
  double customWidth_ = kA4LongSide;
  double customHeight_ = kA4ShortSide;
};

class EmbeddedSheet : public HostSheet, public std::enable_shared_from_this<EmbeddedSheet> {
 public:
  // `symbols`, `connectors`: where the sheet's symbols and connectors are
  // made, shared by the sheets of its document.
  EmbeddedSheet(std::string name, std::weak_ptr<EmbeddedDocument> document,
                std::shared_ptr<SymbolLibrary> library, std::shared_ptr<SymbolPool> symbols,
                std::shared_ptr<ConnectorPool> connectors);
  EmbeddedSheet(const EmbeddedSheet&) = delete;
  EmbeddedSheet& operator=(const EmbeddedSheet&) = delete;

  std::string Name() const override { return name_; }
  // The same, as kept for the sheet's whole life.
  const std::string& NameText() const { return name_; }
  void Activate() override;
  void SetSheetFlag(bool flag) override { sheetFlag_ = flag; }
  // Part of the sheet: whoever holds it holds the sheet.
  std::shared_ptr<HostSheetSetup> Setup() override { return {shared_from_this(), &setup_}; }
  std::shared_ptr<HostKindCollection> ObjectsOfKind(const std::string& kindId) override;
  // Asked for every placed box: part of the sheet, as the setup.
  std::shared_ptr<HostDrawingObjects> DrawingObjects() override {
    return {shared_from_this(), &symbolCollection_};
  }

  // Places a symbol file (null when it cannot be used; LastPlacementError
  // says why).
  std::shared_ptr<PlacedSymbol> Place(int32_t mode, const std::string& file, double x, double y);
  // Places a symbol already read, as drawn from its file, with its
  // insertion point at `origin` (also an opened document's symbols).
  std::shared_ptr<PlacedSymbol> AddPlacedSymbol(const std::shared_ptr<const PlacedFile>& file,
                                                QPointF origin);
  std::shared_ptr<EmbeddedConnector> AddConnector();

  bool SheetFlag() const { return sheetFlag_; }
  const EmbeddedSetup& SetupValues() const { return setup_; }
  const std::vector<std::shared_ptr<PlacedSymbol>>& Symbols() const { return symbols_; }
  const std::vector<std::shared_ptr<EmbeddedConnector>>& Connectors() const { return connectors_; }
  const std::string& LastPlacementError() const { return lastError_; }

 private:
  std::string name_;
  std::weak_ptr<EmbeddedDocument> document_;
  std::shared_ptr<SymbolLibrary> library_;
  std::shared_ptr<SymbolPool> symbolPool_;
  std::shared_ptr<ConnectorPool> connectorPool_;
  EmbeddedSetup setup_;
  bool sheetFlag_ = true;
  std::vector<std::shared_ptr<PlacedSymbol>> symbols_;
  std::vector<std::shared_ptr<EmbeddedConnector>> connectors_;
  std::string lastError_;
  SheetSymbols symbolCollection_{*this};
  SheetConnectors connectorCollection_{*this};
  // The room a sheet's symbols and connectors start with: the pages of a
  // large chart hold a handful each, and a sheet does not grow by ones.
  static constexpr size_t kFirstRoom = 8;
};

}  // namespace tavlen::host
