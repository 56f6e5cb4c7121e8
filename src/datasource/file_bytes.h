#pragma once
// Reads a whole file read-only into memory, never more than a bound.

#include <cstddef>
#include <string>

#include "datasource/read_result.h"

namespace tavlen {

// FileNotFound for a missing path or one that is not an ordinary file,
// IoError when it cannot be opened or read, FileTooLarge beyond `maxBytes`.
ReadResult ReadFileBytes(const std::string& path, size_t maxBytes, std::string& bytes);

}  // namespace tavlen
