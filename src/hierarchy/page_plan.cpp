#include "hierarchy/page_plan.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hierarchy/row_sort.h"

namespace tavlen {

namespace {

NodePages& Of(PagePlan& plan, const Node& node) {
  return plan.nodes[static_cast<size_t>(node.Index() - 1)];
}

// Depth first in sibling order, each continuation page numbered when its
// head is met, as AssignPageNumbers does.
void PlanPageNumbers(const NodeTree& tree, const ChartOptions& options, PagePlan& plan) {
  struct Call {
    const Node* node;
    int16_t page;
    bool newPage;
    size_t nextChild;
  };
  const Node& top = *tree.Item(1).Root();
  Of(plan, top).firstPage = 1;
  // A lone top is a chart of one box on one page.
  plan.pageCount = 1;
  if (top.ChildCount() == 0) return;
  std::vector<Call> calls{{&top, 1, false, 0}};
  while (!calls.empty()) {
    Call& call = calls.back();
    if (call.nextChild == call.node->Children().size()) {
      calls.pop_back();
      continue;
    }
    const Node& child = *call.node->Children()[call.nextChild++];
    Of(plan, child).firstPage = call.page;
    if (child.ChildCount() == 0) continue;
    if (options.NewPageAfterLevels() && Of(plan, child).pageHead > 0) {
      plan.pageCount = static_cast<int16_t>(plan.pageCount + 1);
      Of(plan, child).secondPage = plan.pageCount;
      calls.push_back({&child, plan.pageCount, true, 0});
    } else {
      calls.push_back({&child, call.page, false, 0});
    }
  }
}

// Places row by row, page by page, as AssignPositions gives them.
void PlanPlaces(const NodeTree& tree, const ChartOptions& options, PagePlan& plan) {
  const int16_t depth = WalkedRows(plan.deepestLevel, options);
  const int n = tree.Count();
  if (depth < 1 || plan.pageCount < 1) return;
  struct Member {
    int16_t page;
    int16_t row;
    const Node* node;
  };
  std::vector<const Node*> heads(static_cast<size_t>(plan.pageCount) + 1, nullptr);
  std::vector<Member> members;
  for (const Node& node : tree) {
    const NodePages& p = Of(plan, node);
    if (p.firstPage == 1 && p.row == 1 && !heads[1]) heads[1] = &node;
    if (p.secondPage >= 2 && p.pageHead == 1 && !heads[static_cast<size_t>(p.secondPage)])
      heads[static_cast<size_t>(p.secondPage)] = &node;
    if (p.firstPage >= 1 && p.row >= 2 && p.row <= depth)
      members.push_back({p.firstPage, p.row, &node});
  }
  SortByPageAndRow(
      members, [](const Member& m) { return m.page; }, [](const Member& m) { return m.row; });
  auto numberChildren = [&](const Node& parent, int first) {
    for (const Node* child : parent.Children()) {
      NodePages& c = Of(plan, *child);
      c.firstPlace = static_cast<int16_t>(first++);
      c.hasFirstPlace = true;
    }
    return first;
  };
  size_t m = 0;
  for (int page = 1; page <= plan.pageCount; ++page) {
    if (const Node* head = heads[static_cast<size_t>(page)]) {
      NodePages& h = Of(plan, *head);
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
        members, m, page, n, [&](const Node& node) { return Of(plan, node).firstPlace; },
        numberChildren);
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
  const std::vector<int> depth = NodeDepths(tree);
  int deepest = 0;
  for (const Node& node : tree) {
    const int d = depth[static_cast<size_t>(node.Index() - 1)];
    deepest = std::max(deepest, d);
    const FirstPageRow r = RowForLevel(d + 1, node.ChildCount() > 0, options);
    NodePages& p = Of(plan, node);
    p.row = r.row;
    p.pageHead = r.pageHead;
    p.sibling = static_cast<int16_t>(node.SiblingPosition() + 1);
  }
  plan.deepestLevel = static_cast<int16_t>(deepest);
  PlanPageNumbers(tree, options, plan);
  PlanPlaces(tree, options, plan);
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
