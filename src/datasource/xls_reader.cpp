// .xls workbooks, read by the .xls module in a child process.
#include "datasource/isolated_run.h"
#include "datasource/read_limits.h"
#include "datasource/workbook_reader.h"
#include "datasource/xls_module.h"
#include "platform/module_loader.h"

namespace tavlen {

namespace {

// Opened here, before the child starts, so that the child only calls it.
ReadResult OpenXlsModule(const XlsModule*& xls) {
  std::string message;
  xls = ModuleTable<XlsModule>("xls", message);
  if (!xls) return ReadResult::Fail(ReadStatus::UnsupportedFormat, message);
  return {};
}

// What the child sent back does not read as a catalogue or a table.
ReadResult Damaged() {
  return ReadResult::Fail(ReadStatus::CorruptWorkbook, "the workbook is damaged");
}

}  // namespace

// FreeXL trusts lengths written in the file (a damaged one can make it read
// far past its buffers), and so may the container library, so both run in
// a child process.

ReadResult XlsTableNames(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  const XlsModule* xls = nullptr;
  ReadResult r = OpenXlsModule(xls);
  if (!r) return r;
  std::string output;
  r = RunIsolated([&](std::string& out) { return xls->catalogue(path, out); }, output);
  if (!r) return r;
  FieldReader in(output);
  unsigned long long count = 0;
  if (!in.Number(count)) return Damaged();
  for (unsigned long long i = 0; i < count; ++i) {
    std::string name;
    if (!in.Text(name)) return Damaged();
    names.push_back(name);
  }
  SortTableNames(names);
  return {};
}

ReadResult ReadXlsTable(const std::string& path, const std::string& table, RecordSet& records) {
  records.SetColumns({});
  const XlsModule* xls = nullptr;
  ReadResult r = OpenXlsModule(xls);
  if (!r) return r;
  std::string output;
  r = RunIsolated([&](std::string& out) { return xls->tableArea(path, table, out); }, output);
  if (!r) return r;
  FieldReader in(output);
  unsigned long long firstRow = 0, rows = 0, columns = 0;
  if (!in.Number(firstRow) || !in.Number(rows) || !in.Number(columns) || rows > limits::kMaxCells ||
      columns > limits::kMaxCells || rows * columns > limits::kMaxCells) {
    return Damaged();
  }
  std::vector<std::vector<Cell>> grid(static_cast<size_t>(rows),
                                      std::vector<Cell>(static_cast<size_t>(columns)));
  for (auto& row : grid) {
    for (Cell& cell : row) {
      unsigned long long present = 0;
      if (!in.Number(present)) return Damaged();
      if (present) {
        std::string text;
        if (!in.Text(text)) return Damaged();
        cell = std::move(text);
      }
    }
  }
  r = GridToTable(grid, static_cast<long>(firstRow), records);
  records.SetTableName(table);
  return r;
}

}  // namespace tavlen
