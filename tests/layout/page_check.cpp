/*
 * Rebuilds from the Tags what each page shows and then measures it. DrawnPages first sorts the
 * nodes into lists by page and row, then walks those lists from the top row down to place boxes
 * and families. PageFindings takes one such page and turns each broken distance or order into a
 * line of text. A family refers to its boxes by index into the boxes of its own page, so the
 * indices mean nothing on another page. The Tags and the page count must have been written by the
 * layout before DrawnPages is called.
 */
#include "page_check.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "hierarchy/tag_record.h"

namespace tavlen::testing {

namespace {
constexpr double kPitch = 0.0508;
// Leaves room for rounding: a gap of 0.0507999999 passes as a full pitch, 0.0507 does not.
constexpr double kEps = 1e-9;

int Deepest(const NodeTree& tree) {
  int d = 0;
  for (const Node& n : tree) d = std::max(d, n.Depth());
  return d;
}

// A node with first items page 1, level 3 and second items page 2, level 1 belongs to row 3 of
// page 1 and to row 1 of page 2. Page 1 has no continued head, so its row 1 goes by the first
// items.
bool Belongs(const Node& node, int page, int row) {
  const std::string& t = node.Tag();
  if (page > 1 && row == 1) return GetSecondPageNumber(t) == page && GetSecondPageNodeLevel(t) == 1;
  return GetFirstPageNumber(t) == page && GetFirstPageNodeLevel(t) == row;
}
}  // namespace

std::vector<DrawnPage> DrawnPages(const NodeTree& tree, const ChartOptions& options,
                                  const LayoutRun& run) {
  const int N = options.NewPageAfterLevels() ? options.levels : Deepest(tree);
  // The nodes of every page and row in collection order, as the builder
  // would find them by walking the collection.
  std::map<std::pair<int, int>, std::vector<const Node*>> members;
  for (const Node& node : tree) {
    // Two pages times two rows give up to four keys, and Belongs keeps the real ones. Keys can
    // coincide, but a node's tries follow one another, so a repeat is caught by looking at the end
    // of the list alone.
    for (int p : {int(GetFirstPageNumber(node.Tag())), int(GetSecondPageNumber(node.Tag()))}) {
      for (int j : {int(GetFirstPageNodeLevel(node.Tag())), 1}) {
        auto& list = members[{p, j}];
        if (Belongs(node, p, j) && (list.empty() || list.back() != &node)) list.push_back(&node);
      }
    }
  }
  std::vector<DrawnPage> pages;
  for (int p = 1; p <= run.iPageCount; ++p) {
    DrawnPage page{p, {}, {}};
    // Where each node stands on this page, so that a parent's box is found.
    std::map<const Node*, size_t> boxOf;
    // Rows must go downwards: a parent's box has to be in boxOf before its children are placed.
    for (int j = 1; j <= N; ++j) {
      auto found = members.find({p, j});
      if (found == members.end()) continue;
      for (const Node* member : found->second) {
        const Node& node = *member;
        if (j == 1) {
          const std::string& t = node.Tag();
          const bool second = p > 1;
          boxOf[&node] = page.boxes.size();
          page.boxes.push_back({&node, 1, second ? GetNodeSecondX(t) : GetNodeFirstX(t),
                                second ? GetNodeSecondY(t) : GetNodeFirstY(t)});
        }
        // The last row of a limited page keeps its children off the page; they stand under the
        // same node where it heads another.
        if (node.ChildCount() == 0 || (options.NewPageAfterLevels() && j == N)) continue;
        auto parent = boxOf.find(&node);
        if (parent == boxOf.end()) continue;  // never drawn: no family to check
        DrawnFamily family{parent->second, {}};
        for (const Node* c : node.Children()) {
          // The size before the push is the index of the new box. Children take their first
          // coordinates on later pages too, since the second ones serve only a head in row 1.
          boxOf[c] = page.boxes.size();
          family.children.push_back(page.boxes.size());
          page.boxes.push_back({c, j + 1, GetNodeFirstX(c->Tag()), GetNodeFirstY(c->Tag())});
        }
        page.families.push_back(family);
      }
    }
    pages.push_back(std::move(page));
  }
  return pages;
}

std::vector<std::string> PageFindings(const DrawnPage& page) {
  std::vector<std::string> findings;
  // The index is added because several nodes may have the same text.
  auto name = [&](size_t b) {
    return page.boxes[b].node->Text() + "#" + std::to_string(page.boxes[b].node->Index());
  };
  auto say = [&](const std::string& what) {
    findings.push_back("page " + std::to_string(page.page) + ": " + what);
  };
  // Rows: one y each, boxes a pitch apart.
  std::map<int, std::vector<size_t>> rows;
  for (size_t b = 0; b < page.boxes.size(); ++b) {
    // Comparisons with NaN are false, so the distance checks below would let such a box through
    // without a word.
    if (!std::isfinite(page.boxes[b].x) || !std::isfinite(page.boxes[b].y))
      say(name(b) + " is not a number");
    rows[page.boxes[b].row].push_back(b);
  }
  for (auto& [row, boxes] : rows) {
    std::sort(boxes.begin(), boxes.end(),
              [&](size_t a, size_t b) { return page.boxes[a].x < page.boxes[b].x; });
    // Once sorted by x, neighbours alone need comparing: if each of them is a pitch apart, so are
    // all the others.
    for (size_t i = 1; i < boxes.size(); ++i) {
      const double gap = page.boxes[boxes[i]].x - page.boxes[boxes[i - 1]].x;
      if (gap < kPitch - kEps)
        say(name(boxes[i - 1]) + " and " + name(boxes[i]) + " of row " + std::to_string(row) +
            " are " + std::to_string(gap) + " apart");
      if (std::abs(page.boxes[boxes[i]].y - page.boxes[boxes[0]].y) > kEps)
        say("row " + std::to_string(row) + " has two heights");
    }
  }
  // Families: midway parents, sibling order, no overlap with a neighbour,
  // and in the same order as their parents.
  std::map<int, std::vector<const DrawnFamily*>> familiesOfRow;
  // DrawnPages makes no family without children, so front and back are valid here.
  for (const DrawnFamily& f : page.families) {
    const double x1 = page.boxes[f.children.front()].x;
    const double x2 = page.boxes[f.children.back()].x;
    // Outermost children at 0 and 0.0508 want the parent at 0.0254; those in between do not count.
    if (std::abs(page.boxes[f.parent].x - (x1 + (x2 - x1) / 2)) > kEps)
      say(name(f.parent) + " is not midway over its children");
    for (size_t i = 1; i < f.children.size(); ++i) {
      if (page.boxes[f.children[i]].x <= page.boxes[f.children[i - 1]].x)
        say(name(f.children[i]) + " stands left of its elder sibling");
    }
    familiesOfRow[page.boxes[f.parent].row].push_back(&f);
  }
  for (auto& [row, families] : familiesOfRow) {
    std::sort(families.begin(), families.end(), [&](const DrawnFamily* a, const DrawnFamily* b) {
      return page.boxes[a->parent].x < page.boxes[b->parent].x;
    });
    for (size_t i = 1; i < families.size(); ++i) {
      const double leftEnd = page.boxes[families[i - 1]->children.back()].x;
      const double rightStart = page.boxes[families[i]->children.front()].x;
      // If the left family ends at 0.0508, the next may start at 0.1016 at the earliest. This also
      // catches families that stand in the opposite order to their parents.
      if (rightStart < leftEnd + kPitch - kEps)
        say("the families of " + name(families[i - 1]->parent) + " and " +
            name(families[i]->parent) + " interleave or cross");
    }
  }
  return findings;
}

}  // namespace tavlen::testing
