/*
 * Gives the coordinate passes a working copy of the nodes' pages, places and x values, so that
 * they need not read the Tags again and again. Both constructors feed Arrange, which numbers the
 * nodes by Id and lists each row's nodes in visiting order. The setters keep each value as its
 * text reads back, so later passes compute with what the Tag will say. A repeated change of x
 * waits in the record until Flush, whereas y goes to the Tag at once. When measuring, the setters
 * change the records alone and leave the Tags untouched.
 */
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
#include "hierarchy/tree_links.h"
#include "layout/hierarchy_map.h"
#include "layout/visit_order.h"

namespace tavlen {

LayoutContext::LayoutContext(NodeTree& tree, const ChartOptions& options)
    : options(options),
      nodeCount(CheckedNodeCount(tree)),
      depth(LayoutDepth(tree, options)),
      tree_(tree) {
  // Arrange asks for a record several times, so the Tags are scanned once up front and handed out
  // by reference.
  const std::vector<NodeRecord> byIndex = ReadRecords(tree);
  Arrange(
      byIndex.size(), [&](uint32_t i) -> const NodeRecord& { return byIndex[i]; }, TreeLinks(tree));
}

LayoutContext::LayoutContext(NodeTree& tree, const ChartOptions& options, const PagePlan& plan,
                             const TreeLinks& links, Tags tags)
    : options(options),
      nodeCount(CheckedNodeCount(tree)),
      depth(WalkedRows(plan.deepestLevel, options)),
      tree_(tree),
      measuring_(tags == Tags::Untouched) {
  Arrange(
      plan.nodes.size(),
      [&](uint32_t i) {
        // Each request builds its record afresh from the plan, which holds no coordinates, so none
        // are filled in here.
        const NodePages& p = plan.nodes[i];
        NodeRecord r;
        r.slots = {p.firstPage, p.row, p.secondPage, p.pageHead};
        r.firstPlace = p.firstPlace;
        r.secondPlace = p.secondPlace;
        r.sibling = p.sibling;
        return r;
      },
      links);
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
    // One coordinate item of the four is enough: SetFirstPoint may append its pair only to a Tag
    // that has none of them.
    r.hasCoordinates = v.hasFirstX || v.hasFirstY || v.hasSecondX || v.hasSecondY;
    records.push_back(r);
  }
  return records;
}

template <class RecordAt>
void LayoutContext::Arrange(size_t count, RecordAt recordAt, const TreeLinks& links) {
  const uint32_t n = static_cast<uint32_t>(count);
  std::vector<RowSlots> slots;
  slots.reserve(n);
  for (uint32_t i = 0; i < n; ++i) slots.push_back(recordAt(i).slots);
  // The sorting puts entries of one page and row side by side, which the grouping loop below
  // relies on.
  const std::vector<RowEntry> entries = SortedRowEntries(slots);

  // Each row's nodes and its two visiting orders, by collection index, one
  // after the other in `lists`; the nodes are numbered in the order of the
  // rows' first visits, the rest after them in collection order.
  constexpr Id kNoId = TreeLinks::kNone;
  std::vector<Id> idOf(n, kNoId);
  indexOf_.reserve(n);
  // The first call for a node settles its Id and later calls change nothing, so the closing sweep
  // over all indices adds only the nodes that no row visited. idOf and indexOf_ stay inverse to
  // each other.
  auto number = [&](uint32_t index) {
    if (idOf[index] != kNoId) return;
    idOf[index] = static_cast<Id>(indexOf_.size());
    indexOf_.push_back(index);
  };
  // Offsets, not pointers, because `lists` may move as it grows. Equal byFirst and byOnPage mean
  // that the row has a single order serving both purposes.
  struct Lists {
    size_t nodes, byFirst, byOnPage, end;
  };
  std::vector<uint32_t> lists;
  std::vector<Lists> bounds;
  std::vector<uint32_t> order;
  for (size_t i = 0; i < entries.size();) {
    size_t j = i;
    while (j < entries.size() && entries[j].page == entries[i].page &&
           entries[j].row == entries[i].row)
      ++j;
    const int16_t page = entries[i].page, row = entries[i].row;
    Lists b{};
    b.nodes = lists.size();
    for (size_t k = i; k < j; ++k) lists.push_back(entries[k].index);
    // This view holds only until the insert below, which may move the storage; the second
    // VisitOrder therefore makes its own.
    const std::span<const uint32_t> nodes(lists.data() + b.nodes, j - i);
    VisitOrder(
        nodes, nodeCount, [&](uint32_t k) { return recordAt(k).firstPlace; }, order);
    for (uint32_t k : order) number(k);
    b.byFirst = lists.size();
    lists.insert(lists.end(), order.begin(), order.end());
    b.byOnPage = b.byFirst;
    if (UsesSecondPageItems(page, row)) {
      VisitOrder(
          std::span<const uint32_t>(lists.data() + b.nodes, j - i), nodeCount,
          [&](uint32_t k) { return recordAt(k).secondPlace; }, order);
      b.byOnPage = lists.size();
      lists.insert(lists.end(), order.begin(), order.end());
    }
    b.end = lists.size();
    bounds.push_back(b);
    // The three views stay empty until rowIds_ is complete and its storage no longer moves.
    rows_.push_back({page, row, {}, {}, {}});
    i = j;
  }
  for (uint32_t index = 0; index < n; ++index) number(index);

  // The same lists by Id.
  rowIds_.reserve(lists.size());
  for (uint32_t index : lists) rowIds_.push_back(idOf[index]);
  for (size_t r = 0; r < rows_.size(); ++r) {
    const Lists& b = bounds[r];
    const Id* at = rowIds_.data();
    // With offsets 0, 3, 6 and end 9, the first order is 3 to 6 and the one on the page 6 to 9.
    // With a single order, offsets 0, 3, 3 and end 6, both views cover 3 to 6.
    const size_t byFirstEnd = b.byOnPage == b.byFirst ? b.end : b.byOnPage;
    rows_[r].nodes = {at + b.nodes, b.byFirst - b.nodes};
    rows_[r].byFirstPlace = {at + b.byFirst, byFirstEnd - b.byFirst};
    rows_[r].byPlaceOnPage = {at + b.byOnPage, b.end - b.byOnPage};
  }

  // The records and the reports by Id.
  records_.reserve(n);
  // The reports of `id` lie from reportStart_[id] up to reportStart_[id + 1], hence one entry more
  // than there are nodes. Report counts of 2, 0 and 1 give 0, 2, 2, 3.
  reportStart_.reserve(n + 1);
  reportStart_.push_back(0);
  reports_.reserve(links.reports.size());
  for (Id id = 0; id < n; ++id) {
    const uint32_t index = indexOf_[id];
    records_.push_back(recordAt(index));
    // The links speak of collection indices, so both the lookup and the stored reports are
    // translated.
    for (uint32_t k = links.start[index]; k < links.start[index + 1]; ++k)
      reports_.push_back(idOf[links.reports[k]]);
    reportStart_.push_back(static_cast<uint32_t>(reports_.size()));
  }
}

bool LayoutContext::HeadsContinuationPage(Id id, int16_t page) const {
  const RowSlots& s = records_[id].slots;
  // Page 1 continues nothing, whatever the second slots hold.
  return page > 1 && s.secondPage == page && s.secondRow == 1;
}

bool LayoutContext::BelongsToRow(Id id, int16_t page, int16_t row) const {
  const RowSlots& s = records_[id].slots;
  if (UsesSecondPageItems(page, row)) return s.secondPage == page && s.secondRow == row;
  return s.firstPage == page && s.firstRow == row;
}

// Puts into `said` what the text of `x` would read back as, so that measuring rounds just as
// writing does. A value that is not finite leaves `said` alone and sets a flag that stays set, on
// which MeasureFittedSheet gives up.
bool LayoutContext::Measure(double x, double& said) {
  if (!std::isfinite(x)) {
    measureFailed_ = true;
    return false;
  }
  said = TextValue(x);
  return true;
}

// Remembers the last y, since successive calls with the same y need its text worked out only once.
// A failed value is not remembered.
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
void LayoutContext::Write(Id id, Coordinate& item, double x, Setter setter) {
  if (measuring_) {
    if (Measure(x, item.value)) item.written = true;
    return;
  }
  // Only a finite value has a text; the setter reports any other, after
  // the writes before it.
  if (!std::isfinite(x)) {
    // A held-back value goes out first, so the Tag is as it would be had each write been made at
    // once when the setter meets the bad value.
    Node& node = NodeOf(id);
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
    // Keeps the unrounded number for the setter; a later move replaces it, so many moves cost one
    // Tag write in Flush.
    item.last = x;
    return;
  }
  setter(NodeOf(id), x);
  item.written = true;
}

// Writes the held-back x values. Until it runs, a Tag may show an older x than FirstX or SecondX
// return.
void LayoutContext::Flush() {
  // A tree that lost nodes since has nothing left to write them to.
  const size_t count = static_cast<size_t>(tree_.Count());
  for (Id id = 0; id < records_.size(); ++id) {
    NodeRecord& r = records_[id];
    if ((!r.firstX.pending && !r.secondX.pending) || indexOf_[id] >= count) continue;
    Node& node = NodeOf(id);
    if (r.firstX.pending) SetNodeFirstX(node, r.firstX.last);
    if (r.secondX.pending) SetNodeSecondX(node, r.secondX.last);
    r.firstX.pending = r.secondX.pending = false;
  }
}

void LayoutContext::SetFirstX(Id id, double x) {
  NodeRecord& r = records_[id];
  Write(id, r.firstX, x, SetNodeFirstX);
  r.hasCoordinates = true;
}
void LayoutContext::SetSecondX(Id id, double x) {
  NodeRecord& r = records_[id];
  Write(id, r.secondX, x, SetNodeSecondX);
  r.hasCoordinates = true;
}

void LayoutContext::SetSecondY(Id id, double y) {
  // Nothing is recorded when measuring, because the measured extents use first-page coordinates
  // alone.
  if (!measuring_) SetNodeSecondY(NodeOf(id), y);
}

void LayoutContext::SetFirstPoint(Id id, double x, double y) {
  NodeRecord& r = records_[id];
  if (measuring_) {
    // y is measured only when x succeeded, and the point counts as written only when both did.
    if (Measure(x, r.firstX.value) && MeasureY(y, r.firstY)) r.firstX.written = true;
    r.hasCoordinates = true;
    return;
  }
  // The quick way for a Tag without coordinates: both items are appended in a single SetTag.
  // Existing items would need replacing, and values that are not finite have no text, so those
  // cases take the separate setters at the end.
  if (!r.hasCoordinates && std::isfinite(x) && std::isfinite(y)) {
    Node& node = NodeOf(id);
    constexpr std::string_view kX = "FirstX=", kY = "FirstY=";
    // Room for both names and two number texts; the length is tracked by pointer, so no terminator
    // is needed.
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
  // x goes before y, as in the quick way; if its item is already written, the new x may wait for
  // Flush while y is set now.
  SetFirstX(id, x);
  SetNodeFirstY(NodeOf(id), y);
}

// Must choose between the two x items by the same test as SetXOnPage, or a pass would read one
// item and move the other.
double LayoutContext::XOnPage(Id id, int16_t page, int16_t row) const {
  return UsesSecondPageItems(page, row) ? SecondX(id) : FirstX(id);
}
void LayoutContext::SetXOnPage(Id id, int16_t page, int16_t row, double x) {
  if (UsesSecondPageItems(page, row))
    SetSecondX(id, x);
  else
    SetFirstX(id, x);
}

}  // namespace tavlen
