#pragma once
// A small tmpfs mounted over a folder for one test, to run a disk full for
// real. Mounting needs the right to (root outside a restricted container);
// Mounted() says whether it worked, so that a test can skip cleanly.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace tavlen::test {

class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& folder, const char* size = "size=64k") : folder_(folder) {
    mounted_ = ::mount("tavlen-test", folder.c_str(), "tmpfs", 0, size) == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount(folder_.c_str());
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return why_; }

  // Fills the file system with the file `name` until no byte is left, then
  // gives `leave` bytes back.
  void Fill(const std::string& name, off_t leave = 0) const {
    const std::string path = folder_ + "/" + name;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    static const char block[4096] = {};
    off_t size = 0;
    for (ssize_t n; (n = ::write(fd, block, sizeof block)) > 0;) size += n;
    if (leave > 0 && ::ftruncate(fd, size > leave ? size - leave : 0) != 0) size = 0;
    ::close(fd);
  }

 private:
  std::string folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace tavlen::test
