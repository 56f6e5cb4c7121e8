#include "platform/pending_writes.h"

#include <sys/syscall.h>
#include <sys/vfs.h>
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

// A file system that another machine or program serves: data that has left
// this system's page cache may still wait there, unseen by the count.
bool ServedElsewhere(int fd) {
  struct statfs where {};
  if (::fstatfs(fd, &where) != 0) return true;
  switch (static_cast<unsigned long>(where.f_type)) {
    case 0x6969:      // NFS
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x517B:      // SMB
    case 0x65735546:  // FUSE
    case 0x00C36400:  // Ceph
    case 0x01021997:  // 9P
      return true;
    default:
      return false;
  }
}
}  // namespace

std::optional<bool> DataWaitingForDisk(int fd) {
  if (kCacheStat < 0 || ServedElsewhere(fd)) return std::nullopt;
  CacheRange range{0, 0};
  CacheCounts counts{};
  if (::syscall(kCacheStat, fd, &range, &counts, 0) != 0) return std::nullopt;
  return counts.dirty != 0 || counts.writeback != 0;
}

}  // namespace tavlen
