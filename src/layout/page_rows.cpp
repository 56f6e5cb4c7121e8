/*
 * Decides whether a node's first-page or second-page items place it in a given page and row, and
 * groups a tree's nodes by that choice. The Tag functions answer for one node. The index works
 * from slots instead: they become entries, the entries are sorted, and each run of equal page and
 * row becomes a span into one shared node array. Both sides must apply the same rule, or a lookup
 * would list nodes that BelongsToRow denies.
 */
#include "layout/page_rows.h"

#include <algorithm>

#include "hierarchy/node_tree.h"
#include "hierarchy/row_sort.h"
#include "hierarchy/tag_record.h"
#include "hierarchy/tag_scan.h"

namespace tavlen {

bool UsesSecondPageItems(int16_t page, int16_t row) { return page > 1 && row == 1; }

bool BelongsToRow(const std::string& tag, int16_t page, int16_t row) {
  if (UsesSecondPageItems(page, row))
    return GetSecondPageNumber(tag) == page && GetSecondPageNodeLevel(tag) == row;
  return GetFirstPageNumber(tag) == page && GetFirstPageNodeLevel(tag) == row;
}

bool HeadsContinuationPage(const std::string& tag, int16_t page) {
  // Without the page test, page 1 would fall through to the first-page items and its own top node
  // would count as a continuation head.
  return page > 1 && BelongsToRow(tag, page, 1);
}

PagePoint CoordinatesOnPage(const std::string& tag, int16_t page, int16_t row) {
  if (UsesSecondPageItems(page, row)) return {GetNodeSecondX(tag), GetNodeSecondY(tag)};
  return {GetNodeFirstX(tag), GetNodeFirstY(tag)};
}

int16_t PositionOnPage(const std::string& tag, int16_t page, int16_t row) {
  return UsesSecondPageItems(page, row) ? GetSecondPageNodePosition(tag)
                                        : GetFirstPageNodePosition(tag);
}

RowSlots ReadRowSlots(const std::string& tag) { return RowSlotsOf(ScanTag(tag)); }

RowSlots RowSlotsOf(const TagValues& v) {
  return {v.firstPageNumber, v.firstPageLevel, v.secondPageNumber, v.secondPageLevel};
}

namespace {
std::vector<RowSlots> ReadAllSlots(const NodeTree& tree) {
  std::vector<RowSlots> slots;
  slots.reserve(static_cast<size_t>(tree.Count()));
  for (const Node& node : tree) slots.push_back(ReadRowSlots(node.Tag()));
  return slots;
}
}  // namespace

PageRowIndex::PageRowIndex(const NodeTree& tree) : PageRowIndex(tree, ReadAllSlots(tree)) {}

// A node with first slots (1, 3) and second slots (2, 1) gives two entries, both with its index;
// first slots (2, 1) alone give none.
std::vector<RowEntry> SortedRowEntries(std::span<const RowSlots> slots) {
  std::vector<RowEntry> entries;
  entries.reserve(slots.size());
  for (uint32_t i = 0; i < slots.size(); ++i) {
    const RowSlots& s = slots[i];
    // By its first-page items a node can stand anywhere on page 1 and below
    // row 1 of a later page; by its second-page items only at the top of a
    // later page.
    if (s.firstPage >= 1 && s.firstRow >= 1 && !UsesSecondPageItems(s.firstPage, s.firstRow))
      entries.push_back({s.firstPage, s.firstRow, i});
    if (s.secondPage > 1 && s.secondRow == 1) entries.push_back({s.secondPage, 1, i});
  }
  SortByPageAndRow(
      entries, [](const RowEntry& e) { return e.page; }, [](const RowEntry& e) { return e.row; });
  return entries;
}

PageRowIndex::PageRowIndex(const NodeTree& tree, std::span<const RowSlots> slots) {
  // Surplus slots are dropped because every entry's index is looked up in the tree below.
  const std::vector<RowEntry> entries =
      SortedRowEntries(slots.first(std::min(slots.size(), static_cast<size_t>(tree.Count()))));
  nodes_.reserve(entries.size());
  for (const RowEntry& e : entries) nodes_.push_back(&tree.Item(static_cast<int>(e.index) + 1));
  // The spans are taken only now that nodes_ is full, since a later reallocation would leave them
  // dangling. Rows (1,1), (1,2), (1,2) give the runs 0..1 and 1..3, ends excluded.
  for (size_t i = 0; i < entries.size();) {
    size_t j = i;
    while (j < entries.size() && entries[j].page == entries[i].page &&
           entries[j].row == entries[i].row)
      ++j;
    rows_.push_back(
        {entries[i].page, entries[i].row, std::span<Node* const>(nodes_.data() + i, j - i)});
    i = j;
  }
}

std::span<Node* const> PageRowIndex::Nodes(int16_t page, int16_t row) const {
  // The comparison must match the order of the sort. The search stops at the first row not before
  // the key, which may be a later one, hence the equality check.
  auto it = std::lower_bound(rows_.begin(), rows_.end(), std::make_pair(page, row),
                             [](const Row& r, const std::pair<int16_t, int16_t>& key) {
                               return r.page != key.first ? r.page < key.first : r.row < key.second;
                             });
  if (it == rows_.end() || it->page != page || it->row != row) return {};
  return it->nodes;
}

}  // namespace tavlen
