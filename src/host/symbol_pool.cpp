#include "host/symbol_pool.h"

#include <algorithm>

#include "host/host_objects.h"
#include "host/taken_pages.h"

namespace tavlen::host {

SymbolPool::~SymbolPool() {
  for (Block& b : blocks_) {
    for (size_t at = 0; at < b.used;) {
      auto* symbol = reinterpret_cast<PlacedSymbol*>(b.bytes.get() + at);
      at += symbol->BlockBytes();
      symbol->~PlacedSymbol();
    }
  }
}

void* SymbolPool::Room(size_t bytes) {
  if (blocks_.empty() || blocks_.back().size - blocks_.back().used < bytes) {
    const size_t size = std::max(bytes, kBlock);
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), size, 0});
    TakePages(blocks_.back().bytes.get(), size);
  }
  Block& last = blocks_.back();
  return last.bytes.get() + last.used;
}

}  // namespace tavlen::host
