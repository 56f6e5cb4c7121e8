// .xls workbooks through FreeXL.
#include <freexl.h>
#include <sys/stat.h>

#include <algorithm>

#include "datasource/cell_text.h"
#include "datasource/file_bytes.h"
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

ReadResult XlsTableNames(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  XlsFile file;
  ReadResult r = file.Open(path);
  if (!r) return r;
  std::vector<std::string> sheets;
  r = file.SheetNames(sheets);
  if (!r) return r;
  for (std::string& s : sheets) names.push_back(s + "$");
  SortTableNames(names);
  return {};
}

ReadResult ReadXlsTable(const std::string& path, const std::string& table, RecordSet& records) {
  records.SetColumns({});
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
  if (usedRows == 0)
    return ReadResult::Fail(ReadStatus::Empty, "the worksheet is empty: no header row");
  // The used area: from the first row and column that hold a value.
  std::vector<std::vector<Cell>> used;
  for (size_t row = firstRow; row < usedRows; ++row) {
    used.emplace_back(grid[row].begin() + static_cast<std::ptrdiff_t>(firstColumn),
                      grid[row].begin() + static_cast<std::ptrdiff_t>(usedColumns));
  }
  r = GridToTable(used, static_cast<long>(firstRow) + 1, records);
  records.SetTableName(table);
  return r;
}

}  // namespace tavlen
