// .xls workbooks through FreeXL.
#include <freexl.h>
#include <sys/stat.h>

#include <algorithm>

#include "datasource/cell_text.h"
#include "datasource/isolated_run.h"
#include "datasource/read_limits.h"
#include "datasource/workbook_reader.h"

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

}  // namespace

// FreeXL trusts lengths written in the file (a damaged one can make it read
// far past its buffers), so it runs in a child process.

ReadResult XlsTableNames(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  std::string output;
  ReadResult r = RunIsolated(
      [&](std::string& out) {
        XlsFile file;
        ReadResult opened = file.Open(path);
        if (!opened) return opened;
        std::vector<std::string> sheets;
        ReadResult listed = file.SheetNames(sheets);
        if (!listed) return listed;
        PutNumber(out, sheets.size());
        for (const std::string& sheet : sheets) PutText(out, sheet);
        return ReadResult();
      },
      output);
  if (!r) return r;
  FieldReader in(output);
  unsigned long long count = 0;
  if (!in.Number(count))
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "the workbook is damaged");
  for (unsigned long long i = 0; i < count; ++i) {
    std::string name;
    if (!in.Text(name))
      return ReadResult::Fail(ReadStatus::CorruptWorkbook, "the workbook is damaged");
    names.push_back(name + "$");
  }
  SortTableNames(names);
  return {};
}

namespace {

// In the child: the used area of the sheet `table` as first row, size and
// cells.
ReadResult ReadSheetArea(const std::string& path, const std::string& table, std::string& out) {
  XlsFile file;
  ReadResult r = file.Open(path);
  if (!r) return r;
  std::vector<std::string> sheets;
  r = file.SheetNames(sheets);
  if (!r) return r;
  size_t index = 0;
  while (index < sheets.size() && sheets[index] + "$" != table) ++index;
  if (index == sheets.size()) {
    return ReadResult::Fail(ReadStatus::NoSuchTable, "no worksheet \"" + table + "\"");
  }
  const void* h = file.handle();
  unsigned int lastRow = 0;
  unsigned short lastColumn = 0;
  if (freexl_select_active_worksheet(h, static_cast<unsigned short>(index)) != FREEXL_OK ||
      freexl_worksheet_dimensions(h, &lastRow, &lastColumn) != FREEXL_OK) {
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "cannot read the worksheet");
  }
  // FreeXL gives the count of rows and columns of the sheet's area from A1.
  const size_t rows = lastRow, columns = lastColumn;
  if (rows * columns > limits::kMaxCells) {
    return ReadResult::Fail(ReadStatus::FileTooLarge, "the worksheet holds too many cells");
  }
  std::vector<std::vector<Cell>> grid(rows, std::vector<Cell>(columns));
  size_t firstRow = rows, firstColumn = columns, usedRows = 0, usedColumns = 0;
  for (size_t row = 0; row < rows; ++row) {
    for (size_t column = 0; column < columns; ++column) {
      FreeXL_CellValue v{};
      if (freexl_get_cell_value(h, static_cast<unsigned int>(row),
                                static_cast<unsigned short>(column), &v) != FREEXL_OK) {
        return ReadResult::Fail(ReadStatus::CorruptWorkbook, "cannot read a cell",
                                static_cast<long>(row) + 1, static_cast<long>(column) + 1);
      }
      grid[row][column] = CellText(v);
      if (grid[row][column]) {
        firstRow = std::min(firstRow, row);
        firstColumn = std::min(firstColumn, column);
        usedRows = std::max(usedRows, row + 1);
        usedColumns = std::max(usedColumns, column + 1);
      }
    }
  }
  if (usedRows == 0) {
    return ReadResult::Fail(ReadStatus::Empty, "the worksheet is empty: no header row");
  }
  // The used area: from the first row and column that hold a value.
  PutNumber(out, firstRow + 1);
  PutNumber(out, usedRows - firstRow);
  PutNumber(out, usedColumns - firstColumn);
  for (size_t row = firstRow; row < usedRows; ++row) {
    for (size_t column = firstColumn; column < usedColumns; ++column) {
      const Cell& c = grid[row][column];
      PutNumber(out, c ? 1 : 0);
      if (c) PutText(out, *c);
    }
  }
  return {};
}

}  // namespace

ReadResult ReadXlsTable(const std::string& path, const std::string& table, RecordSet& records) {
  records.SetColumns({});
  std::string output;
  ReadResult r =
      RunIsolated([&](std::string& out) { return ReadSheetArea(path, table, out); }, output);
  if (!r) return r;
  auto damaged = [] {
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "the workbook is damaged");
  };
  FieldReader in(output);
  unsigned long long firstRow = 0, rows = 0, columns = 0;
  if (!in.Number(firstRow) || !in.Number(rows) || !in.Number(columns) ||
      rows > limits::kMaxCells || columns > limits::kMaxCells || rows * columns > limits::kMaxCells) {
    return damaged();
  }
  std::vector<std::vector<Cell>> grid(static_cast<size_t>(rows),
                                      std::vector<Cell>(static_cast<size_t>(columns)));
  for (auto& row : grid) {
    for (Cell& cell : row) {
      unsigned long long present = 0;
      if (!in.Number(present)) return damaged();
      if (present) {
        std::string text;
        if (!in.Text(text)) return damaged();
        cell = std::move(text);
      }
    }
  }
  r = GridToTable(grid, static_cast<long>(firstRow), records);
  records.SetTableName(table);
  return r;
}

}  // namespace tavlen
