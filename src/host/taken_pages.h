#pragma once
// Takes the pages of a new block of memory in one go, before it is first
// written: that costs the system about half of what a fault on each page
// does. Without it (an older kernel) the pages come at their first use all
// the same. For blocks that are filled soon after they are made, as those
// of the document's placed symbols.

#include <cstddef>

namespace tavlen::host {

void TakePages(void* block, size_t size);

}  // namespace tavlen::host
