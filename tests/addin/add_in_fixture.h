#pragma once
// An add-in object made through the library's class factory, on a fresh
// embedded host, with the string tables of the build tree.

#include <gtest/gtest.h>

#include "addin/class_factory.h"
#include "addin/identifiers.h"
#include "host/embedded_host.h"
#include "hostif/addin_protocol.h"

namespace tavlen::test {

// A new object of `classId` asked for `iid`; the one reference is the
// caller's.
template <class Interface>
ComRef<Interface> MakeObject(const Guid& classId, const Guid& iid) {
  ComRef<ClassFactory> factory;
  EXPECT_EQ(addin::GetClassObject(&classId, &kIidClassFactory, factory.Out()), kOk);
  ComRef<Interface> object;
  if (factory) {
    EXPECT_EQ(factory->CreateInstance(nullptr, iid, object.Out()), kOk);
  }
  return object;
}

// The entries of the host menu `menu`, or none when there is no such menu.
inline std::vector<std::shared_ptr<host::EmbeddedMenuItem>> EntriesOf(
    const std::shared_ptr<HostApplication>& app, const std::string& menu) {
  auto found = std::dynamic_pointer_cast<host::EmbeddedMenuItem>(app->Menus()->Find(menu));
  if (!found) return {};
  return found->EntryList()->Items();
}

}  // namespace tavlen::test
