// The four entry points of the component library zutTavlen412, the only
// symbols it exports (exports.map hides everything else).

#include "addin/class_factory.h"
#include "addin/library_usage.h"
#include "addin/self_registration.h"
#include "localization/resource_strings.h"

#define TAVLEN_EXPORT extern "C" __attribute__((visibility("default")))

using tavlen::Guid;
using tavlen::Status;

namespace {
// The add-in object frees the string table when it ends, but a host may
// run only commands, whose windows load the table too: what is still
// loaded goes with the library.
struct StringTableOfTheLibrary {
  ~StringTableOfTheLibrary() { tavlen::FreeResourceLibrary(); }
} stringTableOfTheLibrary;
}  // namespace

TAVLEN_EXPORT Status DllGetClassObject(const Guid* classId, const Guid* iid, void** object) {
  return tavlen::addin::GetClassObject(classId, iid, object);
}

TAVLEN_EXPORT Status DllCanUnloadNow() {
  return tavlen::addin::LibraryUsage::Unused() ? tavlen::kOk : tavlen::kFalse;
}

TAVLEN_EXPORT Status VEXRegisterServer() { return tavlen::addin::RegisterServer(); }

TAVLEN_EXPORT Status VEXUnregisterServer() { return tavlen::addin::UnregisterServer(); }
