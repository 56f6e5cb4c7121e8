#pragma once
// What a chart shows, page by page, as the chart builder walks it (every
// page head in row 1, and under every row that keeps its children on the
// page each parent's children), and the checks that a sound page passes.

#include <string>
#include <vector>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "layout/layout_run.h"

namespace tavlen::testing {

struct DrawnBox {
  const Node* node;
  int row;
  double x;
  double y;
};

struct DrawnFamily {
  size_t parent;                 // index into boxes
  std::vector<size_t> children;  // in sibling order
};

struct DrawnPage {
  int page;
  std::vector<DrawnBox> boxes;
  std::vector<DrawnFamily> families;
};

std::vector<DrawnPage> DrawnPages(const NodeTree& tree, const ChartOptions& options,
                                  const LayoutRun& run);

// Empty when the page is sound: no two boxes of a row closer than the
// sibling pitch, every parent midway between its outermost children,
// every family in sibling order from left to right and clear of the
// families beside it. Otherwise one line per finding.
std::vector<std::string> PageFindings(const DrawnPage& page);

}  // namespace tavlen::testing
