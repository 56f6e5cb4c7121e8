#pragma once
// The streams of a compound file, the container of an .xls workbook, read
// through libgsf.

#include <cstddef>
#include <string>

#include "datasource/read_result.h"

namespace tavlen {

// Keeps the container library's warnings about a damaged file off the
// user's terminal (the result of the read says what matters). For the
// child process that reads a workbook: it silences every message of the
// process that has no domain.
void SilenceContainerWarnings();

// Reads the stream named `name` (ignoring letter case, as the container
// does) from the top of the compound file `path`, at most `maxBytes` of it.
// A file without that stream gives success and `found` false.
ReadResult ReadCompoundStream(const std::string& path, const std::string& name, size_t maxBytes,
                              std::string& bytes, bool& found);

}  // namespace tavlen
