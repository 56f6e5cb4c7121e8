#include "platform/module_loader.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/runtime_paths.h"

namespace tavlen {

namespace {

// The file that holds this code: the add-in library when the loader was
// linked into it, else the running program.
std::string FileOfThisCode() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<void*>(&LoadModuleTable), &info) != 0 && info.dli_fname) {
    const std::string file = info.dli_fname;
    // The main program's own name is not always a path; a library's is.
    if (file.find(".so") != std::string::npos && file.find('/') != std::string::npos) return file;
  }
  return RunningProgramFile();
}

}  // namespace

const void* LoadModuleTable(const std::string& name, std::string& message) {
  static std::mutex guard;
  static std::map<std::string, const void*> opened;
  const std::lock_guard<std::mutex> lock(guard);
  if (auto found = opened.find(name); found != opened.end()) return found->second;
  const std::string file = "libtavlen-" + name + ".so";
  const std::string path = ModuleFolderOf(FileOfThisCode()) + "/" + file;
  // Kept open for the rest of the process: the table points into it.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    // The loader's reason names the path.
    message = "the module " + file + " cannot be loaded: " + (why ? why : path);
    return nullptr;
  }
  using Entry = const void* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(handle, "tavlen_module_table"));
  if (!entry) {
    message = "the module " + path + " has no table of functions";
    return nullptr;
  }
  const void* table = entry();
  opened.emplace(name, table);
  return table;
}

}  // namespace tavlen
