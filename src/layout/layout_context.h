#pragma once
// What the coordinate passes of one build share. They change only x and y,
// so every node's pages, rows, places and sibling number are read from its
// Tag once, with the rows of every page, the order in which each row is
// visited and every node's reports. The x values are kept beside the Tags,
// as the Tag says them (15 significant digits), so a read gives what the
// Tag getter would. The first write of an item goes to the Tag at once,
// which fixes where the item stands in it; later writes only change its
// number, so they are kept here and go to the Tag once, the last of them,
// when the context ends (or on Flush).
//
// The passes name a node by its Id: its turn in a walk of the pages' rows,
// each row in the order of its places. What they read of a node is kept
// here by Id, so a row and the row of its children lie side by side in
// memory whatever the order of the data's rows, and no pass reads the
// nodes themselves.
//
// A measuring context writes no Tag at all: it keeps every coordinate as
// the Tag would say it, so that the passes can size a layout that is then
// thrown away.

#include <cstdint>
#include <span>
#include <vector>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "layout/page_rows.h"

namespace tavlen {

struct PagePlan;
struct TreeLinks;

class LayoutContext {
 public:
  using Id = uint32_t;

  LayoutContext(NodeTree& tree, const ChartOptions& options);
  // Straight from the plan that paginated the tree, and the links it was
  // made from: no Tag is read.
  enum class Tags { Written, Untouched };
  LayoutContext(NodeTree& tree, const ChartOptions& options, const PagePlan& plan,
                const TreeLinks& links, Tags tags = Tags::Written);
  LayoutContext(const LayoutContext&) = delete;
  LayoutContext& operator=(const LayoutContext&) = delete;
  ~LayoutContext() { Flush(); }

  // Writes every x kept back into its node's Tag.
  void Flush();

  const ChartOptions& options;
  const int nodeCount;  // checked first: beyond the model nothing is read
  const int16_t depth;  // the layout depth N

  // The nodes of one page and row. `nodes` in collection order; the
  // visiting orders by increasing place, and of several nodes with one
  // place only the first in collection order, places outside 1..n never
  // visited: by first-page place, and by the place on this page.
  struct Row {
    int16_t page = 0;
    int16_t row = 0;
    std::span<const Id> nodes;
    std::span<const Id> byFirstPlace;
    std::span<const Id> byPlaceOnPage;
  };
  // Every non-empty row, ordered by page, then row.
  const std::vector<Row>& Rows() const { return rows_; }
  // Every node has an Id below this.
  Id IdCount() const { return static_cast<Id>(records_.size()); }

  // A node's reports in sibling order.
  std::span<const Id> Children(Id id) const {
    return {reports_.data() + reportStart_[id], reportStart_[id + 1] - reportStart_[id]};
  }
  int ChildCount(Id id) const { return static_cast<int>(reportStart_[id + 1] - reportStart_[id]); }

  int16_t SyblingNumber(Id id) const { return records_[id].sibling; }
  bool HeadsContinuationPage(Id id, int16_t page) const;
  // The page record rule on the slots read.
  bool BelongsToRow(Id id, int16_t page, int16_t row) const;

  double FirstX(Id id) const { return records_[id].firstX.value; }
  // Kept only while measuring: the first-page y as its Tag would say it.
  double MeasuredFirstY(Id id) const { return records_[id].firstY; }
  // While measuring: a coordinate had no text (so the Tags would not hold
  // what the passes meant; only a real build reports it).
  bool MeasureFailed() const { return measureFailed_; }
  double SecondX(Id id) const { return records_[id].secondX.value; }
  void SetFirstX(Id id, double x);
  void SetSecondX(Id id, double x);
  // Gives a node its first-page x and y, in one write when its Tag holds
  // no coordinates yet (the same Tag as the two setters give).
  void SetFirstPoint(Id id, double x, double y);
  // The y of a continuation page's head; nothing while measuring, as no
  // pass reads it back.
  void SetSecondY(Id id, double y);
  double XOnPage(Id id, int16_t page, int16_t row) const;
  void SetXOnPage(Id id, int16_t page, int16_t row, double x);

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
  static std::vector<NodeRecord> ReadRecords(const NodeTree& tree);
  // Numbers the `count` nodes, and builds their records, the rows and their
  // orders and the reports; `recordAt(i)` gives the record of collection
  // index i + 1.
  template <class RecordAt>
  void Arrange(size_t count, RecordAt recordAt, const TreeLinks& links);
  Node& NodeOf(Id id) const { return tree_.Item(static_cast<int>(indexOf_[id]) + 1); }
  template <class Setter>
  void Write(Id id, Coordinate& item, double x, Setter setter);
  // While measuring: `x` as its Tag text reads back, or false without one.
  bool Measure(double x, double& said);
  // The same for a y, which a whole row shares.
  bool MeasureY(double y, double& said);

  NodeTree& tree_;
  std::vector<NodeRecord> records_;    // by Id
  std::vector<uint32_t> indexOf_;      // collection index - 1 by Id
  std::vector<uint32_t> reportStart_;  // reports of Id i: reportStart_[i] .. [i + 1] - 1
  std::vector<Id> reports_;
  std::vector<Id> rowIds_;  // what the rows' spans point into
  std::vector<Row> rows_;
  const bool measuring_ = false;
  bool measureFailed_ = false;
  double lastY_ = 0, lastYSaid_ = 0;  // the y measured last
  bool hasLastY_ = false;
};

}  // namespace tavlen
