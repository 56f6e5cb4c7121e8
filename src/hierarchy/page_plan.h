#pragma once
// Levels, pages and places of the whole tree worked out together, for a
// full build: the same items, page count and Tags as OrganizeTreeView,
// AssignPageNumbers and AssignPositions give when run one after the other
// from fresh Tags, but every Tag is written once instead of item by item.

#include <cstdint>
#include <vector>

#include "hierarchy/chart_options.h"

namespace tavlen {

class NodeTree;
struct TreeLinks;

// What one node's Tag holds after pagination; 0 stands for an absent page
// number, and the `has` flags say which places the Tag holds.
struct NodePages {
  int16_t row = 0;       // "FirstPageLevel="
  int16_t pageHead = 0;  // "SecondPageLevel="
  int16_t sibling = 0;   // "SyblingNumber="
  int16_t firstPage = 0;
  int16_t secondPage = 0;
  int16_t firstPlace = 0;
  int16_t secondPlace = 0;
  bool hasFirstPlace = false;
  bool hasSecondPlace = false;
};

struct PagePlan {
  std::vector<NodePages> nodes;  // by collection index - 1
  int16_t pageCount = 0;
  int16_t deepestLevel = 0;
};

// True when the plan gives what the three passes give: a tree that is not
// empty, and without "new page after N levels" or with N from 2 to 9.
bool CanPlanPages(const NodeTree& tree, const ChartOptions& options);

// Works the plan out; `pagesBefore` is the page count of the run so far,
// kept when the top node has no children.
PagePlan PlanPages(const NodeTree& tree, const ChartOptions& options, int16_t pagesBefore);
// The same from the tree's links, for a caller that has them already.
PagePlan PlanPages(const NodeTree& tree, const TreeLinks& links, const ChartOptions& options,
                   int16_t pagesBefore);

// Replaces every node's Tag with the one the plan gives.
void WritePagePlan(NodeTree& tree, const PagePlan& plan);

}  // namespace tavlen
