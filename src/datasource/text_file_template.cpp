#include "datasource/text_file_template.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hostif/trap.h"

namespace tavlen {

bool TextFileHasContent(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0);
}

bool PrepareTextfile(const std::string& path) {
  return Trap("zutTavlen.frmWizard:PrepareTextfile", [&] {
    if (path.empty()) throw Failure(75, "Path/File access error: no file name");
    struct stat old {};
    bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
      throw Failure(75, "Path/File access error: " + path + " is not a file");

    std::vector<char> temp(path.begin(), path.end());
    const char suffix[] = ".XXXXXX";
    temp.insert(temp.end(), suffix, suffix + sizeof suffix);  // with the terminating zero
    int fd = ::mkstemp(temp.data());
    if (fd < 0) throw Failure(75, "Path/File access error: " + path + ": " + std::strerror(errno));
    auto fail = [&](int error) {
      ::close(fd);
      ::unlink(temp.data());
      throw Failure(75, "Path/File access error: " + path + ": " + std::strerror(error));
    };
    // The new file keeps the old one's permissions, or gets the usual ones.
    mode_t mode = exists ? (old.st_mode & 07777) : 0666;
    if (!exists) {
      mode_t mask = ::umask(0);
      ::umask(mask);
      mode &= ~mask;
    }
    if (::fchmod(fd, mode) != 0) fail(errno);
    const size_t length = std::strlen(kTextFileHeader);
    if (::write(fd, kTextFileHeader, length) != static_cast<ssize_t>(length))
      fail(errno ? errno : EIO);
    if (::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
      int e = errno;
      ::unlink(temp.data());
      throw Failure(75, "Path/File access error: " + path + ": " + std::strerror(e));
    }
    if (::rename(temp.data(), path.c_str()) != 0) {
      int e = errno;
      ::unlink(temp.data());
      throw Failure(75, "Path/File access error: " + path + ": " + std::strerror(e));
    }
  });
}

}  // namespace tavlen
