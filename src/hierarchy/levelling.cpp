/*
 * Decides in which row of a page each node stands and writes that into the node's Tag.
 * OrganizeTreeView checks the size of the tree, gets the depths from NodeDepths, and has
 * RowForLevel turn each level, which is the depth plus one, into a row and a page-head mark.
 */
#include "hierarchy/levelling.h"

#include <algorithm>

#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hierarchy/tree_links.h"
#include "hostif/trap.h"

namespace tavlen {

int16_t CheckedNodeCount(const NodeTree& tree) {
  if (tree.Count() > kMaxNodes)
    throw Failure(6, "The hierarchy holds " + std::to_string(tree.Count()) +
                         " people; a chart holds at most " + std::to_string(kMaxNodes));
  return static_cast<int16_t>(tree.Count());
}

// Pages cut by levels have the chosen number of rows even when the tree is shallower; otherwise
// there is at least one row.
int16_t WalkedRows(int16_t deepestLevel, const ChartOptions& options) {
  if (options.NewPageAfterLevels()) return static_cast<int16_t>(options.levels);
  return std::max<int16_t>(deepestLevel, 1);
}

// Counts the separators that have text before them: "A\B\C" gives 2, "\A" gives 0, and "A\\B"
// stops at 1.
int16_t GetLevel(const std::string& path) {
  int16_t count = 0;
  Trap("zutTavlen.frmWizard:GetLevel", [&] {
    size_t from = 0;
    while (true) {
      size_t at = path.find('\\', from);
      // A separator at the very start of the rest ends the walk.
      if (at == std::string::npos || at == from) break;
      if (count == INT16_MAX) throw Failure(6, "Overflow");
      ++count;
      from = at + 1;
    }
  });
  return count;
}

std::vector<int> NodeDepths(const NodeTree& tree) {
  // The managers from the nodes themselves: building the tree's links
  // first would cost more than it saves here.
  return CountDepths(static_cast<size_t>(tree.Count()), [&tree](uint32_t i) {
    // Tree items count from 1 and the depth list from 0, hence the + 1 here and the - 1 on the
    // manager's index.
    const Node* manager = tree.Item(static_cast<int>(i) + 1).Parent();
    return manager ? static_cast<uint32_t>(manager->Index() - 1) : TreeLinks::kNone;
  });
}

int16_t GetDeepestLevel(const NodeTree& tree) {
  return Trap("zutTavlen.frmWizard:GetDeepestLevel", int16_t{0}, [&] {
    CheckedNodeCount(tree);
    std::vector<int> depth = NodeDepths(tree);
    int deepest = depth.empty() ? 0 : *std::max_element(depth.begin(), depth.end());
    return static_cast<int16_t>(deepest);
  });
}

FirstPageRow RowForLevel(int level, bool hasChildren, const ChartOptions& options) {
  auto row = [](int r, int h) {
    return FirstPageRow{static_cast<int16_t>(r), static_cast<int16_t>(h)};
  };
  if (!options.NewPageAfterLevels()) return row(level, 0);
  const int x = options.levels;
  if (level < x) return row(level, 0);
  // Every node below the top heads a page of its own when pages hold two rows.
  if (x == 2) return row(2, 1);
  if (x - 1 == 0) throw Failure(11, "Division by zero");
  // Consecutive pages share a level, so the rows repeat every x - 1 levels. With x = 4, levels 4
  // and 7 fall in row 4, level 5 in row 2 and level 6 in row 3. A node in the last row heads a
  // further page only if it has children.
  const int m = level % (x - 1);
  if (m == 1) return row(x, hasChildren ? 1 : 0);
  if (m == 0) return row(x - 1, 0);
  return row(m, 0);
}

void OrganizeTreeView(NodeTree& tree, const ChartOptions& options) {
  Trap("zutTavlen.frmWizard:OrganizeTreeView", [&] {
    CheckedNodeCount(tree);
    const std::vector<int> depth = NodeDepths(tree);
    for (Node& node : tree) {
      const int level = depth[static_cast<size_t>(node.Index() - 1)] + 1;
      const FirstPageRow r = RowForLevel(level, node.ChildCount() > 0, options);
      std::string tag;
      tag.reserve(64);
      // The fields follow each other without a separator: a level 7 node with children, x = 4 and
      // SiblingPosition 1 gets "FirstPageLevel=4SecondPageLevel=1SyblingNumber=2".
      tag.append("FirstPageLevel=").append(IntegerText(r.row));
      tag.append("SecondPageLevel=").append(IntegerText(r.pageHead));
      tag.append("SyblingNumber=").append(IntegerText(node.SiblingPosition() + 1));
      node.SetTag(std::move(tag));
    }
  });
}

}  // namespace tavlen
