#pragma once
// Documents, their sheets and a sheet's set-up object.

#include <cstdint>
#include <memory>
#include <string>

#include "hostif/host_drawing.h"

namespace tavlen {

// A sheet's set-up object (sheet 30 get). Sizes in metres.
class HostSheetSetup {
 public:
  virtual ~HostSheetSetup() = default;
  // 9 get / put: size code.
  virtual int32_t SizeCode() const = 0;
  virtual void SetSizeCode(int32_t code) = 0;
  // 7 get / put: set-up flag.
  virtual int32_t Flag() const = 0;
  virtual void SetFlag(int32_t flag) = 0;
  // 8 get / put: height.
  virtual double Height() const = 0;
  virtual void SetHeight(double metres) = 0;
  // 10 get / put: width.
  virtual double Width() const = 0;
  virtual void SetWidth(double metres) = 0;
};

class HostSheet {
 public:
  virtual ~HostSheet() = default;
  // 1 get: name.
  virtual std::string Name() const = 0;
  // 38: makes the sheet its document's current sheet.
  virtual void Activate() = 0;
  // 3 put: sheet flag.
  virtual void SetSheetFlag(bool flag) = 0;
  // 30 get: set-up object.
  virtual std::shared_ptr<HostSheetSetup> Setup() = 0;
  // 44: kind identifier -> the collection of the objects of that kind.
  virtual std::shared_ptr<HostKindCollection> ObjectsOfKind(const std::string& kindId) = 0;
  // 32 get: drawing-object collection.
  virtual std::shared_ptr<HostDrawingObjects> DrawingObjects() = 0;
};

class HostSheets {
 public:
  virtual ~HostSheets() = default;
  // 5: name -> new sheet.
  virtual std::shared_ptr<HostSheet> Add(const std::string& name) = 0;
  // 3 get: count.
  virtual int32_t Count() const = 0;
  // 0: index (1-based) -> sheet.
  virtual std::shared_ptr<HostSheet> Item(int32_t index) = 0;
};

class HostDocument {
 public:
  virtual ~HostDocument() = default;
  // 17 get: sheet collection.
  virtual std::shared_ptr<HostSheets> Sheets() = 0;
  // 4 get: current sheet (null when the document has none).
  virtual std::shared_ptr<HostSheet> CurrentSheet() = 0;
};

}  // namespace tavlen
