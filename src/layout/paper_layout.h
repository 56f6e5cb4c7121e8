#pragma once
// "Pages of paper": the chart cut by team onto pages of one paper size, at
// the symbols' own size. A page holds one or more teams side by side, each
// a manager with as much of their organisation as fits; a team that does
// not fit leaves its manager's box behind as a link box and continues on a
// page of its own, which it shares with other such teams where they fit
// beside or below one another. A team whose own boxes and link boxes alone
// exceed the paper goes on over as many pages as it needs, each headed by
// its manager's box again. Pages are numbered depth first, like the
// chapters of a book. With compact teams the childless reports of a
// manager (and the link boxes) hang in one or two columns from a spine
// under the manager; on paper, a stack taller than the page stands as
// several such stacks side by side.
//
// The same layout without a page size gives compact teams on one page for
// the other page rules, and, for "new page after N levels", one page for
// every team that rule puts on a page of its own, on the pages it numbers.
//
// Page frame: metres, y up, the insertion points of the highest heads at
// y = 0, the teams packed from x = 0 to the right; the page's content
// extents tell where that lies on the sheet. A box is assumed to reach
// kBoxHalfWidth either side of its insertion point and kBoxHeight above it
// (the shipped boxes).

#include <cstdint>
#include <vector>

#include "hierarchy/chart_options.h"

namespace tavlen {

class Node;
class NodeTree;

struct PaperSize {
  double width = 0;  // metres, as the page is read
  double height = 0;
};
PaperSize PaperSizeOf(Paper paper, bool landscape);

constexpr double kBoxHalfWidth = 0.023;
constexpr double kBoxHeight = 0.023;
// Vertical distance between a manager and the first row of their team: a
// tighter row than the other rules use, so that a page holds four levels.
constexpr double kPaperRowPitch = 0.032;
// Vertical distance between two boxes of a stack, and of a stack that holds
// link boxes, whose "continued on page" lines need the room.
constexpr double kStackPitch = 0.024;
// Gap between the spine of a stack and the side of its boxes; the host's
// connector routes run their spines as far from a box's side.
constexpr double kSpineGap = 0.003;
// Room under every box for the "continued on page" line.
constexpr double kLinkTextRoom = 0.006;
constexpr double kLinkStackPitch = kBoxHeight + kLinkTextRoom + 0.001;
// Gap between a team and one below it on the same page, room for the "from page"
// line above the heads of the lower one.
constexpr double kShelfGap = 0.010;
// Margins of a page: room for the "from page" line above the heads, the
// page number below, and the printer's edge at the sides.
constexpr double kPaperMarginTop = 0.016;
constexpr double kPaperMarginBottom = 0.012;
constexpr double kPaperMarginSide = 0.007;

// Where a box's connector from its manager ends.
enum class Attach : int8_t { Top, Left, Right };

struct PaperNode {
  int16_t page = 0;           // the page it is drawn on under its manager (its first page)
  int16_t ownPage = 0;        // the page its team (its first part) continues on, or 0
  int16_t row = 0;            // 1 for a head, its manager's row + 1 otherwise
  int16_t place = 0;          // left-to-right number in its row of its first page
  double x = 0, y = 0;        // on its first page
  double ownX = 0, ownY = 0;  // as head of ownPage
  Attach attach = Attach::Top;
};

// A head of a page: a team's manager with the part of the team drawn under
// them there. A team too large for one page even with all its sub-teams cut
// goes on over several pages, its manager's box heading each of them.
struct PaperHead {
  Node* node = nullptr;
  double x = 0, y = 0;  // its box on this page
  // The page it continues from (its link box's, or the team's previous
  // part's; 0 for the top's first), and the page of the team's next part.
  int16_t from = 0;
  int16_t continuedOn = 0;
  bool repeated = false;                  // a later part of a team: the box is drawn again
  uint32_t firstChild = 0, endChild = 0;  // the children drawn under it here
};

struct PaperPage {
  std::vector<PaperHead> heads;  // from the top down, each level left to right
  int16_t parentPage = 0;        // the page the first head's manager is on; 0 for page 1
  double left = 0, right = 0, bottom = 0, top = 0;  // content, page frame
  bool oversized = false;                           // a single box under its head exceeds the paper
};

struct PaperLayout {
  PaperSize paper;               // zero for one unbounded page
  std::vector<PaperNode> nodes;  // by collection index - 1
  std::vector<PaperPage> pages;  // page k at k - 1
  const PaperNode& Of(const Node& node) const;
};

// Lays out the tree that holds collection item 1. `bounded` false: one
// page without a size, for compact teams under the other rules.
PaperLayout LayOutPaperPages(const NodeTree& tree, const ChartOptions& options, bool bounded);

// Writes every node's Tag from the layout, in the items and order of the
// layout record, so that the builder and readers of the Tags see the pages.
void WritePaperTags(NodeTree& tree, const PaperLayout& layout);
// The same for collection items `from` to `to` - 1 only.
void WritePaperTags(NodeTree& tree, const PaperLayout& layout, int from, int to);

}  // namespace tavlen
