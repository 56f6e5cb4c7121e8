/*
 * Reads an ordinary file to its end in chunks of 64 KiB and gives up once it has more than the
 * bound. The descriptor is owned by an Fd, so each return closes it.
 */
#include "platform/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavlen {

namespace {
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

FileRead Fail(FileFault fault, std::string message) { return {fault, std::move(message)}; }

FileRead TooLarge(size_t maxBytes) {
  return Fail(FileFault::TooLarge,
              "the file is larger than " + std::to_string(maxBytes >> 20) + " MiB");
}
}  // namespace

FileRead ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  // O_NONBLOCK keeps the opening of a FIFO without a writer from waiting; the S_ISREG test below
  // then refuses it. O_NOCTTY keeps a terminal from becoming the controlling one.
  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)};
  if (file.fd < 0) {
    int e = errno;
    return Fail(e == ENOENT || e == ENOTDIR ? FileFault::NotFound : FileFault::Unreadable,
                std::strerror(e));
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) return Fail(FileFault::Unreadable, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Fail(FileFault::NotFound, "not an ordinary file");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return TooLarge(maxBytes);
  // The stated size is only a hint: read until the end, and stop past the bound.
  bytes.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  while (true) {
    ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(FileFault::Unreadable, std::strerror(errno));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    // The chunk is already appended here, so bytes can pass the bound by at most one buffer.
    // Exactly maxBytes is accepted.
    if (bytes.size() > maxBytes) {
      bytes.clear();
      return TooLarge(maxBytes);
    }
  }
  return {};
}

}  // namespace tavlen
