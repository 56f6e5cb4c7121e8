/*
 * Asks the dynamic loader which file holds this code, and passes on the platform's translations
 * folder.
 */
#include "addin/library_location.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

#include "platform/runtime_paths.h"

namespace tavlen::addin {

std::string LibraryPath() {
  Dl_info info{};
  // Any address inside this library names its file.
  if (::dladdr(reinterpret_cast<void*>(&LibraryPath), &info) == 0 || !info.dli_fname) return {};
  std::error_code error;
  // Resolves symbolic links; the error code turns a failed lookup into an empty path.
  const std::filesystem::path path = std::filesystem::canonical(info.dli_fname, error);
  return error ? std::string() : path.string();
}

std::string AddInResourceFolder() { return TranslationsFolder(); }

}  // namespace tavlen::addin
