#include "host/taken_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tavlen::host {

void TakePages(void* block, size_t size) {
  static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  // Only the whole pages inside the block: the others belong to neighbours.
  const uintptr_t start = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(page - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

}  // namespace tavlen::host
