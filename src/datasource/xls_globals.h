#pragma once
// What the .xls library does not give of a workbook: its defined names. The
// globals of an Excel 97-2003 (BIFF8) Workbook stream are walked record by
// record, every length checked against what is there, and each name that
// refers to one cell area of one sheet of this workbook is kept. Names of
// other kinds (built-in names such as print areas, macros, formulas,
// several areas, other workbooks, broken references) are not tables and are
// passed over.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datasource/read_result.h"

namespace tavlen {

// A defined name and the cell area it refers to (0-based, inclusive).
struct XlsRange {
  std::string name;
  std::string sheet;
  uint32_t row1 = 0, row2 = 0;
  uint32_t column1 = 0, column2 = 0;
};

// The last row and column an .xls sheet has (0-based).
constexpr uint32_t kXlsLastRow = 65535;
constexpr uint32_t kXlsLastColumn = 255;

// Reads the defined names of `stream`, the content of a workbook's
// "Workbook" stream, in the order they are stored. A stream that is not a
// BIFF8 workbook gives no names and no failure (the sheets are still read).
// A record that runs past the stream or its own length is CorruptWorkbook,
// with the byte of the stream where it starts.
ReadResult ReadXlsRanges(std::string_view stream, std::vector<XlsRange>& ranges);

}  // namespace tavlen
