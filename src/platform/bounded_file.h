#pragma once
// Reads a whole file read-only into memory, never more than a bound.

#include <cstddef>
#include <string>

namespace tavlen {

enum class FileFault {
  None,
  NotFound,    // no such file, or not an ordinary file
  Unreadable,  // the file could not be opened or read
  TooLarge,    // beyond the bound
};

struct FileRead {
  FileFault fault = FileFault::None;
  std::string message;  // the system's reason, or what bound was passed
  explicit operator bool() const { return fault == FileFault::None; }
};

FileRead ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& bytes);

}  // namespace tavlen
