#include "layout/layout_context.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hierarchy/page_plan.h"
#include "hierarchy/tag_record.h"
#include "hierarchy/tag_scan.h"
#include "layout/hierarchy_map.h"
#include "layout/visit_order.h"

namespace tavlen {

LayoutContext::LayoutContext(NodeTree& tree, const ChartOptions& options)
    : options(options),
      nodeCount(CheckedNodeCount(tree)),
      depth(LayoutDepth(tree, options)),
      tree_(tree),
      records_(ReadRecords(tree)),
      index_(tree, SlotsOf(records_)) {}

LayoutContext::LayoutContext(NodeTree& tree, const ChartOptions& options, const PagePlan& plan,
                             Tags tags)
    : options(options),
      nodeCount(CheckedNodeCount(tree)),
      depth(WalkedRows(plan.deepestLevel, options)),
      tree_(tree),
      records_(RecordsOf(plan)),
      index_(tree, SlotsOf(records_)),
      measuring_(tags == Tags::Untouched) {}

std::vector<LayoutContext::NodeRecord> LayoutContext::RecordsOf(const PagePlan& plan) {
  std::vector<NodeRecord> records;
  records.reserve(plan.nodes.size());
  for (const NodePages& p : plan.nodes) {
    NodeRecord r;
    r.slots = {p.firstPage, p.row, p.secondPage, p.pageHead};
    r.firstPlace = p.firstPlace;
    r.secondPlace = p.secondPlace;
    r.sibling = p.sibling;
    records.push_back(r);
  }
  return records;
}

std::vector<LayoutContext::NodeRecord> LayoutContext::ReadRecords(const NodeTree& tree) {
  std::vector<NodeRecord> records;
  records.reserve(static_cast<size_t>(tree.Count()));
  for (const Node& node : tree) {
    const TagValues v = ScanTag(node.Tag());
    NodeRecord r;
    r.slots = RowSlotsOf(v);
    r.firstPlace = v.firstPagePosition;
    r.secondPlace = v.secondPagePosition;
    r.sibling = v.syblingNumber;
    r.firstX.value = v.firstX;
    r.secondX.value = v.secondX;
    r.hasCoordinates = v.hasFirstX || v.hasFirstY || v.hasSecondX || v.hasSecondY;
    records.push_back(r);
  }
  return records;
}

std::vector<RowSlots> LayoutContext::SlotsOf(const std::vector<NodeRecord>& records) {
  std::vector<RowSlots> slots;
  slots.reserve(records.size());
  for (const NodeRecord& r : records) slots.push_back(r.slots);
  return slots;
}

const LayoutContext::NodeRecord& LayoutContext::RecordOf(const Node& node) const {
  return records_[static_cast<size_t>(node.Index() - 1)];
}
LayoutContext::NodeRecord& LayoutContext::RecordOf(const Node& node) {
  return records_[static_cast<size_t>(node.Index() - 1)];
}

void LayoutContext::FetchRows(size_t next, size_t later) const {
  // Enough nodes to cover a row's walk until FetchAhead takes over.
  constexpr size_t kNodes = 16;
  const auto& rows = index_.Rows();
  if (next < rows.size()) {
    const auto nodes = rows[next].nodes;
    for (size_t i = 0; i < std::min(kNodes, nodes.size()); ++i) FetchRecordAndChildren(nodes[i]);
  }
  if (later < rows.size()) {
    const auto nodes = rows[later].nodes;
    for (size_t i = 0; i < std::min(kNodes, nodes.size()); ++i) Fetch(nodes[i]);
  }
}

void LayoutContext::FetchAhead(const std::vector<Node*>& order, size_t i) const {
  FetchAhead(order, i, [](const Node* node) { return node; });
}

bool LayoutContext::HeadsContinuationPage(const Node& node, int16_t page) const {
  const RowSlots& s = RecordOf(node).slots;
  return page > 1 && s.secondPage == page && s.secondRow == 1;
}

bool LayoutContext::BelongsToRow(const Node& node, int16_t page, int16_t row) const {
  const RowSlots& s = RecordOf(node).slots;
  if (UsesSecondPageItems(page, row)) return s.secondPage == page && s.secondRow == row;
  return s.firstPage == page && s.firstRow == row;
}

void LayoutContext::ByFirstPlace(const PageRowIndex::Row& row, std::vector<Node*>& order) const {
  VisitOrder(
      row.nodes, nodeCount, [&](const Node& node) { return RecordOf(node).firstPlace; }, order);
}

void LayoutContext::ByPlaceOnPage(const PageRowIndex::Row& row, std::vector<Node*>& order) const {
  const bool second = UsesSecondPageItems(row.page, row.row);
  VisitOrder(
      row.nodes, nodeCount,
      [&](const Node& node) {
        return second ? RecordOf(node).secondPlace : RecordOf(node).firstPlace;
      },
      order);
}

bool LayoutContext::Measure(double x, double& said) {
  if (!std::isfinite(x)) {
    measureFailed_ = true;
    return false;
  }
  said = TextValue(x);
  return true;
}

bool LayoutContext::MeasureY(double y, double& said) {
  if (hasLastY_ && y == lastY_) {
    said = lastYSaid_;
    return true;
  }
  if (!Measure(y, said)) return false;
  lastY_ = y;
  lastYSaid_ = said;
  hasLastY_ = true;
  return true;
}

template <class Setter>
void LayoutContext::Write(Node& node, Coordinate& item, double x, Setter setter) {
  if (measuring_) {
    if (Measure(x, item.value)) item.written = true;
    return;
  }
  // Only a finite value has a text; the setter reports any other, after
  // the writes before it.
  if (!std::isfinite(x)) {
    if (item.pending) setter(node, item.last);
    item.pending = false;
    setter(node, x);
    return;
  }
  // The value the Tag will say.
  const double said = TextValue(x);
  // Writing the text the Tag already holds would give the same Tag.
  if (item.written && said == item.value) return;
  item.value = said;
  if (item.written) {
    // The item is in the Tag already: only its number is to change.
    item.pending = true;
    item.last = x;
    return;
  }
  setter(node, x);
  item.written = true;
}

void LayoutContext::Flush() {
  const size_t count = std::min(records_.size(), static_cast<size_t>(tree_.Count()));
  for (size_t i = 0; i < count; ++i) {
    NodeRecord& r = records_[i];
    if (!r.firstX.pending && !r.secondX.pending) continue;
    Node& node = tree_.Item(static_cast<int>(i + 1));
    if (r.firstX.pending) SetNodeFirstX(node, r.firstX.last);
    if (r.secondX.pending) SetNodeSecondX(node, r.secondX.last);
    r.firstX.pending = r.secondX.pending = false;
  }
}

void LayoutContext::SetFirstX(Node& node, double x) {
  NodeRecord& r = RecordOf(node);
  Write(node, r.firstX, x, SetNodeFirstX);
  r.hasCoordinates = true;
}
void LayoutContext::SetSecondX(Node& node, double x) {
  NodeRecord& r = RecordOf(node);
  Write(node, r.secondX, x, SetNodeSecondX);
  r.hasCoordinates = true;
}

void LayoutContext::SetFirstPoint(Node& node, double x, double y) {
  NodeRecord& r = RecordOf(node);
  if (measuring_) {
    if (Measure(x, r.firstX.value) && MeasureY(y, r.firstY)) r.firstX.written = true;
    r.hasCoordinates = true;
    return;
  }
  if (!r.hasCoordinates && std::isfinite(x) && std::isfinite(y)) {
    constexpr std::string_view kX = "FirstX=", kY = "FirstY=";
    char items[kX.size() + kY.size() + 2 * kNumberTextRoom];
    char* xText = std::copy(kX.begin(), kX.end(), items);
    // Each value's text is written with what it reads back as, which is
    // read from the text only where the digits do not give it.
    double xSaid = 0, ySaid = 0;
    bool xKnown = false, yKnown = false;
    char* o = WriteDoubleText(xText, x, xSaid, xKnown);
    if (!xKnown) xSaid = ParseDouble(std::string_view(xText, static_cast<size_t>(o - xText)));
    char* yText = std::copy(kY.begin(), kY.end(), o);
    o = WriteDoubleText(yText, y, ySaid, yKnown);
    std::string tag;
    tag.reserve(node.Tag().size() + static_cast<size_t>(o - items));
    tag.append(node.Tag()).append(items, static_cast<size_t>(o - items));
    // The two items come last, and nothing before them cuts their values:
    // the point they read back as is kept beside the Tag.
    if ((yKnown || ReadDouble(std::string_view(yText, static_cast<size_t>(o - yText)), ySaid)) &&
        !HoldsFirstPointItems(node.Tag()))
      node.SetTag(std::move(tag), {xSaid, ySaid});
    else
      node.SetTag(std::move(tag));
    r.firstX.value = xSaid;
    r.firstX.written = true;
    r.hasCoordinates = true;
    return;
  }
  SetFirstX(node, x);
  SetNodeFirstY(node, y);
}

double LayoutContext::XOnPage(const Node& node, int16_t page, int16_t row) const {
  return UsesSecondPageItems(page, row) ? SecondX(node) : FirstX(node);
}
void LayoutContext::SetXOnPage(Node& node, int16_t page, int16_t row, double x) {
  if (UsesSecondPageItems(page, row))
    SetSecondX(node, x);
  else
    SetFirstX(node, x);
}

}  // namespace tavlen
