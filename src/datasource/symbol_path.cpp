#include "datasource/symbol_path.h"

#include <sys/stat.h>

#include "datasource/path_helpers.h"

namespace tavlen {

namespace {
bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}
}  // namespace

std::string ResolveSymbolPath(const std::optional<std::string>& cell, const std::string& dataFolder,
                              const std::string& hostSymbolFolder) {
  if (!cell || cell->empty()) return Join(hostSymbolFolder, kDefaultSymbolFile);
  const std::string& written = *cell;
  if (written[0] == '/') return written;
  if (!dataFolder.empty() && IsFile(Join(dataFolder, written))) return Join(dataFolder, written);
  // A path written on a system that separates folders with "\" names the
  // file by its last part.
  std::string bare = written;
  if (written.find('/') == std::string::npos && written.find('\\') != std::string::npos) {
    bare = StripPath(written, '\\');
    if (!dataFolder.empty() && IsFile(Join(dataFolder, bare))) return Join(dataFolder, bare);
  }
  if (bare.find('/') == std::string::npos && !hostSymbolFolder.empty() &&
      IsFile(Join(hostSymbolFolder, bare))) {
    return Join(hostSymbolFolder, bare);
  }
  return written;
}

}  // namespace tavlen
