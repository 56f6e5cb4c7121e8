#pragma once
// The .xls library reads a cell text only up to about 16 KiB of UTF-8: a
// longer one it cuts short without a word (two-byte characters) or it
// refuses the whole workbook (one-byte characters). This finds such a text
// in the Workbook stream, and the first cell that shows it, so that the
// reader names the cause and the place instead of giving a cut text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavlen {

struct LongXlsText {
  std::string sheet;      // the sheet of the first cell that shows it
  long row = 0;           // 1-based
  long column = 0;        // 1-based
  size_t characters = 0;  // of the text
};

// The first shared text of more than `limitBytes` bytes as UTF-8 that a
// cell shows, or nullopt when there is none (or the stream is no BIFF8
// workbook). Every length is checked against what is there.
std::optional<LongXlsText> FindLongXlsText(std::string_view stream, size_t limitBytes);

}  // namespace tavlen
