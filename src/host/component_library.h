#pragma once
// One component library loaded into the host: the file opened with dlopen,
// its four entry points and its type library. The library is closed only
// when its DllCanUnloadNow says that nothing of it is in use.

#include <memory>
#include <string>

#include "hostif/component.h"
#include "hostif/type_library.h"

namespace tavlen::host {

class ComponentLibrary {
 public:
  // Opens `path` and finds the entry points and the type library beside it.
  // Null, with `problem` naming the file and the reason, for a missing
  // file, one that is no loadable library, a library without the entry
  // points, or a missing or damaged type library.
  static std::unique_ptr<ComponentLibrary> Open(const std::string& path, std::string& problem);
  // Opens `path` for its self-registration pair only (no type library is
  // needed to register or unregister).
  static std::unique_ptr<ComponentLibrary> OpenForRegistration(const std::string& path,
                                                               std::string& problem);
  ~ComponentLibrary();  // closes the library if it may be closed
  ComponentLibrary(const ComponentLibrary&) = delete;
  ComponentLibrary& operator=(const ComponentLibrary&) = delete;

  const std::string& Path() const { return path_; }
  const TypeLibrary& Types() const { return types_; }

  // A new object of the class `classId` (which the type library must
  // declare), asked for the class's default interface. On success `object`
  // holds the one reference; on failure the status says why and `problem`
  // names the step.
  Status CreateObject(const Guid& classId, void** object, std::string& problem);

  Status CanUnloadNow();
  Status RegisterServer();    // VEXRegisterServer
  Status UnregisterServer();  // VEXUnregisterServer

  // Closes the library when DllCanUnloadNow allows it; true once closed.
  bool Unload();
  bool Loaded() const { return handle_ != nullptr; }

 private:
  ComponentLibrary() = default;
  static std::unique_ptr<ComponentLibrary> Load(const std::string& path, bool withTypes,
                                                std::string& problem);

  std::string path_;
  void* handle_ = nullptr;
  TypeLibrary types_;
  DllGetClassObjectFunction getClassObject_ = nullptr;
  DllCanUnloadNowFunction canUnloadNow_ = nullptr;
  SelfRegistrationFunction registerServer_ = nullptr;
  SelfRegistrationFunction unregisterServer_ = nullptr;
};

// "0x80004005" and the like, for messages.
std::string StatusText(Status status);

}  // namespace tavlen::host
