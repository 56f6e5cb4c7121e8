/*
 * Registering finds the library's own file, reads the type library that goes with it, and only
 * then writes to the registry, so a failed check leaves the registry as it was. Removal needs just
 * the two programmatic identifiers and looks at neither file. Both run inside Trap, where a thrown
 * Failure becomes kRegistrationFailed.
 */
#include "addin/self_registration.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "addin/identifiers.h"
#include "addin/library_location.h"
#include "hostif/trap.h"
#include "hostif/type_library.h"
#include "platform/component_registry.h"

namespace tavlen::addin {

namespace {

constexpr const char* kRegisterSource = "zutTavlen.Library:VEXRegisterServer";
constexpr const char* kUnregisterSource = "zutTavlen.Library:VEXUnregisterServer";

// The path the library has once a staged installation is in place.
std::string InstalledPath(const std::string& path) {
  const char* stage = std::getenv("DESTDIR");
  if (!stage || !*stage) return path;
  std::string root = stage;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // The slash test matches whole folder names only: with DESTDIR=/tmp/st, /tmp/st/lib/a.so becomes
  // /lib/a.so, while /tmp/stage/lib/a.so stays as it is.
  if (path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/')
    return path.substr(root.size());
  return path;
}

}  // namespace

Status RegisterServer() noexcept {
  return Trap(kRegisterSource, kRegistrationFailed, [] {
    const std::string library = LibraryPath();
    if (library.empty()) throw Failure(5, "the library cannot tell its own file");
    // The host learns the classes' interfaces from the type library; a
    // registration without it would make classes nobody can create.
    const std::string types = TypeLibraryPathFor(library);
    if (const TypeLibraryRead read = ReadTypeLibraryFile(types); !read.library)
      throw Failure(5, read.message);
    // The type library was read where it lies now, so the stage is dropped only here, for the
    // recorded path.
    const std::string recorded = InstalledPath(library);
    const std::string problem = RecordComponents({
        {kProgIdClsAddIn, FormatGuid(kClsidClsAddIn), recorded, true},
        {kProgIdClsTavlen, FormatGuid(kClsidClsTavlen), recorded, false},
    });
    if (!problem.empty()) throw Failure(5, problem);
    return kOk;
  });
}

Status UnregisterServer() noexcept {
  return Trap(kUnregisterSource, kRegistrationFailed, [] {
    const std::string problem = RemoveComponents({kProgIdClsAddIn, kProgIdClsTavlen});
    if (!problem.empty()) throw Failure(5, problem);
    return kOk;
  });
}

}  // namespace tavlen::addin
