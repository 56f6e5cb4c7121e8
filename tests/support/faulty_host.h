#pragma once
// A host that fails on cue. It wraps any host application (the embedded
// host in the tests) and passes every call through, except the ones that
// `HostFaults` names: the n-th placement places nothing or fails, the n-th
// connector end cannot be attached, the n-th new sheet cannot be added. A
// hook after each placement lets a test change the world mid-build (delete
// a symbol file). The objects the real host makes are handed out as they
// are, so what was drawn before the fault can be read back from it.

#include <functional>
#include <memory>
#include <string>

#include "hostif/host_application.h"
#include "hostif/trap.h"

namespace tavlen::test {

struct HostFaults {
  int emptyPlacement = 0;   // this placement (1-based) places nothing; 0: none
  int failedPlacement = 0;  // this placement fails with an error of the host
  int failedAttach = 0;     // this connector end cannot be attached
  int failedSheet = 0;      // this new sheet cannot be added
  std::function<void(int placements)> afterPlacement;
  // What was asked so far.
  int placements = 0, attaches = 0, sheets = 0;
};

namespace faulty {

// What every wrapper holds: the real object it passes calls to, and the
// faults shared by all wrappers of one application.
template <class Interface>
class Wrapper : public Interface {
 public:
  Wrapper(std::shared_ptr<Interface> real, std::shared_ptr<HostFaults> faults)
      : real_(std::move(real)), faults_(std::move(faults)) {}

 protected:
  std::shared_ptr<Interface> real_;
  std::shared_ptr<HostFaults> faults_;
};

class Connector : public Wrapper<HostConnector> {
 public:
  using Wrapper::Wrapper;
  void SetSetting1(double value) override { real_->SetSetting1(value); }
  void SetSetting2(double value) override { real_->SetSetting2(value); }
  void AttachEnd(int16_t end, std::shared_ptr<HostDrawingObject> point, int16_t mode,
                 std::shared_ptr<HostDrawingObject> symbol) override {
    if (++faults_->attaches == faults_->failedAttach)
      throw Failure(-2147467259, "the connector cannot be glued to the shape");
    real_->AttachEnd(end, std::move(point), mode, std::move(symbol));
  }
};

class Kind : public Wrapper<HostKindCollection> {
 public:
  using Wrapper::Wrapper;
  int32_t Count() const override { return real_->Count(); }
  std::shared_ptr<HostDrawingObject> Item(int32_t index) override { return real_->Item(index); }
  std::shared_ptr<HostConnector> AddConnector() override {
    return std::make_shared<Connector>(real_->AddConnector(), faults_);
  }
};

class DrawingObjects : public Wrapper<HostDrawingObjects> {
 public:
  using Wrapper::Wrapper;
  int32_t Count() const override { return real_->Count(); }
  std::shared_ptr<HostDrawingObject> Item(int32_t index) override { return real_->Item(index); }
  std::shared_ptr<HostDrawingObject> PlaceSymbol(int32_t mode, const std::string& file, double x,
                                                 double y) override {
    const int n = ++faults_->placements;
    if (n == faults_->failedPlacement) throw Failure(-2147024882, "the host ran out of memory");
    std::shared_ptr<HostDrawingObject> placed =
        n == faults_->emptyPlacement ? nullptr : real_->PlaceSymbol(mode, file, x, y);
    if (faults_->afterPlacement) faults_->afterPlacement(n);
    return placed;
  }
};

class Sheet : public Wrapper<HostSheet> {
 public:
  using Wrapper::Wrapper;
  std::string Name() const override { return real_->Name(); }
  void Activate() override { real_->Activate(); }
  void SetSheetFlag(bool flag) override { real_->SetSheetFlag(flag); }
  std::shared_ptr<HostSheetSetup> Setup() override { return real_->Setup(); }
  std::shared_ptr<HostKindCollection> ObjectsOfKind(const std::string& kindId) override {
    return std::make_shared<Kind>(real_->ObjectsOfKind(kindId), faults_);
  }
  std::shared_ptr<HostDrawingObjects> DrawingObjects() override {
    return std::make_shared<faulty::DrawingObjects>(real_->DrawingObjects(), faults_);
  }
};

inline std::shared_ptr<HostSheet> Wrap(std::shared_ptr<HostSheet> real,
                                       const std::shared_ptr<HostFaults>& faults) {
  return real ? std::make_shared<Sheet>(std::move(real), faults) : nullptr;
}

class Sheets : public Wrapper<HostSheets> {
 public:
  using Wrapper::Wrapper;
  std::shared_ptr<HostSheet> Add(const std::string& name) override {
    if (++faults_->sheets == faults_->failedSheet)
      throw Failure(-2147024809, "the document cannot take another sheet");
    return Wrap(real_->Add(name), faults_);
  }
  int32_t Count() const override { return real_->Count(); }
  std::shared_ptr<HostSheet> Item(int32_t index) override {
    return Wrap(real_->Item(index), faults_);
  }
};

class Document : public Wrapper<HostDocument> {
 public:
  using Wrapper::Wrapper;
  std::shared_ptr<HostSheets> Sheets() override {
    return std::make_shared<faulty::Sheets>(real_->Sheets(), faults_);
  }
  std::shared_ptr<HostSheet> CurrentSheet() override {
    return Wrap(real_->CurrentSheet(), faults_);
  }
};

}  // namespace faulty

class FaultyApplication : public faulty::Wrapper<HostApplication> {
 public:
  using Wrapper::Wrapper;
  void SetCancelled(bool cancelled) override { real_->SetCancelled(cancelled); }
  std::shared_ptr<HostMenuCollection> Menus() override { return real_->Menus(); }
  std::shared_ptr<HostDocument> ActiveDocument() override {
    auto real = real_->ActiveDocument();
    return real ? std::make_shared<faulty::Document>(std::move(real), faults_) : nullptr;
  }
  std::shared_ptr<HostView> View() override { return real_->View(); }
  std::shared_ptr<HostGeometryService> GeometryService() override {
    return real_->GeometryService();
  }
};

}  // namespace tavlen::test
