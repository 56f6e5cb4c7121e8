#pragma once
// What the coordinate passes of one build share. They change only x and y,
// so every node's pages, rows, places and sibling number are read from its
// Tag once, with the index of the rows of every page. The x values are
// kept beside the Tags, as the Tag says them (15 significant digits), so a
// read gives what the Tag getter would. The first write of an item goes to
// the Tag at once, which fixes where the item stands in it; later writes
// only change its number, so they are kept here and go to the Tag once,
// the last of them, when the context ends (or on Flush).
//
// A measuring context writes no Tag at all: it keeps every coordinate as
// the Tag would say it, so that the passes can size a layout that is then
// thrown away.

#include <cstdint>
#include <vector>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "layout/page_rows.h"

namespace tavlen {

struct PagePlan;

class LayoutContext {
 public:
  LayoutContext(NodeTree& tree, const ChartOptions& options);
  // Straight from the plan that paginated the tree: no Tag is read.
  enum class Tags { Written, Untouched };
  LayoutContext(NodeTree& tree, const ChartOptions& options, const PagePlan& plan,
                Tags tags = Tags::Written);
  LayoutContext(const LayoutContext&) = delete;
  LayoutContext& operator=(const LayoutContext&) = delete;
  ~LayoutContext() { Flush(); }

  // Writes every x kept back into its node's Tag.
  void Flush();

  const ChartOptions& options;
  const int nodeCount;  // checked first: beyond the model nothing is read
  const int16_t depth;  // the layout depth N

  const PageRowIndex& Index() const { return index_; }
  // The nodes lie in memory in the order of the data's rows, not of the
  // tree, so a pass asks for what it reads of a node ahead of its turn:
  // first the node itself (its number and its list of children), then,
  // once that is in, its record and the list. Neither changes anything.
  static void Fetch(const Node* node) {
    __builtin_prefetch(node);
    __builtin_prefetch(&node->Children());
  }
  void FetchRecordAndChildren(const Node* node) const {
    __builtin_prefetch(&records_[static_cast<size_t>(node->Index() - 1)]);
    __builtin_prefetch(node->Children().data());
  }
  // For the first nodes of rows `next` and `later` of the index (past the
  // last row: none), the second stage and the first: a walk from row to
  // row then finds the next row's nodes in the cache.
  void FetchRows(size_t next, size_t later) const;
  // Both stages for the nodes of `order` some places after `i`; `nodeOf`
  // gives the node of an element of `order`.
  template <typename Element, typename NodeOf>
  void FetchAhead(const std::vector<Element>& order, size_t i, NodeOf nodeOf) const {
    constexpr size_t kAhead = 8;
    if (i + 2 * kAhead < order.size()) Fetch(nodeOf(order[i + 2 * kAhead]));
    if (i + kAhead < order.size()) FetchRecordAndChildren(nodeOf(order[i + kAhead]));
  }
  void FetchAhead(const std::vector<Node*>& order, size_t i) const;
  int16_t SyblingNumber(const Node& node) const { return RecordOf(node).sibling; }
  bool HeadsContinuationPage(const Node& node, int16_t page) const;
  // The page record rule on the slots read.
  bool BelongsToRow(const Node& node, int16_t page, int16_t row) const;

  // The nodes of a row of the index in visiting order, by their first-page
  // place or by their place on that page, into `order`.
  void ByFirstPlace(const PageRowIndex::Row& row, std::vector<Node*>& order) const;
  void ByPlaceOnPage(const PageRowIndex::Row& row, std::vector<Node*>& order) const;

  double FirstX(const Node& node) const { return RecordOf(node).firstX.value; }
  // Kept only while measuring: the first-page y as its Tag would say it.
  double MeasuredFirstY(const Node& node) const { return RecordOf(node).firstY; }
  // While measuring: a coordinate had no text (so the Tags would not hold
  // what the passes meant; only a real build reports it).
  bool MeasureFailed() const { return measureFailed_; }
  double SecondX(const Node& node) const { return RecordOf(node).secondX.value; }
  void SetFirstX(Node& node, double x);
  void SetSecondX(Node& node, double x);
  // Gives a node its first-page x and y, in one write when its Tag holds
  // no coordinates yet (the same Tag as the two setters give).
  void SetFirstPoint(Node& node, double x, double y);
  double XOnPage(const Node& node, int16_t page, int16_t row) const;
  void SetXOnPage(Node& node, int16_t page, int16_t row, double x);

 private:
  // A coordinate item: absent (reads 0), read from the Tag, or written here;
  // `pending`: the Tag does not say `last` yet.
  struct Coordinate {
    double value = 0;
    bool written = false;
    bool pending = false;
    double last = 0;
  };
  struct NodeRecord {
    RowSlots slots;
    int16_t firstPlace = 0;
    int16_t secondPlace = 0;
    int16_t sibling = 0;
    Coordinate firstX;
    Coordinate secondX;
    double firstY = 0;            // while measuring
    bool hasCoordinates = false;  // any coordinate item in the Tag
  };
  const NodeRecord& RecordOf(const Node& node) const;
  NodeRecord& RecordOf(const Node& node);
  static std::vector<NodeRecord> ReadRecords(const NodeTree& tree);
  static std::vector<NodeRecord> RecordsOf(const PagePlan& plan);
  static std::vector<RowSlots> SlotsOf(const std::vector<NodeRecord>& records);
  template <class Setter>
  void Write(Node& node, Coordinate& item, double x, Setter setter);
  // While measuring: `x` as its Tag text reads back, or false without one.
  bool Measure(double x, double& said);
  // The same for a y, which a whole row shares.
  bool MeasureY(double y, double& said);

  NodeTree& tree_;
  std::vector<NodeRecord> records_;
  PageRowIndex index_;
  const bool measuring_ = false;
  bool measureFailed_ = false;
  double lastY_ = 0, lastYSaid_ = 0;  // the y measured last
  bool hasLastY_ = false;
};

}  // namespace tavlen
