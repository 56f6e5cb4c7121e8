/*
 * Checks how the add-in's library hands out its object and when it may be unloaded. GetClassObject
 * gives a ClassFactory, whose CreateInstance makes the add-in, and each refusal has its own code.
 * The second test watches LibraryUsage through the same calls; that state is shared by the
 * process, so it must start unused.
 */
#include "addin/class_factory.h"

#include <gtest/gtest.h>

#include "addin/add_in_fixture.h"
#include "addin/library_usage.h"

namespace tavlen::addin {
namespace {

TEST(ClassFactory, MakesTheAddInAndRefusesWhatItDoesNotMake) {
  ComRef<ClassFactory> factory;
  EXPECT_EQ(GetClassObject(&kClsidClsAddIn, &kIidClassFactory, factory.Out()), kOk);
  ASSERT_TRUE(factory);

  ComRef<Unknown> object;
  EXPECT_EQ(factory->CreateInstance(nullptr, kIidClsTavlen, object.Out()), kNoInterface);
  EXPECT_FALSE(object);
  // The interface is one the factory does make, so only the non-null outer object can cause this
  // refusal.
  EXPECT_EQ(factory->CreateInstance(factory.get(), kIidClsAddIn, object.Out()), kNoAggregation);
  EXPECT_EQ(factory->CreateInstance(nullptr, kIidUnknown, object.Out()), kOk);
  ComRef<HostAddIn> addIn;
  EXPECT_EQ(object->QueryInterface(kIidClsAddIn, addIn.Out()), kOk);
  EXPECT_EQ(static_cast<void*>(addIn.get()), static_cast<void*>(object.get()));

  ComRef<Unknown> none;
  EXPECT_EQ(GetClassObject(&kLibraryId, &kIidClassFactory, none.Out()), kClassNotAvailable);
  EXPECT_EQ(GetClassObject(&kClsidClsAddIn, &kIidClsAddIn, none.Out()), kNoInterface);
  EXPECT_EQ(GetClassObject(&kClsidClsAddIn, &kIidClassFactory, nullptr), kNullPointer);
}

TEST(ClassFactory, TheLibraryIsUnusedOnlyOnceEveryObjectFactoryAndLockIsGone) {
  ASSERT_TRUE(LibraryUsage::Unused());
  {
    ComRef<ClassFactory> factory;
    GetClassObject(&kClsidClsAddIn, &kIidClassFactory, factory.Out());
    EXPECT_FALSE(LibraryUsage::Unused());
    factory->LockServer(true);
    ComRef<HostAddIn> addIn;
    factory->CreateInstance(nullptr, kIidClsAddIn, addIn.Out());
    factory.Reset();
    EXPECT_FALSE(LibraryUsage::Unused());  // the object and the lock
    ComRef<HostAddIn> second = addIn;
    addIn.Reset();
    EXPECT_FALSE(LibraryUsage::Unused());  // still referenced once
    second.Reset();
    EXPECT_FALSE(LibraryUsage::Unused());  // the lock
    // The lock outlives the factory that set it, so a new factory can release it. That factory's
    // own reference goes at the closing brace, which leaves nothing in use.
    GetClassObject(&kClsidClsAddIn, &kIidClassFactory, factory.Out());
    factory->LockServer(false);
  }
  EXPECT_TRUE(LibraryUsage::Unused());
}

}  // namespace
}  // namespace tavlen::addin
