#include "platform/thread_heap.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tavlen {

namespace {
// Blocks just below the 128 KiB from which the C library maps a block on
// its own, so that they come from the thread's heap and grow it, in as few
// steps (a system call each) as that allows.
constexpr size_t kBlock = 127 << 10;
}  // namespace

void OpenThreadHeap(size_t bytes) {
  const size_t count = std::min(bytes, kMostHeapAhead) / kBlock;
  if (count == 0) return;
  std::vector<void*> blocks;
  blocks.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    void* block = std::malloc(kBlock);
    if (!block) break;
    blocks.push_back(block);
  }
  // Freed from the first on, so that they join into one free block that
  // meets the heap's end only with the last: the heap then gives back its
  // pages once, and keeps the room open.
  for (void* block : blocks) std::free(block);
}

}  // namespace tavlen
