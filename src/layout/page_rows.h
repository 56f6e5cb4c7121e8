#pragma once
// Which node is drawn where: the page record rule. On page 1 a node is
// found by its first-page items; on a later page the head in row 1 by its
// second-page items and every other row by its first-page items. The
// coordinates and the place of a node on that page follow the same choice.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tavlen {

class Node;
class NodeTree;
struct TagValues;

// The Tag items that stand for a node in row `row` of page `page`.
bool UsesSecondPageItems(int16_t page, int16_t row);

// True when the Tag's page number and row, read by the rule, equal
// `page` and `row`.
bool BelongsToRow(const std::string& tag, int16_t page, int16_t row);

// True when the Tag is that of the head of continuation page `page` (> 1).
bool HeadsContinuationPage(const std::string& tag, int16_t page);

struct PagePoint {
  double x = 0;
  double y = 0;
};

// The node's coordinates on `page` when it is drawn in `row` there.
PagePoint CoordinatesOnPage(const std::string& tag, int16_t page, int16_t row);

// The node's place in `row` of `page` (left to right, 1-based).
int16_t PositionOnPage(const std::string& tag, int16_t page, int16_t row);

// A node's page numbers and rows as its Tag holds them.
struct RowSlots {
  int16_t firstPage = 0;
  int16_t firstRow = 0;
  int16_t secondPage = 0;
  int16_t secondRow = 0;
};
RowSlots ReadRowSlots(const std::string& tag);
RowSlots RowSlotsOf(const TagValues& values);

// A node's entry in a row of a page, by its collection index - 1.
struct RowEntry {
  int16_t page;
  int16_t row;
  uint32_t index;
};
// The entries of every node by its slots (given in collection order): a
// node stands in its first-page row, and a continuation page's head also
// at the top of that page. Ordered by page, then row, then collection order.
std::vector<RowEntry> SortedRowEntries(std::span<const RowSlots> slots);

// For every page and row, the nodes that belong to it, in collection order;
// built once from the Tags (a later change of a Tag is not seen).
class PageRowIndex {
 public:
  struct Row {
    int16_t page;
    int16_t row;
    std::span<Node* const> nodes;
  };

  explicit PageRowIndex(const NodeTree& tree);
  // From the slots of every node, already read, in collection order.
  PageRowIndex(const NodeTree& tree, std::span<const RowSlots> slots);
  PageRowIndex(const PageRowIndex&) = delete;
  PageRowIndex& operator=(const PageRowIndex&) = delete;
  PageRowIndex(PageRowIndex&&) = default;
  PageRowIndex& operator=(PageRowIndex&&) = default;

  // Empty when no node belongs there.
  std::span<Node* const> Nodes(int16_t page, int16_t row) const;
  // Every non-empty row, ordered by page, then row.
  const std::vector<Row>& Rows() const { return rows_; }

 private:
  std::vector<Node*> nodes_;
  std::vector<Row> rows_;
};

}  // namespace tavlen
