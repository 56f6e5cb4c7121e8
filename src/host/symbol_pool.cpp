/*
 * Lays placed symbols end to end in large blocks and ends them in the same order, keeping each
 * source file they came from once.
 */
#include "host/symbol_pool.h"

#include <algorithm>

#include "host/host_objects.h"
#include "host/taken_pages.h"

namespace tavlen::host {

SymbolPool::~SymbolPool() {
  for (Block& b : blocks_) {
    for (size_t at = 0; at < b.used;) {
      auto* symbol = reinterpret_cast<PlacedSymbol*>(b.bytes.get() + at);
      // The size is read while the symbol still lives; it leads to the next one.
      at += symbol->BlockBytes();
      symbol->~PlacedSymbol();
    }
  }
}

const PlacedFile& SymbolPool::Keep(const std::shared_ptr<const PlacedFile>& file) {
  // A chart places the same few files over and over: mostly one of the
  // last few kept.
  constexpr size_t kRecent = 4;
  for (size_t i = files_.size(); i > 0 && files_.size() - i < kRecent; --i)
    if (files_[i - 1] == file) return *file;
  if (!kept_.contains(file.get())) {
    files_.push_back(file);
    try {
      kept_.insert(file.get());
    } catch (...) {
      // Undone so that files_ and kept_ keep naming the same files.
      files_.pop_back();
      throw;
    }
  }
  return *file;
}

void* SymbolPool::Room(size_t bytes) {
  if (blocks_.empty() || blocks_.back().size - blocks_.back().used < bytes) {
    const size_t size = std::max(bytes, kBlock);
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size, 0});
    TakePages(blocks_.back().bytes.get(), size);
  }
  Block& last = blocks_.back();
  // `used` stays as it is: until Took is called, another call may give the same address.
  return last.bytes.get() + last.used;
}

}  // namespace tavlen::host
