#include "host/symbol_library.h"

#include <sys/stat.h>

#include "platform/output_writer.h"

namespace tavlen::host {

std::string SymbolLibrary::Resolve(const std::string& file) const {
  if (file.empty() || file.find('/') != std::string::npos) return file;
  return folder_.empty() ? file : folder_ + "/" + file;
}

std::shared_ptr<const SymbolDefinition> SymbolLibrary::Load(const std::string& file,
                                                            std::string& error) {
  const std::string path = Resolve(file);
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  // Only files that could be used are kept: one that could not is tried
  // again, so a file mended on disk is placed at the next attempt.
  SymbolReadResult result = Read(path);
  if (!result) {
    error = result.error;
    return nullptr;
  }
  cache_.emplace(path, result.symbol);
  return result.symbol;
}

const std::shared_ptr<const PlacedFile>& SymbolLibrary::ForPlacing(const std::string& file,
                                                                   std::string& error) {
  static const std::shared_ptr<const PlacedFile> none;
  if (last_ && last_->first == file) return last_->second;
  if (auto it = placeable_.find(file); it != placeable_.end()) {
    last_ = &*it;
    return it->second;
  }
  std::shared_ptr<const SymbolDefinition> symbol = Load(file, error);
  if (!symbol) return none;
  last_ =
      &*placeable_.emplace(file, std::make_shared<const PlacedFile>(symbol, Resolve(file))).first;
  return last_->second;
}

SymbolReadResult SymbolLibrary::Read(const std::string& path) {
  if (path.empty()) return {nullptr, "no symbol file named"};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {nullptr, path + ": does not exist"};
  if (!S_ISREG(st.st_mode)) return {nullptr, path + ": is not a file"};
  ++reads_;
  DeclareInput(path, "the symbol file");  // no output of this run may replace it
  SymbolReadResult result = ReadSymbolFile(path);
  if (!result) result.error = path + ": " + result.error;
  return result;
}

}  // namespace tavlen::host
