#include "host/symbol_library.h"

#include <sys/stat.h>

namespace tavlen::host {

std::string SymbolLibrary::Resolve(const std::string& file) const {
  if (file.empty() || file.find('/') != std::string::npos) return file;
  return folder_.empty() ? file : folder_ + "/" + file;
}

std::shared_ptr<const SymbolDefinition> SymbolLibrary::Load(const std::string& file,
                                                            std::string& error) {
  std::string path = Resolve(file);
  if (path.empty()) {
    error = "no symbol file named";
    return nullptr;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    error = path + ": does not exist";
    cache_.erase(path);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": is not a file";
    return nullptr;
  }
  long long stamp = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
  Entry& entry = cache_[path];
  if (entry.stamp != stamp || entry.size != static_cast<long long>(st.st_size)) {
    entry.result = ReadSymbolFile(path);
    entry.stamp = stamp;
    entry.size = static_cast<long long>(st.st_size);
    ++reads_;
  }
  if (!entry.result) error = path + ": " + entry.result.error;
  return entry.result.symbol;
}

}  // namespace tavlen::host
