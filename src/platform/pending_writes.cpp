#include "platform/pending_writes.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace tavlen {

namespace {
// The page cache's count of a file's pages, as the kernel (6.5 and later)
// reports it; the C library here has no wrapper for the call yet.
struct CacheRange {
  uint64_t offset, length;  // a length of 0 reaches the file's end
};
struct CacheCounts {
  uint64_t cached, dirty, writeback, evicted, recentlyEvicted;
};

#if defined(__NR_cachestat)
constexpr long kCacheStat = __NR_cachestat;
#elif defined(__x86_64__) || defined(__aarch64__)
constexpr long kCacheStat = 451;  // its number in both of these tables
#else
constexpr long kCacheStat = -1;
#endif
}  // namespace

std::optional<bool> DataWaitingForDisk(int fd) {
  if (kCacheStat < 0) return std::nullopt;
  CacheRange range{0, 0};
  CacheCounts counts{};
  if (::syscall(kCacheStat, fd, &range, &counts, 0) != 0) return std::nullopt;
  return counts.dirty != 0 || counts.writeback != 0;
}

}  // namespace tavlen
