/*
 * Works out page layout in an array of entries and only then turns it into Tags. PlanPages fills
 * in rows, page heads and sibling numbers, PlanPageNumbers walks down from the top node handing
 * out pages, and PlanPlaces numbers the places page by page. They must run in that order, as the
 * later steps read what the earlier ones stored. Entries and links share one index, a node's
 * collection index less one, so the tree must not gain or lose nodes before WritePagePlan has run.
 */
#include "hierarchy/page_plan.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hierarchy/row_sort.h"
#include "hierarchy/tree_links.h"

namespace tavlen {

namespace {

// Depth first in sibling order, each continuation page numbered when its
// head is met, as AssignPageNumbers does.
void PlanPageNumbers(const NodeTree& tree, const TreeLinks& links, const ChartOptions& options,
                     PagePlan& plan) {
  // `page` is where the node's reports go; for a page head that differs from the page the node
  // first stands on.
  struct Call {
    uint32_t node;
    int16_t page;
    bool newPage;
    uint32_t nextChild;
  };
  // The first item need not be a top node itself, hence Root. Nodes of other top-level trees are
  // not reached and keep firstPage 0, so they get no place.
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
    // Step to the next child before any push: push_back may move the calls and leave `call`
    // dangling.
    const uint32_t child = links.reports[links.start[call.node] + call.nextChild++];
    NodePages& c = plan.nodes[child];
    c.firstPage = call.page;
    if (links.ChildCount(child) == 0) continue;
    if (options.NewPageAfterLevels() && c.pageHead > 0) {
      // One counter serves the whole walk. If A and B under the top both head pages, and so does C
      // below A, A gets page 2, C 3 and B 4.
      plan.pageCount = static_cast<int16_t>(plan.pageCount + 1);
      c.secondPage = plan.pageCount;
      calls.push_back({child, plan.pageCount, true, 0});
    } else {
      calls.push_back({child, call.page, false, 0});
    }
  }
}

// Places row by row, page by page, as AssignPositions gives them.
void PlanPlaces(const TreeLinks& links, const ChartOptions& options, PagePlan& plan) {
  const int16_t depth = WalkedRows(plan.deepestLevel, options);
  const int n = static_cast<int>(plan.nodes.size());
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
    // Row 1 is left out because `heads` covers it.
    if (p.firstPage >= 1 && p.row >= 2 && p.row <= depth)
      members.push_back({p.firstPage, p.row, &p});
  }
  SortByPageAndRow(
      members, [](const Member& m) { return m.page; }, [](const Member& m) { return m.row; });
  // Returns the next free place: from 4, two reports get 4 and 5, and 6 comes back.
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
      // A continuation head is listed in `members` only under its first page, so its reports on
      // the new page are numbered from here.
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
  return PlanPages(tree, TreeLinks(tree), options, pagesBefore);
}

PagePlan PlanPages(const NodeTree& tree, const TreeLinks& links, const ChartOptions& options,
                   int16_t pagesBefore) {
  PagePlan plan;
  plan.pageCount = pagesBefore;
  plan.nodes.resize(static_cast<size_t>(tree.Count()));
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
  // Depth counts from 0 while rows count from 1: a top, its reports and their reports give 2.
  plan.deepestLevel = static_cast<int16_t>(deepest);
  PlanPageNumbers(tree, links, options, plan);
  PlanPlaces(links, options, plan);
  return plan;
}

void WritePagePlan(NodeTree& tree, const PagePlan& plan) {
  // Each Tag is written into one buffer, room enough for every item, and
  // copied out at its own size.
  char buf[256];
  for (Node& node : tree) {
    const NodePages& p = plan.nodes[static_cast<size_t>(node.Index() - 1)];
    char* o = buf;
    // Items follow each other without a separator, as in "FirstPageLevel=2SecondPageLevel=0". The
    // seven names take 115 chars and seven 16-bit values at most 42, so 256 is enough; recount
    // when adding an item.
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
