/*
 * Creates objects in two steps: GetClassObject picks the maker for a class identifier and wraps it
 * in a new Factory, whose CreateInstance then calls that maker. Both clear the caller's pointer
 * before they can fail for any reason but a null pointer to it.
 */
#include "addin/class_factory.h"

#include <new>

#include "addin/class_makers.h"
#include "addin/identifiers.h"
#include "addin/library_object.h"

namespace tavlen::addin {

namespace {

class Factory final : public LibraryObject<ClassFactory> {
 public:
  explicit Factory(ObjectMaker make) : make_(make) {}

  Status QueryInterface(const Guid& iid, void** object) noexcept override {
    return Answer(iid, object, {kIidClassFactory});
  }

  Status CreateInstance(Unknown* outer, const Guid& iid, void** object) noexcept override {
    if (!object) return kNullPointer;
    *object = nullptr;
    if (outer) return kNoAggregation;
    Unknown* made = make_();
    if (!made) return kOutOfMemory;
    // Held while asked, so that an unknown interface ends the new object.
    made->AddRef();
    const Status status = made->QueryInterface(iid, object);
    made->Release();
    return status;
  }

  Status LockServer(bool lock) noexcept override {
    lock ? LibraryUsage::Lock() : LibraryUsage::Unlock();
    return kOk;
  }

 private:
  // Private, so code outside cannot delete a factory directly or put one on the stack.
  ~Factory() override = default;
  ObjectMaker make_;
};

ObjectMaker MakerOf(const Guid& classId) {
  if (classId == kClsidClsAddIn) return MakeClsAddIn;
  if (classId == kClsidClsTavlen) return MakeClsTavlen;
  // GetClassObject turns this null into kClassNotAvailable; a new creatable class needs its own
  // line above.
  return nullptr;
}

}  // namespace

Status GetClassObject(const Guid* classId, const Guid* iid, void** object) noexcept {
  if (!object) return kNullPointer;
  *object = nullptr;
  if (!classId || !iid) return kNullPointer;
  const ObjectMaker make = MakerOf(*classId);
  if (!make) return kClassNotAvailable;
  // The function is noexcept, so a throwing new would end the process instead of giving
  // kOutOfMemory.
  Factory* factory = new (std::nothrow) Factory(make);
  if (!factory) return kOutOfMemory;
  factory->AddRef();
  const Status status = factory->QueryInterface(*iid, object);
  // Drops only the reference taken above; without that hold, a refused interface would leave the
  // factory with no owner.
  factory->Release();
  return status;
}

}  // namespace tavlen::addin
