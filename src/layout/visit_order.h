#pragma once
// The order in which the coordinate passes visit the nodes of one row of a
// page: by increasing place, and of several nodes with the same place only
// the first in collection order; places outside 1..n are never visited.

#include <cstdint>
#include <span>
#include <vector>

namespace tavlen {

// `place(node)` gives each node's place; `rowNodes` are in collection order.
// The order goes to `order`, whose room is reused from row to row.
template <class T, class Place>
void VisitOrder(std::span<const T> rowNodes, int nodeCount, Place&& place, std::vector<T>& order);

}  // namespace tavlen

#include <utility>

#include "hierarchy/row_sort.h"

namespace tavlen {

template <class T, class Place>
void VisitOrder(std::span<const T> rowNodes, int nodeCount, Place&& place, std::vector<T>& order) {
  order.clear();
  // A row of one node needs no sorting.
  if (rowNodes.size() == 1) {
    const int k = place(rowNodes[0]);
    if (k >= 1 && k <= nodeCount) order.push_back(rowNodes[0]);
    return;
  }
  std::vector<std::pair<int, T>> byPlace;
  byPlace.reserve(rowNodes.size());
  for (const T& node : rowNodes) {
    const int k = place(node);
    if (k >= 1 && k <= nodeCount) byPlace.emplace_back(k, node);
  }
  SortByPlace(byPlace);
  for (size_t i = 0; i < byPlace.size(); ++i) {
    if (i == 0 || byPlace[i].first != byPlace[i - 1].first) order.push_back(byPlace[i].second);
  }
}

}  // namespace tavlen
