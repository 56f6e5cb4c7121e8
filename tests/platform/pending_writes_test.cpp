#include "platform/pending_writes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <string>

#include "support/temp_folder.h"

namespace tavlen {
namespace {

TEST(DataWaitingForDisk, AFileWrittenAndNotSyncedWaitsUntilItIsSynced) {
  test::TempFolder dir;
  const std::string path = dir.Path("written");
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  struct statfs where {};
  ASSERT_EQ(::fstatfs(fd, &where), 0);
  // A file kept in memory only has no disk to wait for, and stays "changed".
  if (where.f_type == TMPFS_MAGIC) {
    ::close(fd);
    GTEST_SKIP() << "the temporary folder is in memory";
  }
  const std::string bytes(1 << 16, 'x');
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  const std::optional<bool> written = DataWaitingForDisk(fd);
  if (!written) {
    ::close(fd);
    GTEST_SKIP() << "this system cannot tell";
  }
  EXPECT_TRUE(*written);
  ASSERT_EQ(::fdatasync(fd), 0);
  EXPECT_EQ(DataWaitingForDisk(fd), false);
  // Another open of the same file sees the same.
  const int reader = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(DataWaitingForDisk(reader), false);
  ::close(reader);
  ::close(fd);
}

TEST(DataWaitingForDisk, AClosedDescriptorCannotBeTold) {
  EXPECT_EQ(DataWaitingForDisk(-1), std::nullopt);
}

}  // namespace
}  // namespace tavlen
