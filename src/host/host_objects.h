#pragma once
// The embedded host's drawing objects: placed symbols, their members,
// connectors, and the geometry service that measures marks.

#include <QPointF>
#include <QRectF>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/symbol_file.h"
#include "hostif/host_drawing.h"

namespace tavlen::host {

class PlacedSymbol;
class SymbolPool;

// What every box placed from one symbol file shares: the symbol, the path
// it was placed from, and what each box's members and labels are made
// with, worked out once.
struct PlacedFile {
  // Lays out the members (groups' members included) and the labels of
  // `definition`, placed from `file`; a symbol of more members than a
  // member's 16-bit place can number is refused.
  PlacedFile(std::shared_ptr<const SymbolDefinition> definition, std::string file);

  // What the member at one place is made with (see MemberObject).
  struct Member {
    const SymbolElement* element;
    int16_t index;
    int32_t slot;
  };

  size_t AllMembers() const { return byPlace.size(); }
  size_t LabelCount() const { return labels.size(); }

  std::shared_ptr<const SymbolDefinition> symbol;
  std::string path;
  uint32_t ownMembers = 0;  // the symbol's own elements
  // Each member by its place: the symbol's own elements first, then each
  // group's members side by side, depth first.
  std::vector<Member> byPlace;
  // The texts that a box's labels start as, by slot: the text objects in
  // file order, a group's before its next sibling's.
  std::vector<const std::string*> labels;
};

// One member of a placed symbol (a graphic, text object or group), or a
// member of such a group: an element of the symbol file moved to the
// symbol's insertion point. Members live inside their symbol's own block
// (PlacedSymbol::Make); the objects handed out share the symbol's
// ownership, so each is the same object every time it is asked for. A box
// has several: each finds its symbol and its element by its place.
class MemberObject : public HostDrawingObject {
 public:
  // `place`: its own place among its symbol's members, all groups'
  // included; `slot`: a text object's label among its symbol's texts, a
  // group's first member among its symbol's members.
  MemberObject(uint16_t place, int16_t index, int32_t slot)
      : place_(place), index_(index), slot_(slot) {}

  int32_t Type() const override;
  int32_t Index() const override { return index_; }
  std::vector<std::shared_ptr<HostDrawingObject>> DrawingObjects() override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void UpdateGraphics() override {}
  void Range(double& xmin, double& ymin, double& xmax, double& ymax) const override;
  std::vector<std::shared_ptr<HostAttributeSet>> AttributeSets() override;
  std::shared_ptr<HostGeometry> GetGeometry() override;
  std::shared_ptr<const void> Shape() const override;
  size_t DrawingObjectCount() override { return Members().size(); }
  std::shared_ptr<HostDrawingObject> DrawingObject(size_t position) override;

  const SymbolElement& Element() const;
  QPointF Origin() const;
  // Sheet coordinates: the middle of the bounding box (a text object: its
  // anchor).
  QPointF Centre() const;
  // A group's members (none for the others).
  std::span<const MemberObject> Members() const;
  std::span<MemberObject> Members();
  // This member as an object that keeps its symbol alive.
  std::shared_ptr<MemberObject> Shared();
  // A graphic's distance from a sheet point; `nearest` in sheet coordinates.
  double DistanceFrom(QPointF point, QPointF& nearest) const;

 private:
  // The symbol it belongs to: its address stands just before the
  // symbol's first member, so a member keeps no pointer of its own.
  PlacedSymbol& Owner() const;
  // Both Members(): the members live in the symbol's block, which a const
  // member does not make const.
  std::span<MemberObject> GroupMembers() const;

  uint16_t place_;
  int16_t index_;
  int32_t slot_;
};

class PlacedSymbol : public HostDrawingObject {
 public:
  // A symbol and all its members and labels in one block of `pool`, which
  // it shares the ownership of: thousands are placed per chart.
  static std::shared_ptr<PlacedSymbol> Make(const std::shared_ptr<SymbolPool>& pool,
                                            const std::shared_ptr<const PlacedFile>& file,
                                            QPointF origin, int32_t index);
  // The same in a pool of its own.
  static std::shared_ptr<PlacedSymbol> Make(const std::shared_ptr<const PlacedFile>& file,
                                            QPointF origin, int32_t index);
  // Only Make calls it: `file` is kept by the pool, `room` is the start of
  // the block's room behind the symbol, sized for the file's members and
  // labels.
  PlacedSymbol(SymbolPool& pool, const PlacedFile& file, QPointF origin, int32_t index, void* room);
  ~PlacedSymbol() override;
  PlacedSymbol(const PlacedSymbol&) = delete;
  PlacedSymbol& operator=(const PlacedSymbol&) = delete;

  int32_t Type() const override { return kTypePlacedSymbol; }
  int32_t Index() const override { return index_; }
  std::vector<std::shared_ptr<HostDrawingObject>> DrawingObjects() override;
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void UpdateGraphics() override { ++updates_; }
  void Range(double& xmin, double& ymin, double& xmax, double& ymax) const override;
  std::vector<std::shared_ptr<HostAttributeSet>> AttributeSets() override { return {}; }
  std::shared_ptr<HostGeometry> GetGeometry() override;
  // Every box placed from one symbol file has the same shape; it is held
  // as the box's pool is.
  std::shared_ptr<const void> Shape() const override;
  size_t DrawingObjectCount() override { return file_->ownMembers; }
  std::shared_ptr<HostDrawingObject> DrawingObject(size_t position) override;

  const std::string& File() const { return file_->path; }
  QPointF Origin() const { return origin_; }
  const std::shared_ptr<const SymbolDefinition>& Definition() const { return file_->symbol; }
  // Sheet coordinates of the symbol's bounding box.
  QRectF Bounds() const;
  std::span<const MemberObject> Members() const { return {members_, file_->ownMembers}; }
  std::span<MemberObject> Members() { return {members_, file_->ownMembers}; }
  // The text of the first text object among its members, or "".
  std::string Label() const;
  int Updates() const { return updates_; }
  // This symbol, held as its pool is.
  std::shared_ptr<PlacedSymbol> Shared();
  // The bytes of its block: the symbol, then the room behind it.
  size_t BlockBytes() const { return BlockBytesFor(*file_); }
  static size_t BlockBytesFor(const PlacedFile& file);

 private:
  friend class MemberObject;  // keeps its label in Texts(), a group's members in members_

  // The labels of the text objects, in member order (only they carry one).
  std::string* Texts() const {
    return reinterpret_cast<std::string*>(members_ + file_->AllMembers());
  }

  // Thousands are placed per chart: only what differs from box to box is
  // kept here, the rest once per file, which the pool keeps (a use count
  // per box would be shared by every box of the file).
  SymbolPool* pool_;
  const PlacedFile* file_;
  QPointF origin_;
  int32_t index_;
  int updates_ = 0;
  // In the block behind the symbol: the symbol's address, its own members,
  // then each group's members side by side, then the labels. A file holds
  // at most kMaxSymbolElements elements.
  MemberObject* members_ = nullptr;
};

class EmbeddedConnector : public HostConnector {
 public:
  struct End {
    std::shared_ptr<HostDrawingObject> symbol;        // null while unattached
    std::shared_ptr<HostDrawingObject> connectPoint;  // null: the host picks the spot
    int16_t mode = 0;
  };

  void SetSetting1(double value) override { settings_[0] = value; }
  void SetSetting2(double value) override { settings_[1] = value; }
  void AttachEnd(int16_t end, std::shared_ptr<HostDrawingObject> connectPoint, int16_t mode,
                 std::shared_ptr<HostDrawingObject> symbol) override;

  double Setting(int which) const { return settings_.at(static_cast<size_t>(which - 1)); }
  const End& EndAt(int end) const { return ends_.at(static_cast<size_t>(end)); }
  bool Joined() const { return ends_[0].symbol && ends_[1].symbol; }
  // Sheet coordinates of an attached end: the middle of its connect point,
  // or, without one, the middle of the symbol's bottom edge when the other
  // end lies lower (or is not attached) and of its top edge otherwise.
  QPointF EndPoint(int end) const;
  // The bounding box of the symbol at an end (null when unattached).
  QRectF EndBox(int end) const;

 private:
  std::array<double, 2> settings_{0, 0};
  std::array<End, 2> ends_;
};

// The geometry of one graphic of a placed symbol; it keeps the symbol
// alive.
class EmbeddedGeometry : public HostGeometry {
 public:
  explicit EmbeddedGeometry(std::shared_ptr<const MemberObject> graphic)
      : graphic_(std::move(graphic)) {}
  const MemberObject& Graphic() const { return *graphic_; }

 private:
  std::shared_ptr<const MemberObject> graphic_;
};

class EmbeddedMeasurer : public HostMeasurer {
 public:
  void SetReferencePoint(double x, double y) override { reference_ = QPointF(x, y); }
  double MeasureDistance(const HostGeometry& geometry, double& nearestX, double& nearestY) override;

 private:
  QPointF reference_;
};

class EmbeddedGeometryService : public HostGeometryService {
 public:
  std::shared_ptr<HostMeasurer> Measurer() override { return std::make_shared<EmbeddedMeasurer>(); }
};

}  // namespace tavlen::host
