/*
 * Holds a table as one flat run of cells, each a place and length in either the reader's kept text
 * or a pool of copies. SetColumns comes first, because the column count fixes the width of each
 * row. KeepText comes before the rows that view its text, and replacing that text later would
 * leave their places pointing into other content. Reading goes through current_, which is checked
 * before a row is touched.
 */
#include "datasource/record_set.h"

#include <algorithm>

#include "datasource/read_limits.h"
#include "hostif/trap.h"

namespace tavlen {

void RecordSet::SetColumns(std::vector<std::string> names) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i].empty()) names[i] = "F" + std::to_string(i + 1);
  }
  columns_ = std::move(names);
  rows_.clear();
  rowSource_.clear();
  extraCells_.clear();
  cells_.clear();
  pool_.clear();
  textBytes_ = 0;
  current_ = 0;
}

std::string_view RecordSet::KeepText(std::string text) {
  // The view is taken after the move: a short string's characters lie inside the object itself, so
  // their address changes.
  text_ = std::move(text);
  return text_;
}

std::string TableTextTooLarge() {
  return "the table holds more than " + std::to_string(limits::kMaxTableTextBytes >> 20) +
         " MiB of text";
}

// Counts a whole further row: with 16 columns, 262,144 rows fill the 4,194,304 cells and the next
// is refused.
bool RecordSet::CellsFull() const { return cells_.size() + columns_.size() > limits::kMaxCells; }

std::string RecordSet::WhyFull() const {
  // Tested in the same order as in AppendCells. A refused row changes nothing, so the state seen
  // here is still the one that refused it.
  if (CellsFull()) return "the table holds too many cells";
  return TableTextTooLarge();
}

void RecordSet::Reserve(size_t rows, size_t textBytes) {
  // No more than the cell limit lets in.
  const size_t fit = columns_.empty() ? 0 : std::min(rows, limits::kMaxCells / columns_.size());
  rows_.reserve(fit);
  rowSource_.reserve(fit);
  cells_.reserve(fit * columns_.size());
  pool_.reserve(std::min(textBytes, limits::kMaxTableTextBytes));
}

template <class Text>
bool RecordSet::AppendCells(long sourceRow, size_t count, Text&& text) {
  if (CellsFull()) return false;
  size_t bytes = 0;
  for (size_t i = 0; i < columns_.size() && i < count; ++i) bytes += text(i).size();
  // Both limits are tested before any member changes, so a refused row leaves no trace.
  if (textBytes_ + bytes > limits::kMaxTableTextBytes) return false;
  textBytes_ += bytes;
  rows_.push_back(cells_.size());
  rowSource_.push_back(sourceRow);
  for (size_t i = columns_.size(); i < count; ++i) {
    if (!text(i).empty()) {
      extraCells_.push_back(sourceRow);
      break;
    }
  }
  // Where the kept text lies, as a number: a cell may lie in any other
  // buffer. Places in it stay below kInText.
  const auto kept = reinterpret_cast<uintptr_t>(text_.data());
  const size_t keptSize = std::min<size_t>(text_.size(), kInText);
  for (size_t i = 0; i < columns_.size(); ++i) {
    CellRef ref;
    if (i < count) {
      const std::string_view cell = text(i);
      if (!cell.empty()) {
        ref.length = static_cast<uint32_t>(cell.size());
        // Below the kept text this wraps round to a large number.
        const uintptr_t place = reinterpret_cast<uintptr_t>(cell.data()) - kept;
        // With 500 bytes kept at address 1000, a cell of 10 bytes at 1200 gets place 200, while
        // one at 900 wraps and is copied. The second test makes sure the cell's end lies inside
        // too.
        if (place < keptSize && cell.size() <= keptSize - place) {
          ref.offset = kInText | static_cast<uint32_t>(place);
        } else {
          // The text limit of 64 MiB keeps pool offsets far below kInText, so that bit stays free
          // to tell the buffers apart.
          ref.offset = static_cast<uint32_t>(pool_.size());
          pool_.append(cell);
        }
      }
    }
    cells_.push_back(ref);
  }
  return true;
}

bool RecordSet::AppendRow(long sourceRow, const std::vector<Cell>& cells) {
  return AppendCells(sourceRow, cells.size(), [&](size_t i) {
    return cells[i] ? std::string_view(*cells[i]) : std::string_view();
  });
}

bool RecordSet::AppendRow(long sourceRow, const std::vector<std::string_view>& cells) {
  return AppendCells(sourceRow, cells.size(), [&](size_t i) { return cells[i]; });
}

int RecordSet::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns_.size(); ++i) {
    if (EqualsIgnoringCase(columns_[i], name)) return static_cast<int>(i);
  }
  return -1;
}

void RecordSet::RequireCurrent() const {
  if (Eof()) throw Failure(3021, "No current record.");
}

Cell RecordSet::Field(std::string_view name) const {
  int index = ColumnIndex(name);
  // Tested before the current row, so an unknown column is reported even for a table without rows.
  if (index < 0) {
    throw Failure(3265, "Item not found in this collection: no column \"" + std::string(name) +
                            "\" in " +
                            (tableName_.empty() ? std::string("the table") : tableName_));
  }
  RequireCurrent();
  std::optional<std::string_view> v = Value(index);
  return v ? Cell(std::string(*v)) : Cell();
}

// The view points into the table's own buffers and must not outlive a change to them: appending
// may move pool_.
std::optional<std::string_view> RecordSet::Value(int index) const {
  RequireCurrent();
  if (index < 0 || static_cast<size_t>(index) >= columns_.size()) {
    throw Failure(9, "Subscript out of range");
  }
  const CellRef& ref = cells_[rows_[current_] + static_cast<size_t>(index)];
  if (ref.length == kNull) return std::nullopt;
  if (ref.offset & kInText)
    return std::string_view(text_).substr(ref.offset & ~kInText, ref.length);
  return std::string_view(pool_).substr(ref.offset, ref.length);
}

long RecordSet::SourceRow() const {
  RequireCurrent();
  return rowSource_[current_];
}

}  // namespace tavlen
