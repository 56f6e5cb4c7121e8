#pragma once
// The embedded host's symbol files, read once and kept. A bare file name
// resolves against the host's symbol folder; a path is taken as it is. A
// file that changed on disk since it was read is read again.

#include <map>
#include <memory>
#include <string>

#include "host/symbol_file.h"

namespace tavlen::host {

class SymbolLibrary {
 public:
  explicit SymbolLibrary(std::string symbolFolder) : folder_(std::move(symbolFolder)) {}

  const std::string& Folder() const { return folder_; }
  std::string Resolve(const std::string& file) const;
  // The symbol of `file`, or null with `error` saying why it cannot be used.
  std::shared_ptr<const SymbolDefinition> Load(const std::string& file, std::string& error);
  // Files read from disk so far (each read once while unchanged).
  int Reads() const { return reads_; }

 private:
  struct Entry {
    SymbolReadResult result;
    long long stamp = 0;
    long long size = -1;
  };
  std::string folder_;
  std::map<std::string, Entry> cache_;
  int reads_ = 0;
};

}  // namespace tavlen::host
