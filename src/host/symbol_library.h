#pragma once
// The embedded host's symbol files, read once and kept: a chart places the
// same few files thousands of times. A bare file name resolves against the
// host's symbol folder; a path is taken as it is. A file that could not be
// used is tried again at every placement. Refresh() forgets what was read,
// so that files changed on disk are read again (the host does it for every
// new document).

#include <memory>
#include <string>
#include <unordered_map>

#include "host/host_objects.h"
#include "host/symbol_file.h"

namespace tavlen::host {

class SymbolLibrary {
 public:
  explicit SymbolLibrary(std::string symbolFolder) : folder_(std::move(symbolFolder)) {}

  const std::string& Folder() const { return folder_; }
  std::string Resolve(const std::string& file) const;
  // The symbol of `file`, or null with `error` saying why it cannot be used.
  std::shared_ptr<const SymbolDefinition> Load(const std::string& file, std::string& error);
  // The same for placing: the symbol with its resolved path, remembered by
  // the name as given, so that a file placed thousands of times is looked
  // up once and kept once (null: `error` says why). Kept until Refresh;
  // whoever places it keeps what it needs.
  const std::shared_ptr<const PlacedFile>& ForPlacing(const std::string& file, std::string& error);
  // Files read from disk so far (each read once until the next Refresh).
  int Reads() const { return reads_; }
  void Refresh() {
    cache_.clear();
    placeable_.clear();
    last_ = nullptr;
  }

 private:
  SymbolReadResult Read(const std::string& path);

  std::string folder_;
  // The files read so far that could be used, by resolved path.
  std::unordered_map<std::string, std::shared_ptr<const SymbolDefinition>> cache_;
  std::unordered_map<std::string, std::shared_ptr<const PlacedFile>> placeable_;
  // The entry of placeable_ found last, with its name: boxes in a row
  // mostly place the same file, found again without hashing its name.
  const std::pair<const std::string, std::shared_ptr<const PlacedFile>>* last_ = nullptr;
  int reads_ = 0;
};

}  // namespace tavlen::host
