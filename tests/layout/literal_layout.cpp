/*
 * Lays out a tree by plain repeated scans, keeping its results in the text of each node's Tag.
 * RunPasses fixes the order: rows and sibling numbers, then pages, then places within rows, then
 * coordinates from the top down, and finally parents centred from the bottom up. A pass reads from
 * the Tags what the earlier ones wrote, so none can be skipped or swapped. The page count travels
 * in the LayoutRun. SetGlobalMinMaxRanges stands apart and is called once the coordinates are
 * final.
 */
#include "literal_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "hierarchy/number_text.h"
#include "hierarchy/tag_record.h"

namespace tavlen::literal {

namespace {

constexpr double kRow = 0.0448272;
constexpr double kPitch = 0.0508;
// Tolerance for comparing coordinates, so that rounding alone neither moves a group nor makes a
// zero look like a real edge.
constexpr double kEps = 1e-9;

// Counts from zero: a lone top gives 0 and three levels give 2, which is also the number of rows
// that have children to place.
int DeepestLevel(const NodeTree& tree) {
  int deepest = 0;
  for (const Node& node : tree) deepest = std::max(deepest, node.Depth());
  return deepest;
}

int Depth(const NodeTree& tree, const ChartOptions& options) {
  // At least one row, so that a lone top is placed.
  return options.NewPageAfterLevels() ? options.levels : std::max(DeepestLevel(tree), 1);
}

// The page record rule.
bool Belongs(const Node& node, int page, int row) {
  const std::string& t = node.Tag();
  // A node that heads a later page has two records: its place on the earlier page, and row 1 of
  // its own page. Row 1 of later pages must therefore be matched on the second record.
  if (page > 1 && row == 1)
    return GetSecondPageNumber(t) == page && GetSecondPageNodeLevel(t) == row;
  return GetFirstPageNumber(t) == page && GetFirstPageNodeLevel(t) == row;
}
int Position(const Node& node, int page, int row) {
  return page > 1 && row == 1 ? GetSecondPageNodePosition(node.Tag())
                              : GetFirstPageNodePosition(node.Tag());
}
double FirstX(const Node& node) { return GetNodeFirstX(node.Tag()); }

// For k = 1..n the first node in collection order of row `row` of page
// `page` at place k (`place` gives the place).
template <class Place, class Visit>
void VisitRow(const NodeTree& tree, int page, int row, Place place, Visit visit) {
  // No place exceeds the node count, so n bounds the search. Places without a node are passed
  // over. The visitor may rewrite coordinates but must leave pages, rows and places alone, since
  // they steer the scan.
  const int n = tree.Count();
  for (int k = 1; k <= n; ++k) {
    for (Node& node : tree) {
      if (Belongs(node, page, row) && place(node) == k) {
        visit(node);
        break;
      }
    }
  }
}

void NumberChildren(NodeTree& tree, Node& node, int page, bool newPage, const ChartOptions& options,
                    LayoutRun& run) {
  // The count is raised before descending, so a head found deeper takes the next number. Pages
  // thus run depth first: the first child's whole subtree has its pages before the second child
  // opens one.
  if (newPage) {
    run.iPageCount = static_cast<int16_t>(page);
    if (node.Parent()) AppendTagItem(node, "SecondPageNumber=", IntegerText(page));
  }
  for (Node* c : node.Children()) {
    AppendTagItem(*c, "FirstPageNumber=", IntegerText(page));
    if (c->ChildCount() == 0) continue;
    // Childless nodes were passed over above, so a leaf opens no page even where its second level
    // is 1, as happens with two levels per page.
    if (options.NewPageAfterLevels() && GetSecondPageNodeLevel(c->Tag()) > 0)
      NumberChildren(tree, *c, run.iPageCount + 1, true, options, run);
    else
      NumberChildren(tree, *c, page, false, options, run);
  }
}

double XInRelationToParent(const Node& node, int page) {
  const Node* parent = node.Parent();
  if (!parent) return 0;
  // On the page it heads, the parent stands at its second X; its first X belongs to the earlier
  // page.
  const bool head = page > 1 && GetSecondPageNumber(parent->Tag()) == page &&
                    GetSecondPageNodeLevel(parent->Tag()) == 1;
  const double px = head ? GetNodeSecondX(parent->Tag()) : GetNodeFirstX(parent->Tag());
  const int n = parent->ChildCount();
  const int s = GetSyblingNumber(node.Tag());
  // Three children get offsets of -1, 0 and 1 pitch; four get -1.5, -0.5, 0.5 and 1.5.
  if (n % 2 == 1) return px + (s - (n / 2 + 1)) * kPitch;
  return px + (s - n / 2) * kPitch - kPitch / 2;
}

// Spreads the children of row q again after those with children of their own have been centred.
// Such children keep their x, so they stay over their teams and only leaves move. q is 0 after a
// page's head, and nothing is left to do.
void Repack(NodeTree& tree, int page, int q) {
  if (q <= 0) return;
  double edge = 0;
  VisitRow(
      tree, page, q, [&](const Node& n) { return Position(n, page, q); },
      [&](Node& node) {
        if (node.ChildCount() == 0) return;
        const auto& kids = node.Children();
        int anchor = -1;
        for (size_t i = 0; i < kids.size() && anchor < 0; ++i)
          if (kids[i]->ChildCount() > 0) anchor = static_cast<int>(i);
        if (anchor >= 0) {
          double nx = FirstX(*kids[anchor]) + kPitch;
          edge = nx;
          for (size_t i = anchor + 1; i < kids.size(); ++i) {
            if (kids[i]->ChildCount() > 0) {
              nx = FirstX(*kids[i]) + kPitch;
            } else {
              SetNodeFirstX(*kids[i], nx);
              nx = nx + kPitch;
            }
            edge = nx;
          }
          // Leaves left of the anchor step back from it: with the anchor at 0.1524, two of them
          // land at 0.0508 and 0.1016.
          for (int i = anchor - 1, d = 1; i >= 0; --i, ++d)
            SetNodeFirstX(*kids[i], FirstX(*kids[anchor]) - kPitch * d);
        } else {
          const double x0 = FirstX(*kids[0]);
          if (x0 < edge - kEps) {
            // An edge of about zero counts as not set, and the group keeps its start. With the
            // edge at 0.2032, two leaves starting at 0.1524 move to 0.2032 and 0.254, and the edge
            // becomes 0.3048.
            const double start = std::abs(edge) > kEps ? edge : x0;
            int i = 0;
            for (Node* kid : kids) SetNodeFirstX(*kid, start + kPitch * i++);
            edge = FirstX(*kids.back()) + kPitch;
          }
        }
      });
}

}  // namespace

// Gives each node its row on the page where it first appears (r), and 1 in h if it can head a
// further page. Paging needs at least 2 levels, because the modulus below is levels - 1.
void OrganizeTreeView(NodeTree& tree, const ChartOptions& options) {
  for (Node& node : tree) {
    const int level = node.Depth() + 1;
    int r = level, h = 0;
    if (options.NewPageAfterLevels()) {
      const int x = options.levels;
      if (level < x) {
        // Two levels need their own case, as a remainder modulo 1 is always 0.
        r = level;
      } else if (x == 2) {
        r = 2;
        h = 1;
      } else {
        // With 4 levels per page, level 4 gives m = 1 and row 4, level 5 row 2, level 6 row 3, and
        // level 7 row 4 again. Row 1 is the repeated head.
        const int m = level % (x - 1);
        if (m == 1) {
          r = x;
          h = node.ChildCount() > 0 ? 1 : 0;
        } else if (m == 0) {
          r = x - 1;
        } else {
          r = m;
        }
      }
    }
    int s = 1;
    for (Node* prev = node.PreviousSibling(); prev; prev = prev->PreviousSibling()) ++s;
    // Replaces the whole Tag, so the later passes append to a fresh one.
    node.SetTag("FirstPageLevel=" + std::to_string(r) + "SecondPageLevel=" + std::to_string(h) +
                "SyblingNumber=" + std::to_string(s));
  }
}

void AssignPageNumbers(NodeTree& tree, const ChartOptions& options, LayoutRun& run) {
  if (tree.Empty()) return;
  // Only the tree holding the first item is numbered; other roots get no page items. An empty tree
  // leaves the page count as it was.
  Node& top = *tree.Item(1).Root();
  AppendTagItem(top, "FirstPageNumber=", "1");
  run.iPageCount = 1;  // a lone top is drawn on one page
  if (top.ChildCount() == 0) return;
  NumberChildren(tree, top, 1, false, options, run);
}

void AssignPositions(NodeTree& tree, const ChartOptions& options, LayoutRun& run) {
  const int d = Depth(tree, options);
  const int n = tree.Count();
  for (int i = 1; i <= run.iPageCount; ++i) {
    for (int j = 1; j <= d; ++j) {
      int p = 1;
      if (j == 1) {
        for (Node& node : tree) {
          const std::string& t = node.Tag();
          const bool head = i == 1 ? GetFirstPageNumber(t) == 1 && GetFirstPageNodeLevel(t) == 1
                                   : GetSecondPageNumber(t) == i && GetSecondPageNodeLevel(t) == 1;
          if (!head) continue;
          if (i == 1)
            SetFirstPagePosition(node, 1);
          else
            SetSecondPagePosition(node, 1);
          int c = 1;
          for (Node* kid : node.Children()) SetFirstPagePosition(*kid, static_cast<int16_t>(c++));
          break;
        }
        continue;
      }
      // Children are numbered on across parents in place order: parents with 2 and 3 children give
      // 1, 2 and 3, 4, 5. Children of a head in the last row are numbered from 1 again when their
      // own, higher page is reached.
      for (int k = 1; k <= n; ++k) {
        for (Node& node : tree) {
          const std::string& t = node.Tag();
          if (GetFirstPageNumber(t) == i && GetFirstPageNodeLevel(t) == j &&
              GetFirstPageNodePosition(t) == k) {
            for (Node* kid : node.Children()) SetFirstPagePosition(*kid, static_cast<int16_t>(p++));
            break;
          }
        }
      }
    }
  }
}

void CalculateNodeCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run) {
  const int N = Depth(tree, options);
  for (int p = 1; p <= run.iPageCount; ++p) {
    for (int j = 1; j <= N; ++j) {
      // y grows upwards: the head is at N rows and the children of row j at N - j.
      const double yChildren = (N - j) * kRow;
      double running = 0;
      if (j == 1) {
        for (Node& node : tree) {
          if (!Belongs(node, p, 1)) continue;
          if (p == 1) {
            SetNodeFirstX(node, 0);
            SetNodeFirstY(node, N * kRow);
          } else {
            SetNodeSecondX(node, 0);
            SetNodeSecondY(node, N * kRow);
          }
          break;
        }
      }
      VisitRow(
          tree, p, j, [](const Node& n) { return GetFirstPageNodePosition(n.Tag()); },
          [&](Node& node) {
            // With paging, children of the last row stand on the page their parent heads and are
            // placed there.
            if (options.NewPageAfterLevels() && j == N) return;
            if (node.ChildCount() == 0) return;
            const double xc = XInRelationToParent(*node.FirstChild(), p);
            // Parents at -0.0254 and 0.0254 with two children each: the first pair takes -0.0508
            // and 0, so running is 0.0508. The second would start at 0 but is pushed to 0.0508.
            double start;
            if (std::abs(running) <= kEps)
              start = xc;
            else
              start = running > xc + kEps ? running : xc;
            double x = start;
            for (Node* kid : node.Children()) {
              SetNodeFirstX(*kid, x);
              SetNodeFirstY(*kid, yChildren);
              // Steps from the value read back, which the Tag's text may have rounded, not from
              // the one passed in.
              x = FirstX(*kid) + kPitch;
            }
            running = FirstX(*node.LastChild()) + kPitch;
          });
    }
  }
}

void AdjustParentCoordinates(NodeTree& tree, const ChartOptions& options, const LayoutRun& run) {
  const int S = options.NewPageAfterLevels() ? options.levels - 1 : DeepestLevel(tree);
  for (int p = 1; p <= run.iPageCount; ++p) {
    // Works upwards, because a parent's middle depends on the final x of its children.
    for (int L = S; L >= 1; --L) {
      bool moved = false;
      VisitRow(
          tree, p, L, [&](const Node& n) { return Position(n, p, L); },
          [&](Node& node) {
            if (node.ChildCount() == 0) return;
            moved = true;
            const double x1 = FirstX(*node.FirstChild());
            const double x2 = FirstX(*node.LastChild());
            const double x = x1 + (x2 - x1) / 2;
            if (p > 1 && L == 1)
              SetNodeSecondX(node, x);
            else
              SetNodeFirstX(node, x);
          });
      if (moved) Repack(tree, p, L - 1);
    }
  }
}

void SetGlobalMinMaxRanges(const NodeTree& tree, LayoutRun& run) {
  // Widens the ranges already in the run, using first coordinates only.
  for (const Node& node : tree) {
    const double x = GetNodeFirstX(node.Tag());
    const double y = GetNodeFirstY(node.Tag());
    if (x + kPitch / 2 > run.dMaxX) run.dMaxX = x + kPitch / 2;
    if (x - kPitch / 2 < run.dMinX) run.dMinX = x - kPitch / 2;
    if (y + 0.0257772 > run.dMaxY) run.dMaxY = y + 0.0257772;
    if (y < run.dMinY) run.dMinY = y;
  }
}

void RunPasses(NodeTree& tree, const ChartOptions& options, LayoutRun& run) {
  OrganizeTreeView(tree, options);
  AssignPageNumbers(tree, options, run);
  AssignPositions(tree, options, run);
  CalculateNodeCoordinates(tree, options, run);
  AdjustParentCoordinates(tree, options, run);
}

}  // namespace tavlen::literal
