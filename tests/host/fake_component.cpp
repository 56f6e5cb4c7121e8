// A component library for the loader's tests. Its class identifiers
// {FA4E000m-0000-4000-8000-000000000000} choose how its add-in object
// behaves: m = 0 behaves, 1 makes DllGetClassObject refuse, 2, 3 and 4 make
// InitializeApplication, Install or UIInitialize fail. Every object answers
// the interface {FA4E1000-0000-4000-8000-000000000000}. Built a second time
// with FAKE_WITHOUT_ENTRY_POINTS, it is a shared library that is no
// component library.

#include <atomic>
#include <new>

#include "hostif/addin_protocol.h"

namespace {

using namespace tavlen;

// Hands a loader a class factory and, through it, an add-in whose success or failure is fixed by
// the class identifier asked for. DllGetClassObject turns the identifier into a mode, FakeFactory
// passes it on to each FakeAddIn, and the add-in compares it in the calls that may fail. Both
// kinds of object count themselves in `alive`, which DllCanUnloadNow reads, so a reference that is
// never released shows as kFalse.
constexpr Guid kInterface = {0xFA4E1000, 0, 0x4000, {0x80, 0, 0, 0, 0, 0, 0, 0}};
// The order is the numbering of the class identifiers: kFailInstall is 3, the m of {FA4E0003-...}.
// DllGetClassObject refuses what lies above kFailUIInitialize, so a mode added after it needs that
// bound moved.
enum Mode : uint32_t { kGood, kRefuseFactory, kFailInitialize, kFailInstall, kFailUIInitialize };

std::atomic<int> alive{0};

// Counting and interface look-up of the fake's objects: the base interface
// and `iid`.
template <class Interface, const Guid& iid>
class Counted : public Interface {
 public:
  Counted() { ++alive; }
  virtual ~Counted() { --alive; }
  Status QueryInterface(const Guid& wanted, void** object) noexcept override {
    *object = nullptr;
    if (wanted != kIidUnknown && wanted != iid) return kNoInterface;
    *object = static_cast<Interface*>(this);
    // The caller gets a reference of its own to release; a refused identifier leaves the count
    // alone and `*object` null.
    AddRef();
    return kOk;
  }
  uint32_t AddRef() noexcept override { return ++references_; }
  uint32_t Release() noexcept override {
    const uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  // Starts at 0, so a creator calls AddRef before anything that may call Release. Unlike `alive`
  // it is not atomic: calls on one object from several threads need ordering from outside.
  uint32_t references_ = 0;
};

class FakeAddIn final : public Counted<HostAddIn, kInterface> {
 public:
  explicit FakeAddIn(uint32_t mode) : mode_(mode) {}
  Status InitializeApplication(std::shared_ptr<HostApplication>&) noexcept override {
    return mode_ == kFailInitialize ? kFail : kOk;
  }
  Status GetName(std::string& v) noexcept override {
    v = "Fake " + std::to_string(mode_);
    return kOk;
  }
  Status SetName(std::string&) noexcept override { return kOk; }
  Status GetDescription(std::string& v) noexcept override {
    v = "A fake add-in";
    return kOk;
  }
  Status SetDescription(std::string&) noexcept override { return kOk; }
  Status GetIsInstalled(bool& v) noexcept override {
    v = true;
    return kOk;
  }
  Status SetIsInstalled(bool&) noexcept override { return kOk; }
  Status UnInstall(std::shared_ptr<HostContext>&,
                   std::shared_ptr<HostDocument>&) noexcept override {
    return kOk;
  }
  Status UIInitialize(std::shared_ptr<HostContext>&,
                      std::shared_ptr<HostDocument>&) noexcept override {
    return mode_ == kFailUIInitialize ? kFail : kOk;
  }
  Status UIUnInitialize(std::shared_ptr<HostContext>&, std::shared_ptr<HostDocument>&,
                        bool&) noexcept override {
    return kOk;
  }
  Status Install(std::shared_ptr<HostContext>&, std::shared_ptr<HostDocument>&) noexcept override {
    return mode_ == kFailInstall ? kFail : kOk;
  }

 private:
  uint32_t mode_;
};

class FakeFactory final : public Counted<ClassFactory, kIidClassFactory> {
 public:
  explicit FakeFactory(uint32_t mode) : mode_(mode) {}
  Status CreateInstance(Unknown*, const Guid& iid, void** object) noexcept override {
    auto* made = new FakeAddIn(mode_);
    // Holds the add-in during the look-up. On success the count goes 1, 2, 1 and the caller keeps
    // the last reference; for an unknown interface it goes 1, 0 and Release deletes the add-in.
    made->AddRef();
    const Status s = made->QueryInterface(iid, object);
    made->Release();
    return s;
  }
  Status LockServer(bool) noexcept override { return kOk; }

 private:
  uint32_t mode_;
};

}  // namespace

#ifndef FAKE_WITHOUT_ENTRY_POINTS
extern "C" __attribute__((visibility("default"))) Status DllGetClassObject(const Guid* classId,
                                                                           const Guid* iid,
                                                                           void** object) {
  *object = nullptr;
  // 0xFA4E0003 gives 3; a value below the base wraps round to a huge unsigned number, which the
  // bound refuses.
  const uint32_t mode = classId->data1 - 0xFA4E0000;
  if (mode > kFailUIInitialize || mode == kRefuseFactory) return kClassNotAvailable;
  auto* factory = new FakeFactory(mode);
  factory->AddRef();
  const Status s = factory->QueryInterface(*iid, object);
  factory->Release();
  return s;
}
extern "C" __attribute__((visibility("default"))) Status DllCanUnloadNow() {
  return alive == 0 ? kOk : kFalse;
}
extern "C" __attribute__((visibility("default"))) Status VEXRegisterServer() { return kOk; }
extern "C" __attribute__((visibility("default"))) Status VEXUnregisterServer() { return kOk; }
#else
extern "C" __attribute__((visibility("default"))) int NotAComponent() { return alive; }
#endif
