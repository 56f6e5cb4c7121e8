// dravont-register: registers a component library with the drawing host by
// calling its VEXRegisterServer (or, with --unregister, its
// VEXUnregisterServer). The library writes the registry itself: the user's
// one under XDG_DATA_HOME.
//
//   dravont-register [--unregister] LIBRARY

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "host/component_library.h"

int main(int argc, char** argv) {
  bool unregister = false;
  const char* path = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--unregister") == 0) {
      unregister = true;
    } else if (!path && argv[i][0] != '-') {
      path = argv[i];
    } else {
      path = nullptr;
      break;
    }
  }
  if (!path) {
    std::fprintf(stderr, "usage: dravont-register [--unregister] LIBRARY\n");
    return 2;
  }
  std::error_code error;
  const std::string absolute = std::filesystem::absolute(path, error).string();
  std::string problem;
  auto library = tavlen::host::ComponentLibrary::OpenForRegistration(absolute, problem);
  if (!library) {
    std::fprintf(stderr, "dravont-register: %s\n", problem.c_str());
    return 1;
  }
  const tavlen::Status status =
      unregister ? library->UnregisterServer() : library->RegisterServer();
  if (!tavlen::Succeeded(status)) {
    std::fprintf(stderr, "dravont-register: %s: %s failed (%s)\n", absolute.c_str(),
                 unregister ? "VEXUnregisterServer" : "VEXRegisterServer",
                 tavlen::host::StatusText(status).c_str());
    return 1;
  }
  return 0;
}
