/*
 * Orders table names and turns a grid of cells into records, header first, stopping at the first
 * limit exceeded.
 */
#include <algorithm>

#include "datasource/read_limits.h"
#include "datasource/workbook_reader.h"

namespace tavlen {

namespace {
// Folds ASCII letters only; other bytes, such as those of UTF-8 sequences, compare unchanged.
char Fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }
}  // namespace

void SortTableNames(std::vector<std::string>& names) {
  // Names that differ only in case compare equal and keep their incoming order.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Fold(x) < Fold(y); });
  });
}

ReadResult GridToTable(const std::vector<std::vector<Cell>>& grid, long firstRow,
                       RecordSet& records) {
  // Reset before the checks, so an early failure does not leave the previous column names.
  records.SetColumns({});
  if (grid.empty()) return ReadResult::Fail(ReadStatus::Empty, "the table is empty: no header row");
  std::vector<std::string> names;
  for (const Cell& c : grid[0]) names.push_back(c.value_or(""));
  if (names.size() > limits::kMaxColumns) {
    return ReadResult::Fail(ReadStatus::FileTooLarge, "more than 16384 columns", firstRow);
  }
  records.SetColumns(std::move(names));
  for (size_t r = 1; r < grid.size(); ++r) {
    // With `firstRow` 5, grid[1] is sheet row 6.
    long row = firstRow + static_cast<long>(r);
    if (!records.AppendRow(row, grid[r])) {
      return ReadResult::Fail(ReadStatus::FileTooLarge, records.WhyFull(), row);
    }
  }
  return {};
}

}  // namespace tavlen
