#pragma once
// Room in the calling thread's heap opened ahead, in one go.
//
// The C library gives every thread but the main one a heap of its own,
// and that heap grows a page at a time, one system call for each. A thread
// that takes over the main thread's work on a large staff list (tens of
// megabytes of small blocks) would make thousands of those calls, where the
// main thread's heap grows in large steps.

#include <cstddef>

namespace tavlen {

// Opens about `bytes` of room in this thread's heap (at most kMostHeapAhead)
// without taking memory for it: pages are taken only when blocks use them.
void OpenThreadHeap(size_t bytes);

constexpr size_t kMostHeapAhead = size_t{48} << 20;

}  // namespace tavlen
