#pragma once
// The bounds every reader keeps, so that no file makes it read or hold
// without limit. A staff list of 32,767 people with a dozen columns stays far
// below each of them.

#include <cstddef>

namespace tavlen::limits {

constexpr size_t kMaxTextFileBytes = size_t{64} << 20;      // a text data file
constexpr size_t kMaxFieldBytes = size_t{1} << 20;          // one field or cell text
constexpr size_t kMaxCells = size_t{4} << 20;               // cells of one table
constexpr size_t kMaxTableTextBytes = size_t{64} << 20;     // all cell texts of one table
constexpr size_t kMaxColumns = 16384;                       // columns of one table
constexpr size_t kMaxWorkbookFileBytes = size_t{64} << 20;  // an .xls or .xlsx file
constexpr size_t kMaxZipEntries = 10000;                    // entries of an .xlsx container
constexpr size_t kMaxPartBytes = size_t{32} << 20;          // one uncompressed .xlsx part
constexpr size_t kMaxTotalPartBytes = size_t{96} << 20;     // all parts read from one .xlsx

}  // namespace tavlen::limits
