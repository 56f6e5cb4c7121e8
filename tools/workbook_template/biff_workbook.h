#pragma once
// Writes Excel 97-2003 (BIFF8) workbooks: the records of the Workbook stream
// and the compound file that holds it. Enough for a workbook of text and
// number cells, defined names and column widths, as spreadsheet programs and
// our own reader open it. Used at build time for the shipped template and by
// the tests for workbooks of their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlen::biff {

struct Cell {
  uint16_t row = 0;     // 0-based
  uint16_t column = 0;  // 0-based, below 256
  std::string text;     // UTF-8; written when `number` is empty
  std::optional<double> number;
  bool bold = false;
};

struct Sheet {
  std::string name;  // UTF-8
  std::vector<Cell> cells;
  // Width of columns 0, 1, ... in characters; missing ones keep the default.
  std::vector<double> columnWidths;
};

// A defined name that refers to a cell area of one sheet, written as the
// names of spreadsheet programs are: a 3-D area reference through the
// workbook's own external-sheet table.
struct DefinedName {
  std::string name;    // UTF-8
  uint16_t sheet = 0;  // 0-based index of the sheet the area lies on
  uint16_t row1 = 0, row2 = 0, column1 = 0, column2 = 0;  // 0-based, inclusive
  uint16_t scope = 0;    // 0: the workbook; n: local to sheet n (1-based)
  uint16_t options = 0;  // the record's option bits: hidden, built-in, macro, ...
  std::string formula;   // the formula's bytes as they stand; empty: the area above
};

// A record as it stands in the stream, for the tests' hand-made records.
struct Record {
  uint16_t type = 0;
  std::string body;
};

struct Book {
  std::vector<Sheet> sheets;
  std::vector<DefinedName> names;
  // Written into the workbook globals right after the defined names.
  std::vector<Record> extraGlobals;
  // Marked as a template: a spreadsheet program opens a new workbook from it.
  bool isTemplate = false;
};

// One record: type, length and body.
std::string RecordBytes(uint16_t type, std::string_view body);

// The body of the NAME record of `name`; its area is given through entry
// `externSheetIndex` of the external-sheet table.
std::string NameRecordBody(const DefinedName& name, uint16_t externSheetIndex);

// The Workbook stream: the globals (fonts, formats, sheets, names, shared
// strings) and one substream per sheet. Empty when the book does not fit
// the format (a record beyond 8224 bytes, a column beyond 255).
std::string WorkbookStream(const Book& book);

// Puts `stream` into a new compound file as its "Workbook" stream and
// returns the file's bytes; empty on failure, with `error` saying why.
std::string CompoundFile(std::string_view stream, std::string& error);

}  // namespace tavlen::biff
