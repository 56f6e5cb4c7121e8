#pragma once
// Reads the compiled Qt string tables (.qm) that lrelease makes from our
// id-based .ts files. Every length and offset is checked against the data,
// so a truncated or damaged file is refused instead of being read out of
// bounds (Qt's own translator trusts the file's inner offsets).

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>

namespace tavlen {

// Text (UTF-8) by id, as the table's messages give them.
using TextTable = std::unordered_map<std::string, std::string>;

// The texts of the table in `data`; nothing when the data is not a
// well-formed table.
std::optional<TextTable> ReadQmTable(const unsigned char* data, size_t size);

}  // namespace tavlen
