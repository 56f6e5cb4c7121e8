#pragma once
// Linear-time orderings for the passes that walk pages, rows and places:
// counting sorts, so that the time per node does not grow with the size of
// the chart. Both keep the collection order of equal keys.

#include <algorithm>
#include <cstddef>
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
  // comparison.
  if (low->first < 0 || high->first > static_cast<K>(2 * items.size() + 16)) {
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return;
  }
  SortByPageAndRow(
      items, [](const auto&) { return 0; }, [](const auto& item) { return item.first; });
}

}  // namespace tavlen
