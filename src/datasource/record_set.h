#pragma once
// The record model of a data source: one table of named columns (header
// order) and rows (stored order), walked forwards with MoveFirst, MoveNext
// and Eof. Columns are found by name ignoring letter case; an empty cell is
// null, which differs from an empty text. Every reader fills one of these and
// the record set then holds all it needs: the file may go away afterwards.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/text_folding.h"

namespace tavlen {

// A cell's value: nullopt for an empty cell.
using Cell = std::optional<std::string>;

class RecordSet {
 public:
  // ---- building (readers) ----
  // Empty header cells are named "F1", "F2", ... after their place. Starts
  // the table afresh, but for the text it keeps (KeepText).
  void SetColumns(std::vector<std::string> names);
  // Keeps a reader's `text` in the table and returns where it now stands:
  // a cell of a later row that views it there is kept as its place in it
  // instead of a copy of its text.
  std::string_view KeepText(std::string text);
  // Appends a row that starts at `sourceRow` of the file (its line or sheet
  // row). Missing cells are null, cells beyond the last column are dropped,
  // empty texts become null. Returns false, appending nothing, when the table
  // would grow beyond limits::kMaxCells cells or limits::kMaxTableTextBytes.
  bool AppendRow(long sourceRow, const std::vector<Cell>& cells);
  // The same for a row of texts, where an empty text is an empty cell.
  bool AppendRow(long sourceRow, const std::vector<std::string_view>& cells);
  // Makes room for about `rows` rows holding `textBytes` of text in all, so
  // that appending them moves nothing (a guess: more or fewer may follow).
  void Reserve(size_t rows, size_t textBytes);
  // Why AppendRow refused the latest row: too many cells or too much text.
  std::string WhyFull() const;
  void SetTableName(std::string name) { tableName_ = std::move(name); }
  // Rows (their source rows) that had values beyond the last column, which
  // no column name can reach: the caller tells the user.
  const std::vector<long>& RowsWithExtraCells() const { return extraCells_; }
  size_t CellCount() const { return cells_.size(); }

  // ---- reading ----
  const std::string& TableName() const { return tableName_; }
  const std::vector<std::string>& Columns() const { return columns_; }
  // The first column whose name equals `name` ignoring letter case; -1 if none.
  int ColumnIndex(std::string_view name) const;
  long RecordCount() const { return static_cast<long>(rows_.size()); }

  void MoveFirst() { current_ = 0; }
  void MoveNext() {
    if (current_ < rows_.size()) ++current_;
  }
  // True once the walk is past the last row (and for a table without rows).
  // (Named so because EOF is a macro of the C library.)
  bool Eof() const { return current_ >= rows_.size(); }

  // The current row's cell of the column `name` (any letter case). Fails
  // with Failure 3265 for an unknown column and 3021 past the last row.
  Cell Field(std::string_view name) const;
  // The current row's cell of column `index`, without copying.
  std::optional<std::string_view> Value(int index) const;
  // Where the current row starts in the file (1-based line or sheet row).
  long SourceRow() const;
  // 1-based place of the current row among all rows.
  long RecordNumber() const { return static_cast<long>(current_) + 1; }

 private:
  struct CellRef {
    uint32_t offset = 0;  // in pool_, or with kInText in text_
    uint32_t length = kNull;
  };
  static constexpr uint32_t kNull = UINT32_MAX;
  static constexpr uint32_t kInText = uint32_t{1} << 31;
  void RequireCurrent() const;
  // AppendRow of `count` cells, `text(i)` the i-th one ("" for an empty cell).
  template <class Text>
  bool AppendCells(long sourceRow, size_t count, Text&& text);
  // Another row would take the table beyond limits::kMaxCells.
  bool CellsFull() const;

  std::string tableName_;
  std::vector<std::string> columns_;
  std::vector<long> rowSource_;
  std::vector<long> extraCells_;
  std::vector<CellRef> cells_;  // rows_.size() * columns_.size(), row by row
  std::vector<size_t> rows_;    // first cell of each row
  std::string text_;            // the kept text, which cells may view
  std::string pool_;            // the texts of the other cells, back to back
  size_t textBytes_ = 0;        // of all cells, kept in text_ or copied
  size_t current_ = 0;
};

// "the table holds more than 64 MiB of text".
std::string TableTextTooLarge();

}  // namespace tavlen
