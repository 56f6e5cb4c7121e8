/*
 * Loads a component library by absolute path and makes objects through its class factory. Both
 * ways of opening go through Load, which checks the file, reads the type library if asked to, and
 * then finds the four entry points. The handle is the state the rest depends on: while it is null,
 * no entry point is called. Unload asks the library first and clears the handle only when it
 * agrees, so a refused Unload can be tried again.
 */
#include "host/component_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace tavlen::host {

namespace {

template <class Function>
Function Find(void* handle, const char* name) {
  return reinterpret_cast<Function>(::dlsym(handle, name));
}

}  // namespace

// Ten characters and the end mark fit in the 16 bytes; the cast to unsigned shows a negative
// status by its bits, -1 as 0xFFFFFFFF.
std::string StatusText(Status status) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(status));
  return text;
}

std::unique_ptr<ComponentLibrary> ComponentLibrary::Open(const std::string& path,
                                                         std::string& problem) {
  return Load(path, true, problem);
}

std::unique_ptr<ComponentLibrary> ComponentLibrary::OpenForRegistration(const std::string& path,
                                                                        std::string& problem) {
  return Load(path, false, problem);
}

std::unique_ptr<ComponentLibrary> ComponentLibrary::Load(const std::string& path, bool withTypes,
                                                         std::string& problem) {
  std::error_code error;
  // dlopen searches the system's library folders for a name without a slash, so it could load
  // another file than the one checked here.
  if (path.empty() || path.front() != '/') {
    problem = path + ": a component library is named by its absolute path";
    return nullptr;
  }
  if (!std::filesystem::is_regular_file(path, error)) {
    problem = path + ": no such library";
    return nullptr;
  }
  std::unique_ptr<ComponentLibrary> library(new ComponentLibrary());
  library->path_ = path;
  if (withTypes) {
    // Read before dlopen, so a library without a usable type library never gets to run its
    // initializers.
    TypeLibraryRead read = ReadTypeLibraryFile(TypeLibraryPathFor(path));
    if (!read.library) {
      problem = path + ": no usable type library: " + read.message;
      return nullptr;
    }
    library->types_ = std::move(*read.library);
  }
  ::dlerror();
  library->handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library->handle_) {
    // dlerror clears its message when read, so it is called once and the result kept.
    const char* why = ::dlerror();
    problem = path + ": cannot be loaded: " + (why ? why : "unknown reason");
    return nullptr;
  }
  void* h = library->handle_;
  library->getClassObject_ = Find<DllGetClassObjectFunction>(h, "DllGetClassObject");
  library->canUnloadNow_ = Find<DllCanUnloadNowFunction>(h, "DllCanUnloadNow");
  library->registerServer_ = Find<SelfRegistrationFunction>(h, "VEXRegisterServer");
  library->unregisterServer_ = Find<SelfRegistrationFunction>(h, "VEXUnregisterServer");
  const bool complete = library->getClassObject_ && library->canUnloadNow_ &&
                        library->registerServer_ && library->unregisterServer_;
  if (!complete) {
    problem = path +
              ": not a component library (DllGetClassObject, DllCanUnloadNow, "
              "VEXRegisterServer or VEXUnregisterServer is missing)";
    // Nothing of it was used, so it may go at once.
    ::dlclose(library->handle_);
    // The destructor still runs on return; a null handle keeps it from calling canUnloadNow_,
    // which may be the missing one, and from closing the library twice.
    library->handle_ = nullptr;
    return nullptr;
  }
  return library;
}

ComponentLibrary::~ComponentLibrary() { Unload(); }

Status ComponentLibrary::CreateObject(const Guid& classId, void** object, std::string& problem) {
  *object = nullptr;
  if (!handle_) {
    problem = path_ + ": not loaded";
    return kUnexpected;
  }
  const TypeLibraryClass* declared = nullptr;
  for (const TypeLibraryClass& c : types_.classes)
    if (c.classId == classId) declared = &c;
  if (!declared) {
    problem = path_ + ": its type library declares no class " + FormatGuid(classId);
    return kClassNotAvailable;
  }
  ComRef<ClassFactory> factory;
  Status status = getClassObject_(&classId, &kIidClassFactory, factory.Out());
  if (!Succeeded(status) || !factory) {
    problem =
        path_ + ": DllGetClassObject refused " + declared->name + " (" + StatusText(status) + ")";
    // A success status without a factory becomes kUnexpected, so a caller that tests only the
    // status never takes it for success.
    return Succeeded(status) ? kUnexpected : status;
  }
  status = factory->CreateInstance(nullptr, declared->interfaceId, object);
  if (!Succeeded(status) || !*object) {
    problem = path_ + ": " + declared->name + " could not be created as " +
              declared->interfaceName + " (" + StatusText(status) + ")";
    *object = nullptr;
    return Succeeded(status) ? kUnexpected : status;
  }
  return kOk;
}

// With nothing loaded nothing can be in use, so the answer is yes.
Status ComponentLibrary::CanUnloadNow() { return handle_ ? canUnloadNow_() : kOk; }

Status ComponentLibrary::RegisterServer() { return handle_ ? registerServer_() : kUnexpected; }

Status ComponentLibrary::UnregisterServer() { return handle_ ? unregisterServer_() : kUnexpected; }

bool ComponentLibrary::Unload() {
  if (!handle_) return true;
  // While any object, factory or lock of the library lives, its code must
  // stay mapped: the library then stays loaded for the rest of the process.
  if (canUnloadNow_() != kOk) return false;
  ::dlclose(handle_);
  handle_ = nullptr;
  return true;
}

}  // namespace tavlen::host
