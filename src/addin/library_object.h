#pragma once
// The reference counting every object of the library shares. An object
// counts as a user of the library from its creation to its end, and ends
// when its last reference is released.

#include <initializer_list>

#include "addin/library_usage.h"
#include "hostif/component.h"

namespace tavlen::addin {

template <class Interface>
class LibraryObject : public Interface {
 public:
  uint32_t AddRef() noexcept override { return ++references_; }
  uint32_t Release() noexcept override {
    const uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  LibraryObject() { LibraryUsage::ObjectMade(); }
  virtual ~LibraryObject() { LibraryUsage::ObjectEnded(); }
  LibraryObject(const LibraryObject&) = delete;
  LibraryObject& operator=(const LibraryObject&) = delete;

  // QueryInterface for an object whose interfaces are the base interface
  // and `iids`, all reached through the one table of `Interface`.
  Status Answer(const Guid& iid, void** object, std::initializer_list<Guid> iids) noexcept {
    if (!object) return kNullPointer;
    *object = nullptr;
    bool known = iid == kIidUnknown;
    for (const Guid& g : iids) known = known || iid == g;
    if (!known) return kNoInterface;
    *object = static_cast<Interface*>(this);
    AddRef();
    return kOk;
  }

 private:
  uint32_t references_ = 0;
};

}  // namespace tavlen::addin
