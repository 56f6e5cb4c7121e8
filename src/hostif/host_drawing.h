#pragma once
// Drawing objects of a sheet: placed symbols and their members (groups, text
// objects, graphics that carry attribute sets), connectors, and the
// collections that hold them. Lengths in metres from the sheet's lower left
// corner, y up.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostif/host_geometry.h"

namespace tavlen {

// Kind codes that a drawing object's "Type" returns.
constexpr int32_t kTypePlacedSymbol = -694205729;
constexpr int32_t kTypeTextObject = 2004510816;
constexpr int32_t kTypeGroup = 1906059870;
constexpr int32_t kTypeMarkCarrier = -1728529392;

// Kind identifiers of a sheet's collections of objects of one kind.
constexpr const char* kKindConnectors = "{D1E93B31-1A68-11d1-A222-080036C1C902}";
constexpr const char* kKindSymbols = "{D69F42DF-7717-11D1-9790-08003655F302}";

// The name of the attribute set that makes a graphic a connect point.
constexpr const char* kConnectPointSet = "_ConnectPoint";

class HostAttributeSet {
 public:
  virtual ~HostAttributeSet() = default;
  // 2 get: the set's name.
  virtual std::string Name() const = 0;
};

class HostDrawingObject {
 public:
  virtual ~HostDrawingObject() = default;
  // "Type": the 32-bit kind code.
  virtual int32_t Type() const = 0;
  // "Index": the object's index in the collection that holds it.
  virtual int32_t Index() const = 0;
  // "DrawingObjects": the members, in order (empty for simple objects).
  virtual std::vector<std::shared_ptr<HostDrawingObject>> DrawingObjects() = 0;
  // "Text" get: the label of a text object.
  virtual std::string Text() const = 0;
  // "Text" put.
  virtual void SetText(const std::string& text) = 0;
  // "UpdateGraphics": redraws the object.
  virtual void UpdateGraphics() = 0;
  // "Range": the bounding box, four doubles by reference.
  virtual void Range(double& xmin, double& ymin, double& xmax, double& ymax) const = 0;
  // "AttributeSets": the attribute sets the object carries, in order.
  virtual std::vector<std::shared_ptr<HostAttributeSet>> AttributeSets() = 0;
  // "GetGeometry": the object's geometry for measuring.
  virtual std::shared_ptr<HostGeometry> GetGeometry() = 0;

  // Quicker answers a host may give; the defaults work on every host.
  //
  // What the object is drawn from, when the host knows: two objects with
  // the same non-null shape have the same members and attribute sets, and
  // the same geometry at the same places relative to their Range. A
  // distance measured from a point placed alike on each differs from the
  // exact one by at most 1e-12 times (1 + the largest magnitude among the
  // object's Range coordinates).
  virtual std::shared_ptr<const void> Shape() const { return nullptr; }
  // The number of DrawingObjects(), and the member at 0-based `position`,
  // without listing them.
  virtual size_t DrawingObjectCount() { return DrawingObjects().size(); }
  virtual std::shared_ptr<HostDrawingObject> DrawingObject(size_t position) {
    return DrawingObjects().at(position);
  }
};

class HostConnector {
 public:
  virtual ~HostConnector() = default;
  // 1 put: first setting.
  virtual void SetSetting1(double value) = 0;
  // 2 put: second setting.
  virtual void SetSetting2(double value) = 0;
  // 21: attaches end `end` (0 start, 1 finish) to `connectPoint` of
  // `symbol`; `mode` 1. A null connect point leaves the choice of the spot
  // on the symbol to the host.
  virtual void AttachEnd(int16_t end, std::shared_ptr<HostDrawingObject> connectPoint, int16_t mode,
                         std::shared_ptr<HostDrawingObject> symbol) = 0;
};

// A sheet's collection of the objects of one kind (sheet operation 44).
class HostKindCollection {
 public:
  virtual ~HostKindCollection() = default;
  // "Count".
  virtual int32_t Count() const = 0;
  // 0: index -> object (symbols).
  virtual std::shared_ptr<HostDrawingObject> Item(int32_t index) = 0;
  // 5: makes a new connector (connectors).
  virtual std::shared_ptr<HostConnector> AddConnector() = 0;
};

// A sheet's drawing-object collection (sheet 32 get).
class HostDrawingObjects {
 public:
  virtual ~HostDrawingObjects() = default;
  // "Count".
  virtual int32_t Count() const = 0;
  // 0: index -> object.
  virtual std::shared_ptr<HostDrawingObject> Item(int32_t index) = 0;
  // 1610678281: places the symbol file at (x, y) with placement `mode`
  // (4) -> the placed symbol, or null when the host did not place it.
  virtual std::shared_ptr<HostDrawingObject> PlaceSymbol(int32_t mode, const std::string& file,
                                                         double x, double y) = 0;
};

}  // namespace tavlen
