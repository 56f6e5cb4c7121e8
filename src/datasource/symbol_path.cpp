/*
 * Finds the file that a symbol cell names and remembers the answer for each distinct text,
 * failures included. Resolve answers from that memory and calls Find for a new text, which tries
 * the data folder before the host's and stops at the first hit. The host folder is listed once,
 * when the resolver is built, so files added there later are not seen, while the data folder is
 * looked up on disk.
 */
#include "datasource/symbol_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "datasource/path_helpers.h"
#include "localization/text_folding.h"

namespace tavlen {

namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Join(const std::string& folder, const std::string& name) {
  // An empty folder leaves the name relative to the working directory, which is why Find tests
  // dataFolder_ first.
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The names of the ordinary files in `folder`, sorted.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  if (folder.empty()) return names;
  DIR* dir = ::opendir(folder.c_str());
  // A folder that cannot be opened counts as one without files.
  if (!dir) return names;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != ".." && IsFile(Join(folder, name))) names.push_back(name);
  }
  ::closedir(dir);
  // InHostFolder's binary search relies on this order.
  std::sort(names.begin(), names.end());
  return names;
}

bool IsSymbolName(const std::string& name) {
  return name.size() > 4 && EqualsIgnoringCase(name.substr(name.size() - 4), ".sym");
}

}  // namespace

// hostFiles_ is filled from hostFolder_, so it must stay declared after it in the class.
SymbolResolver::SymbolResolver(std::string dataFolder, std::string hostSymbolFolder)
    : dataFolder_(std::move(dataFolder)),
      hostFolder_(std::move(hostSymbolFolder)),
      hostFiles_(FilesIn(hostFolder_)) {}

std::string SymbolResolver::DefaultSymbol() const { return Join(hostFolder_, kDefaultSymbolFile); }

std::optional<std::string> SymbolResolver::Resolve(const std::optional<std::string>& cell) {
  if (!cell || cell->empty()) return DefaultSymbol();
  auto it = resolved_.find(*cell);
  if (it == resolved_.end()) it = resolved_.emplace(*cell, Find(*cell)).first;
  return it->second;
}

std::optional<std::string> SymbolResolver::InHostFolder(const std::string& name) const {
  if (name.find('/') != std::string::npos) return std::nullopt;
  // The exact spelling wins over one that differs in case; among several of those, the first in
  // sorted order is taken.
  if (std::binary_search(hostFiles_.begin(), hostFiles_.end(), name))
    return Join(hostFolder_, name);
  const std::string folded = FoldCase(name);
  for (const std::string& file : hostFiles_) {
    if (FoldCase(file) == folded) return Join(hostFolder_, file);
  }
  return std::nullopt;
}

std::optional<std::string> SymbolResolver::Find(const std::string& written) const {
  // Resolve has already dealt with the empty cell, so there is a first character.
  if (written[0] == '/') {
    if (IsFile(written)) return written;
  } else if (!dataFolder_.empty() && IsFile(Join(dataFolder_, written))) {
    return Join(dataFolder_, written);
  }
  // A path written on a system that separates folders with "\" names the
  // file by its last part.
  std::string bare = written;
  if (written.find('/') == std::string::npos && written.find('\\') != std::string::npos) {
    // "maps\Boss.sym" is looked for as "Boss.sym".
    bare = StripPath(written, '\\');
    if (!dataFolder_.empty() && IsFile(Join(dataFolder_, bare))) return Join(dataFolder_, bare);
  }
  if (auto host = InHostFolder(bare)) return host;
  // "Boss" is tried again as "Boss.sym".
  if (bare.find('.') == std::string::npos && bare.find('/') == std::string::npos) {
    const std::string named = bare + ".sym";
    if (!dataFolder_.empty() && IsFile(Join(dataFolder_, named))) return Join(dataFolder_, named);
    if (auto host = InHostFolder(named)) return host;
  }
  return std::nullopt;
}

std::vector<std::string> SymbolResolver::Available() const {
  std::vector<std::string> names;
  for (const std::string& name : FilesIn(dataFolder_)) {
    if (IsSymbolName(name)) names.push_back(name);
  }
  for (const std::string& name : hostFiles_) {
    if (IsSymbolName(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  // unique drops only neighbours, hence the sort before it. Names that differ in case both stay.
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::string ResolveSymbolPath(const std::optional<std::string>& cell, const std::string& dataFolder,
                              const std::string& hostSymbolFolder) {
  SymbolResolver resolver(dataFolder, hostSymbolFolder);
  return resolver.Resolve(cell).value_or(*cell);
}

}  // namespace tavlen
