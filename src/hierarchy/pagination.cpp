#include "hierarchy/pagination.h"

#include <algorithm>
#include <vector>

#include "hierarchy/levelling.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hierarchy/row_sort.h"
#include "hierarchy/tag_record.h"
#include "hierarchy/tag_scan.h"
#include "hostif/trap.h"

namespace tavlen {

namespace {

constexpr const char* kNumberChildrenSource = "zutTavlen.frmWizard:AssignPageNumbersToChildren";

int16_t NextPage(int16_t page) {
  if (page == INT16_MAX) throw Failure(6, "Overflow");
  return static_cast<int16_t>(page + 1);
}

// One pending call of the depth-first numbering: the node whose children
// are numbered, their page, and the next child to visit.
struct NumberingCall {
  Node* node;
  int16_t page;
  bool newPage;
  size_t nextChild = 0;
  bool entered = false;
};

// One row of a page whose places are numbered: its nodes in collection order.
struct RowMember {
  int16_t page;
  int16_t row;
  Node* node;
};

// Appends a page number or place item: the Tag AppendTagItem gives, built
// in one piece.
void AppendPageItem(Node& node, const char* name, int16_t page) {
  const std::string value = IntegerText(page);
  std::string tag;
  tag.reserve(node.Tag().size() + std::char_traits<char>::length(name) + value.size());
  tag.append(node.Tag()).append(name).append(value);
  node.SetTag(std::move(tag));
}

}  // namespace

void AssignPageNumbersToChildren(Node& node, int16_t page, bool newPage,
                                 const ChartOptions& options, LayoutRun& run) {
  // The walk keeps its own stack: a failing call ends only itself and its
  // caller goes on with the next child.
  std::vector<NumberingCall> calls{{&node, page, newPage}};
  while (!calls.empty()) {
    bool ok = Trap(kNumberChildrenSource, [&] {
      NumberingCall& call = calls.back();
      if (!call.entered) {
        call.entered = true;
        if (call.newPage) {
          run.iPageCount = call.page;
          // The head of a continuation page is drawn again at its top.
          if (call.node->Parent()) AppendPageItem(*call.node, "SecondPageNumber=", call.page);
        }
      }
      if (call.nextChild >= call.node->Children().size()) {
        calls.pop_back();
        return;
      }
      Node& child = *call.node->Children()[call.nextChild++];
      const int16_t childPage = call.page;
      AppendPageItem(child, "FirstPageNumber=", childPage);
      if (child.ChildCount() == 0) return;
      if (options.NewPageAfterLevels() && GetSecondPageNodeLevel(child.Tag()) > 0)
        calls.push_back({&child, NextPage(run.iPageCount), true});
      else
        calls.push_back({&child, childPage, false});
    });
    if (!ok) calls.pop_back();
  }
}

void AssignPageNumbers(NodeTree& tree, const ChartOptions& options, LayoutRun& run) {
  Trap("zutTavlen.frmWizard:AssignPageNumbers", [&] {
    CheckedNodeCount(tree);
    Node& top = *tree.Item(1).Root();
    AppendPageItem(top, "FirstPageNumber=", 1);
    // A top without people under them is still a chart of one box on one
    // page (the count of an earlier run would leave it undrawn).
    run.iPageCount = 1;
    if (top.ChildCount() == 0) return;
    AssignPageNumbersToChildren(top, 1, false, options, run);
  });
}

void AssignPositions(NodeTree& tree, const ChartOptions& options, LayoutRun& run) {
  Trap("zutTavlen.frmWizard:AssignPositions", [&] {
    const int16_t depth = WalkedRows(GetDeepestLevel(tree), options);
    const int n = CheckedNodeCount(tree);
    if (depth < 1 || run.iPageCount < 1) return;

    // Page numbers and rows do not change in this pass: index them once.
    std::vector<Node*> heads(static_cast<size_t>(run.iPageCount) + 1, nullptr);
    std::vector<RowMember> members;
    // The places as the Tags say them, kept beside the Tags as they are
    // written (a place written is read back as written).
    std::vector<int16_t> place(static_cast<size_t>(n) + 1, 0);
    std::vector<char> placed(static_cast<size_t>(n) + 1, 0);  // the Tag holds a place
    for (Node& node : tree) {
      const TagValues v = ScanTag(node.Tag());
      place[static_cast<size_t>(node.Index())] = v.firstPagePosition;
      placed[static_cast<size_t>(node.Index())] = v.hasFirstPagePosition;
      if (v.firstPageNumber == 1 && v.firstPageLevel == 1 && !heads[1]) heads[1] = &node;
      if (v.secondPageNumber >= 2 && v.secondPageNumber <= run.iPageCount &&
          !heads[static_cast<size_t>(v.secondPageNumber)] && v.secondPageLevel == 1)
        heads[static_cast<size_t>(v.secondPageNumber)] = &node;
      if (v.firstPageNumber >= 1 && v.firstPageNumber <= run.iPageCount && v.firstPageLevel >= 2 &&
          v.firstPageLevel <= depth)
        members.push_back({v.firstPageNumber, v.firstPageLevel, &node});
    }
    auto numberChildren = [&](const Node& parent, int first) {
      for (Node* child : parent.Children()) {
        const size_t i = static_cast<size_t>(child->Index());
        // A first place is appended, as the setter would; a later one
        // replaces it through the setter.
        if (placed[i])
          SetFirstPagePosition(*child, static_cast<int16_t>(first));
        else
          AppendPageItem(*child, "FirstPagePosition=", static_cast<int16_t>(first));
        placed[i] = 1;
        place[i] = static_cast<int16_t>(first++);
      }
      return first;
    };
    // Stable: collection order within each row.
    SortByPageAndRow(
        members, [](const RowMember& m) { return m.page; },
        [](const RowMember& m) { return m.row; });

    size_t m = 0;
    for (int page = 1; page <= run.iPageCount; ++page) {
      if (Node* head = heads[static_cast<size_t>(page)]) {
        if (page == 1)
          SetFirstPagePosition(*head, 1);
        else
          SetSecondPagePosition(*head, 1);
        numberChildren(*head, 1);
      }
      NumberPageRows(
          members, m, page, n,
          [&](const Node& node) { return place[static_cast<size_t>(node.Index())]; },
          numberChildren);
    }
  });
}

}  // namespace tavlen
