// The code of the .xls module: cells through FreeXL, defined names from
// the Workbook stream of the compound file. It runs in the reader's child
// process (see xls_reader.cpp), which writes what it read into `out`.
#include <freexl.h>
#include <sys/stat.h>

#include <algorithm>

#include "datasource/cell_text.h"
#include "datasource/compound_file.h"
#include "datasource/isolated_run.h"
#include "datasource/read_limits.h"
#include "datasource/record_set.h"
#include "datasource/xls_globals.h"
#include "datasource/xls_long_text.h"
#include "datasource/xls_module.h"
#include "platform/module_loader.h"

namespace tavlen {

namespace {

class XlsFile {
 public:
  ~XlsFile() {
    if (handle_) freexl_close(handle_);
  }
  ReadResult Open(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
      return ReadResult::Fail(ReadStatus::FileNotFound, "no such file");
    }
    if (static_cast<unsigned long long>(st.st_size) > limits::kMaxWorkbookFileBytes) {
      return ReadResult::Fail(ReadStatus::FileTooLarge, "the workbook is larger than 64 MiB");
    }
    int rc = freexl_open(path.c_str(), &handle_);
    if (rc != FREEXL_OK) {
      if (rc == FREEXL_FILE_NOT_FOUND)
        return ReadResult::Fail(ReadStatus::IoError, "cannot open the file");
      if (rc == FREEXL_INSUFFICIENT_MEMORY) {
        return ReadResult::Fail(ReadStatus::FileTooLarge, "the workbook needs too much memory");
      }
      return ReadResult::Fail(ReadStatus::CorruptWorkbook,
                              "not a readable Excel 97-2003 or Excel 95 workbook (FreeXL error " +
                                  std::to_string(rc) + ")");
    }
    unsigned int info = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
      return ReadResult::Fail(ReadStatus::UnsupportedFormat, "the workbook is password-protected");
    }
    return {};
  }
  ReadResult SheetNames(std::vector<std::string>& names) const {
    unsigned int count = 0;
    if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
      return ReadResult::Fail(ReadStatus::CorruptWorkbook, "cannot list the worksheets");
    }
    for (unsigned int i = 0; i < count && i < 65535; ++i) {
      const char* name = nullptr;
      if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &name) != FREEXL_OK) {
        return ReadResult::Fail(ReadStatus::CorruptWorkbook, "cannot read a worksheet's name");
      }
      names.push_back(name ? name : "");
    }
    return {};
  }
  const void* handle() const { return handle_; }

 private:
  const void* handle_ = nullptr;
};

Cell CellText(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT:
      return std::to_string(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return NumberCellText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      if (v.value.text_value && *v.value.text_value) return std::string(v.value.text_value);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// A cell text longer than FreeXL reads, named with its cell: FreeXL would
// cut it short or refuse the workbook without saying why.
ReadResult LongTextFound(const LongXlsText& text) {
  return ReadResult::Fail(ReadStatus::FieldTooLong,
                          "sheet \"" + text.sheet + "\": a text of " +
                              std::to_string(text.characters) +
                              " characters, longer than an .xls cell is read with (16 KiB); "
                              "saved as .xlsx the workbook is read whole",
                          text.row, text.column);
}

// In the child: the worksheets FreeXL lists and the defined names that
// refer to an area of one of them (the first of each name).
ReadResult ReadCatalogue(const std::string& path, XlsFile& file, std::vector<std::string>& sheets,
                         std::vector<XlsRange>& ranges) {
  SilenceContainerWarnings();
  ReadResult r = file.Open(path);
  if (r) r = file.SheetNames(sheets);
  std::string stream;
  bool found = false;
  const ReadResult streamRead =
      ReadCompoundStream(path, "Workbook", limits::kMaxWorkbookFileBytes, stream, found);
  constexpr size_t kLongestText = 16384;  // bytes of UTF-8 that FreeXL reads whole
  if (streamRead && found) {
    if (std::optional<LongXlsText> text = FindLongXlsText(stream, kLongestText))
      return LongTextFound(*text);
  }
  if (!r) return r;
  r = streamRead;
  if (!r || !found) return r;  // an Excel 95 workbook keeps its names in another form
  std::vector<XlsRange> stored;
  r = ReadXlsRanges(stream, stored);
  if (!r) return r;
  for (XlsRange& range : stored) {
    const bool onSheet = std::find(sheets.begin(), sheets.end(), range.sheet) != sheets.end();
    const bool seen = std::any_of(ranges.begin(), ranges.end(),
                                  [&](const XlsRange& other) { return other.name == range.name; });
    if (onSheet && !seen) ranges.push_back(std::move(range));
  }
  return {};
}

// In the child: the cells of `area` on the active sheet, whose dimensions
// are `rows` and `columns`, as first row, size and cells. A bounded area is
// the table as it stands; a sheet, or an area of whole rows or columns, is
// cut to the part of it that holds values.
ReadResult ReadArea(const void* h, size_t rows, size_t columns, const XlsRange& area,
                    std::string& out) {
  const bool bounded = area.row2 < kXlsLastRow && area.column2 < kXlsLastColumn;
  if (bounded &&
      size_t{area.row2 - area.row1 + 1} * (area.column2 - area.column1 + 1) > limits::kMaxCells) {
    return ReadResult::Fail(ReadStatus::FileTooLarge, "the range spans too many cells");
  }
  // The part of the area that lies within the sheet's dimensions.
  const size_t rowEnd = std::min<size_t>(area.row2 + size_t{1}, rows);
  const size_t columnEnd = std::min<size_t>(area.column2 + size_t{1}, columns);
  const size_t rowsIn = rowEnd > area.row1 ? rowEnd - area.row1 : 0;
  const size_t columnsIn = columnEnd > area.column1 ? columnEnd - area.column1 : 0;
  if (rowsIn * columnsIn > limits::kMaxCells) {
    return ReadResult::Fail(ReadStatus::FileTooLarge, "the worksheet holds too many cells");
  }
  // Only the cells that hold a value are kept: a damaged sheet may declare
  // millions of cells and fill none.
  struct Held {
    size_t row, column;
    std::string text;
  };
  std::vector<Held> held;
  size_t firstRow = rowsIn, firstColumn = columnsIn, usedRows = 0, usedColumns = 0;
  for (size_t row = 0; row < rowsIn; ++row) {
    for (size_t column = 0; column < columnsIn; ++column) {
      FreeXL_CellValue v{};
      const size_t sheetRow = area.row1 + row, sheetColumn = area.column1 + column;
      if (freexl_get_cell_value(h, static_cast<unsigned int>(sheetRow),
                                static_cast<unsigned short>(sheetColumn), &v) != FREEXL_OK) {
        return ReadResult::Fail(ReadStatus::CorruptWorkbook, "cannot read a cell",
                                static_cast<long>(sheetRow) + 1,
                                static_cast<long>(sheetColumn) + 1);
      }
      if (Cell text = CellText(v)) {
        held.push_back({row, column, std::move(*text)});
        firstRow = std::min(firstRow, row);
        firstColumn = std::min(firstColumn, column);
        usedRows = std::max(usedRows, row + 1);
        usedColumns = std::max(usedColumns, column + 1);
      }
    }
  }
  if (bounded) {
    firstRow = firstColumn = 0;
    usedRows = area.row2 - area.row1 + 1;
    usedColumns = area.column2 - area.column1 + 1;
  } else if (usedRows == 0) {
    return ReadResult::Fail(ReadStatus::Empty, "the table is empty: no header row");
  }
  PutNumber(out, area.row1 + firstRow + 1);
  PutNumber(out, usedRows - firstRow);
  PutNumber(out, usedColumns - firstColumn);
  // `held` is in row order, as the table is written.
  auto next = held.begin();
  for (size_t row = firstRow; row < usedRows; ++row) {
    for (size_t column = firstColumn; column < usedColumns; ++column) {
      const bool here = next != held.end() && next->row == row && next->column == column;
      PutNumber(out, here ? 1 : 0);
      if (here) PutText(out, (next++)->text);
    }
  }
  return {};
}

// In the child: the table `table`, a worksheet ("Name$") or a defined name.
ReadResult ReadTableArea(const std::string& path, const std::string& table, std::string& out) {
  XlsFile file;
  std::vector<std::string> sheets;
  std::vector<XlsRange> ranges;
  ReadResult r = ReadCatalogue(path, file, sheets, ranges);
  if (!r) return r;
  XlsRange area{table, "", 0, kXlsLastRow, 0, kXlsLastColumn};
  auto sheet = std::find_if(sheets.begin(), sheets.end(),
                            [&](const std::string& s) { return s + "$" == table; });
  if (sheet == sheets.end()) {
    auto range = std::find_if(ranges.begin(), ranges.end(),
                              [&](const XlsRange& n) { return n.name == table; });
    if (range == ranges.end()) {
      return ReadResult::Fail(ReadStatus::NoSuchTable, "no worksheet or range \"" + table + "\"");
    }
    area = *range;
    sheet = std::find(sheets.begin(), sheets.end(), range->sheet);
  }
  const void* h = file.handle();
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (freexl_select_active_worksheet(h, static_cast<unsigned short>(sheet - sheets.begin())) !=
          FREEXL_OK ||
      freexl_worksheet_dimensions(h, &rows, &columns) != FREEXL_OK) {
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "cannot read the worksheet");
  }
  // FreeXL gives the count of rows and columns of the sheet's area from A1.
  return ReadArea(h, rows, columns, area, out);
}

// The worksheets as "Name$" and the defined names, as a count and texts.
ReadResult CatalogueOut(const std::string& path, std::string& out) {
  XlsFile file;
  std::vector<std::string> sheets;
  std::vector<XlsRange> ranges;
  ReadResult read = ReadCatalogue(path, file, sheets, ranges);
  if (!read) return read;
  PutNumber(out, sheets.size() + ranges.size());
  for (const std::string& sheet : sheets) PutText(out, sheet + "$");
  for (const XlsRange& range : ranges) PutText(out, range.name);
  return ReadResult();
}

constexpr XlsModule kTable{CatalogueOut, ReadTableArea};

}  // namespace

}  // namespace tavlen

TAVLEN_MODULE_TABLE(tavlen::kTable)
