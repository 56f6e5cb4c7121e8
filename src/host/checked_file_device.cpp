/*
 * Writes a Qt device's bytes to a file descriptor and keeps the text of the first error, which
 * stops later writes and which Finish returns.
 */
#include "host/checked_file_device.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavlen::host {

CheckedFileDevice::CheckedFileDevice(const std::string& path) {
  // Without O_CREAT the file must exist already: a missing path is a failure, and the device stays
  // closed.
  fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd_ < 0)
    Fail(errno);
  else
    QIODevice::open(QIODevice::WriteOnly);
}

CheckedFileDevice::~CheckedFileDevice() {
  if (fd_ >= 0) ::close(fd_);
}

void CheckedFileDevice::Fail(int error) {
  if (failure_.empty()) failure_ = std::strerror(error ? error : EIO);
}

qint64 CheckedFileDevice::writeData(const char* data, qint64 length) {
  if (fd_ < 0 || !failure_.empty()) return -1;
  qint64 done = 0;
  while (done < length) {
    ssize_t n = ::write(fd_, data + done, static_cast<size_t>(length - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so it counts as EIO instead of being tried forever.
      Fail(n < 0 ? errno : EIO);
      return -1;
    }
    done += n;
  }
  return done;
}

std::string CheckedFileDevice::Finish() {
  if (isOpen()) QIODevice::close();
  if (fd_ >= 0) {
    if (::close(fd_) != 0) Fail(errno);
    fd_ = -1;
  }
  return failure_;
}

}  // namespace tavlen::host
