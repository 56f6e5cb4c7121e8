#include "addin/library_usage.h"

#include <atomic>

namespace tavlen::addin {

namespace {
std::atomic<long> objects{0};
std::atomic<long> locks{0};
}  // namespace

void LibraryUsage::ObjectMade() { ++objects; }
void LibraryUsage::ObjectEnded() { --objects; }
void LibraryUsage::Lock() { ++locks; }
void LibraryUsage::Unlock() {
  // An unlock without a lock is the caller's fault; it must not make the
  // library look unused while objects live.
  long held = locks.load();
  while (held > 0 && !locks.compare_exchange_weak(held, held - 1)) {
  }
}
bool LibraryUsage::Unused() { return objects.load() == 0 && locks.load() == 0; }

}  // namespace tavlen::addin
