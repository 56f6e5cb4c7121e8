#pragma once
// Linear-time orderings for the passes that walk pages, rows and places:
// counting sorts, so that the time per node does not grow with the size of
// the chart. Both keep the collection order of equal keys.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace tavlen {

// Orders `items` by page, then row (both 0 or more), keeping the given order
// among equal keys. `page(item)` and `row(item)` give the keys.
template <class T, class Page, class Row>
void SortByPageAndRow(std::vector<T>& items, Page&& page, Row&& row) {
  if (items.size() < 2) return;
  auto countingSort = [&](auto&& key) {
    size_t largest = 0;
    for (const T& item : items) largest = std::max(largest, static_cast<size_t>(key(item)));
    std::vector<size_t> start(largest + 2, 0);
    for (const T& item : items) ++start[static_cast<size_t>(key(item)) + 1];
    for (size_t k = 1; k < start.size(); ++k) start[k] += start[k - 1];
    std::vector<T> sorted(items.size());
    for (T& item : items) sorted[start[static_cast<size_t>(key(item))]++] = std::move(item);
    items = std::move(sorted);
  };
  // Least significant key first: each pass keeps the order of the one before.
  countingSort(row);
  countingSort(page);
}

// Orders (place, item) pairs by place, keeping the given order among equal
// places.
template <class K, class T>
void SortByPlace(std::vector<std::pair<K, T>>& items) {
  if (items.size() < 2) return;
  auto [low, high] = std::minmax_element(
      items.begin(), items.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // The places of one row are mostly 1..m; other rows are sorted by
  // comparison. The bound is compared as a size: for a row of more than
  // 16,000 nodes it is past what a 16-bit place holds.
  if (low->first < 0 || static_cast<size_t>(high->first) > 2 * items.size() + 16) {
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return;
  }
  SortByPageAndRow(
      items, [](const auto&) { return 0; }, [](const auto& item) { return item.first; });
}

// Walks the rows of `page` among `members` (ordered by page and row; `next`
// is the first member not walked yet, and is moved past the page) and
// numbers the children of each row's nodes left to right: the nodes in the
// order of their places, of several with one place only the first in
// collection order, places outside 1..n counting as none. `placeOf(node)`
// gives a node's place; `numberChildren(node, first)` numbers its children
// from `first` and returns the next free place.
template <class Member, class PlaceOf, class NumberChildren>
void NumberPageRows(const std::vector<Member>& members, size_t& next, int page, int n,
                    PlaceOf&& placeOf, NumberChildren&& numberChildren) {
  using NodePointer = decltype(members.front().node);
  std::vector<std::pair<int16_t, NodePointer>> row;
  while (next < members.size() && members[next].page == page) {
    const auto r = members[next].row;
    row.clear();
    for (; next < members.size() && members[next].page == page && members[next].row == r; ++next)
      row.emplace_back(placeOf(*members[next].node), members[next].node);
    SortByPlace(row);
    int first = 1;
    for (size_t i = 0; i < row.size(); ++i) {
      const int16_t place = row[i].first;
      if (place < 1 || place > n || (i > 0 && row[i - 1].first == place)) continue;
      first = numberChildren(*row[i].second, first);
    }
  }
}

}  // namespace tavlen
