#pragma once
// The library's class factories: one per creatable class, handed out by
// DllGetClassObject.

#include "hostif/component.h"

namespace tavlen::addin {

// What DllGetClassObject does: a factory of class `classId` asked for
// interface `iid`. kClassNotAvailable for a class this library does not
// make.
Status GetClassObject(const Guid* classId, const Guid* iid, void** object) noexcept;

}  // namespace tavlen::addin
