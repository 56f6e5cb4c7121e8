#include "hierarchy/page_plan.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hierarchy/row_sort.h"

namespace tavlen {

namespace {

constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

// The tree's links by collection index - 1, read from every node once, in
// collection order, which is the nodes' order in memory: the plan then
// walks the tree through these numbers without waiting on one node to
// find the next.
struct Links {
  explicit Links(const NodeTree& tree) {
    const size_t n = static_cast<size_t>(tree.Count());
    start.assign(n + 1, 0);
    manager.assign(n, kNone);
    reports.assign(n, 0);
    sibling.assign(n, 0);
    for (const Node& node : tree) {
      const size_t i = static_cast<size_t>(node.Index() - 1);
      start[i + 1] = start[i] + static_cast<uint32_t>(node.ChildCount());
      sibling[i] = static_cast<uint32_t>(node.SiblingPosition());
      if (const Node* parent = node.Parent())
        manager[i] = static_cast<uint32_t>(parent->Index() - 1);
    }
    for (size_t i = 0; i < n; ++i)
      if (manager[i] != kNone) reports[start[manager[i]] + sibling[i]] = static_cast<uint32_t>(i);
  }
  uint32_t ChildCount(uint32_t i) const { return start[i + 1] - start[i]; }
  // The number of ancestors of every node, as NodeDepths counts them.
  std::vector<int> Depths() const {
    std::vector<int> depth(manager.size(), -1);
    std::vector<uint32_t> chain;
    for (uint32_t i = 0; i < manager.size(); ++i) {
      // Climb to the nearest node whose depth is known, then count back down.
      uint32_t k = i;
      while (k != kNone && depth[k] < 0) {
        chain.push_back(k);
        k = manager[k];
      }
      int d = k != kNone ? depth[k] : -1;
      while (!chain.empty()) {
        depth[chain.back()] = ++d;
        chain.pop_back();
      }
    }
    return depth;
  }

  std::vector<uint32_t> start;  // the reports of i: reports[start[i]] to reports[start[i + 1]] - 1
  std::vector<uint32_t> reports;  // in sibling order
  std::vector<uint32_t> manager;  // kNone for a top-level node
  std::vector<uint32_t> sibling;  // the place among its siblings, from 0
};

// Depth first in sibling order, each continuation page numbered when its
// head is met, as AssignPageNumbers does.
void PlanPageNumbers(const NodeTree& tree, const Links& links, const ChartOptions& options,
                     PagePlan& plan) {
  struct Call {
    uint32_t node;
    int16_t page;
    bool newPage;
    uint32_t nextChild;
  };
  const uint32_t top = static_cast<uint32_t>(tree.Item(1).Root()->Index() - 1);
  plan.nodes[top].firstPage = 1;
  // A lone top is a chart of one box on one page.
  plan.pageCount = 1;
  if (links.ChildCount(top) == 0) return;
  std::vector<Call> calls{{top, 1, false, 0}};
  while (!calls.empty()) {
    Call& call = calls.back();
    if (call.nextChild == links.ChildCount(call.node)) {
      calls.pop_back();
      continue;
    }
    const uint32_t child = links.reports[links.start[call.node] + call.nextChild++];
    NodePages& c = plan.nodes[child];
    c.firstPage = call.page;
    if (links.ChildCount(child) == 0) continue;
    if (options.NewPageAfterLevels() && c.pageHead > 0) {
      plan.pageCount = static_cast<int16_t>(plan.pageCount + 1);
      c.secondPage = plan.pageCount;
      calls.push_back({child, plan.pageCount, true, 0});
    } else {
      calls.push_back({child, call.page, false, 0});
    }
  }
}

// Places row by row, page by page, as AssignPositions gives them.
void PlanPlaces(const NodeTree& tree, const Links& links, const ChartOptions& options,
                PagePlan& plan) {
  const int16_t depth = WalkedRows(plan.deepestLevel, options);
  const int n = tree.Count();
  if (depth < 1 || plan.pageCount < 1) return;
  // A node stands for itself by its entry in the plan.
  struct Member {
    int16_t page;
    int16_t row;
    const NodePages* node;
  };
  const NodePages* const entries = plan.nodes.data();
  std::vector<const NodePages*> heads(static_cast<size_t>(plan.pageCount) + 1, nullptr);
  std::vector<Member> members;
  for (const NodePages& p : plan.nodes) {
    if (p.firstPage == 1 && p.row == 1 && !heads[1]) heads[1] = &p;
    if (p.secondPage >= 2 && p.pageHead == 1 && !heads[static_cast<size_t>(p.secondPage)])
      heads[static_cast<size_t>(p.secondPage)] = &p;
    if (p.firstPage >= 1 && p.row >= 2 && p.row <= depth)
      members.push_back({p.firstPage, p.row, &p});
  }
  SortByPageAndRow(
      members, [](const Member& m) { return m.page; }, [](const Member& m) { return m.row; });
  auto numberChildren = [&](const NodePages& parent, int first) {
    const uint32_t i = static_cast<uint32_t>(&parent - entries);
    for (uint32_t k = links.start[i]; k < links.start[i + 1]; ++k) {
      NodePages& c = plan.nodes[links.reports[k]];
      c.firstPlace = static_cast<int16_t>(first++);
      c.hasFirstPlace = true;
    }
    return first;
  };
  size_t m = 0;
  for (int page = 1; page <= plan.pageCount; ++page) {
    if (const NodePages* head = heads[static_cast<size_t>(page)]) {
      NodePages& h = plan.nodes[static_cast<size_t>(head - entries)];
      if (page == 1) {
        h.firstPlace = 1;
        h.hasFirstPlace = true;
      } else {
        h.secondPlace = 1;
        h.hasSecondPlace = true;
      }
      numberChildren(*head, 1);
    }
    NumberPageRows(
        members, m, page, n, [&](const NodePages& p) { return p.firstPlace; }, numberChildren);
  }
}

// Appends the item `name` with `value` at `out`, returning the end.
char* WriteItem(char* out, std::string_view name, int value) {
  return WriteIntegerText(std::copy(name.begin(), name.end(), out), value);
}

}  // namespace

bool CanPlanPages(const NodeTree& tree, const ChartOptions& options) {
  return !tree.Empty() && tree.Count() <= kMaxNodes &&
         (!options.NewPageAfterLevels() || (options.levels >= 2 && options.levels <= 9));
}

PagePlan PlanPages(const NodeTree& tree, const ChartOptions& options, int16_t pagesBefore) {
  PagePlan plan;
  plan.pageCount = pagesBefore;
  plan.nodes.resize(static_cast<size_t>(tree.Count()));
  const Links links(tree);
  const std::vector<int> depth = links.Depths();
  int deepest = 0;
  for (uint32_t i = 0; i < plan.nodes.size(); ++i) {
    const int d = depth[i];
    deepest = std::max(deepest, d);
    const FirstPageRow r = RowForLevel(d + 1, links.ChildCount(i) > 0, options);
    NodePages& p = plan.nodes[i];
    p.row = r.row;
    p.pageHead = r.pageHead;
    p.sibling = static_cast<int16_t>(links.sibling[i] + 1);
  }
  plan.deepestLevel = static_cast<int16_t>(deepest);
  PlanPageNumbers(tree, links, options, plan);
  PlanPlaces(tree, links, options, plan);
  return plan;
}

void WritePagePlan(NodeTree& tree, const PagePlan& plan) {
  // Each Tag is written into one buffer, room enough for every item, and
  // copied out at its own size.
  char buf[256];
  for (Node& node : tree) {
    const NodePages& p = plan.nodes[static_cast<size_t>(node.Index() - 1)];
    char* o = buf;
    o = WriteItem(o, "FirstPageLevel=", p.row);
    o = WriteItem(o, "SecondPageLevel=", p.pageHead);
    o = WriteItem(o, "SyblingNumber=", p.sibling);
    if (p.firstPage) o = WriteItem(o, "FirstPageNumber=", p.firstPage);
    if (p.secondPage) o = WriteItem(o, "SecondPageNumber=", p.secondPage);
    if (p.hasFirstPlace) o = WriteItem(o, "FirstPagePosition=", p.firstPlace);
    if (p.hasSecondPlace) o = WriteItem(o, "SecondPagePosition=", p.secondPlace);
    node.SetTag(std::string(buf, o));
  }
}

}  // namespace tavlen
