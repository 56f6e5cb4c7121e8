// The node tree: both orders, sorting, moves, removal and renumbering.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "hierarchy/node_tree.h"
#include "hostif/trap.h"
#include "localization/text_folding.h"

namespace tavlen {
namespace {

std::vector<std::string> ChildTexts(const Node& n) {
  std::vector<std::string> out;
  for (const Node* c : n.Children()) out.push_back(c->Text());
  return out;
}

// A Key already taken, on adding or on renaming, is refused and leaves the
// index as it was: every node is still found under its own Key.
TEST(NodeTree, ATakenKeyIsRefusedAndTheIndexStaysWhole) {
  NodeTree tree;
  Node& a = tree.Add("a", "Ann");
  Node& b = tree.Add("b", "Bo");
  EXPECT_THROW(tree.Add("a", "Again"), Failure);
  EXPECT_EQ(tree.Count(), 2);
  EXPECT_THROW(tree.SetKey(b, "a"), Failure);
  EXPECT_EQ(b.Key(), "b");
  EXPECT_EQ(tree.FindByKey("a"), &a);
  EXPECT_EQ(tree.FindByKey("b"), &b);
  tree.SetKey(b, "c");
  EXPECT_EQ(tree.FindByKey("c"), &b);
  EXPECT_EQ(tree.FindByKey("b"), nullptr);
  EXPECT_EQ(tree.Add("b", "Bea").Index(), 3);
}

// Keys alike but for their symbol index are filed side by side: a rename
// to one that another node holds is refused, and every other rename,
// removal and addition finds exactly the node that holds a Key.
TEST(NodeTree, KeysThatDifferOnlyInTheirSymbolIndexStayApart) {
  NodeTree tree;
  Node& a = tree.Add("xSymbolIndex=1", "A");
  Node& b = tree.Add("x", "B");
  Node& c = tree.Add("xSymbolIndex=-2", "C");
  EXPECT_THROW(tree.SetKey(b, "xSymbolIndex=1"), Failure);
  EXPECT_EQ(b.Key(), "x");
  EXPECT_EQ(tree.FindByKey("x"), &b);
  EXPECT_EQ(tree.FindByKey("xSymbolIndex=1"), &a);
  tree.SetKey(b, "xSymbolIndex=3");
  tree.SetKey(a, "x");
  EXPECT_EQ(tree.FindByKey("x"), &a);
  EXPECT_EQ(tree.FindByKey("xSymbolIndex=1"), nullptr);
  EXPECT_EQ(tree.FindByKey("xSymbolIndex=3"), &b);
  EXPECT_EQ(tree.FindByKey("xSymbolIndex=-2"), &c);
  tree.SetKey(c, "xSymbolIndex=12yz");  // no longer alike
  tree.RemoveAll({&a});
  EXPECT_EQ(tree.FindByKey("x"), nullptr);
  EXPECT_EQ(tree.FindByKey("xSymbolIndex=3"), &b);
  EXPECT_EQ(tree.FindByKey("xSymbolIndex=12yz"), &c);
  EXPECT_EQ(tree.Add("x", "D").Key(), "x");
  EXPECT_THROW(tree.SetKey(c, "xSymbolIndex=3"), Failure);
  EXPECT_EQ(tree.FindByKey("xSymbolIndex=12yz"), &c);
}

// Thousands of renames and removals in a mixed order, against a plain map
// of what each Key should find: the index must neither lose a node nor keep
// a Key that has gone.
TEST(NodeTree, EveryKeyFindsItsNodeThroughRenamesAndRemovals) {
  NodeTree tree;
  std::map<std::string, Node*> expected;
  for (int i = 0; i < 3000; ++i) {
    Node& n = tree.Add("k" + std::to_string(i), "N");
    expected[n.Key()] = &n;
  }
  std::mt19937 random(7);
  std::vector<std::string> gone;
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 1500; ++i) {
      Node& n = tree.Item(1 + static_cast<int>(random() % static_cast<unsigned>(tree.Count())));
      const std::string renamed =
          "k" + std::to_string(random() % 100000) + "SymbolIndex=" + std::to_string(round);
      if (expected.count(renamed)) continue;
      gone.push_back(n.Key());
      expected.erase(n.Key());
      tree.SetKey(n, renamed);
      expected[renamed] = &n;
    }
    std::vector<Node*> removed;
    for (int i = 0; i < 100; ++i)
      removed.push_back(
          &tree.Item(1 + static_cast<int>(random() % static_cast<unsigned>(tree.Count()))));
    for (Node* n : removed) {
      if (expected.erase(n->Key())) gone.push_back(n->Key());
    }
    tree.RemoveAll(removed);
  }
  ASSERT_EQ(tree.Count(), static_cast<int>(expected.size()));
  for (const auto& [key, node] : expected) ASSERT_EQ(tree.FindByKey(key), node) << key;
  for (const std::string& key : gone) {
    if (!expected.count(key)) {
      ASSERT_EQ(tree.FindByKey(key), nullptr) << key;
    }
  }
}

TEST(NodeTree, MovesKeepCollectionOrderAndBuildSiblingOrder) {
  NodeTree tree;
  Node& root = tree.Add("r", "Root");
  Node& b = tree.Add("b", "bob");
  Node& a = tree.Add("a", "Ann");
  Node& c = tree.Add("c", "cy");
  tree.SetParent(b, &root);
  tree.SetParent(c, &root);
  tree.SetParent(a, &root);
  EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"bob", "cy", "Ann"}));
  root.SetSorted(true);  // re-sorts what is there, ignoring case
  EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Ann", "bob", "cy"}));
  Node& d = tree.Add("d", "Bea");
  tree.SetParent(d, &root);  // takes its alphabetical place
  EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"Ann", "Bea", "bob", "cy"}));

  EXPECT_EQ(a.NextSibling(), &d);
  EXPECT_EQ(d.PreviousSibling(), &a);
  EXPECT_EQ(a.PreviousSibling(), nullptr);
  EXPECT_EQ(c.NextSibling(), nullptr);
  EXPECT_EQ(c.FirstSibling(), &a);
  EXPECT_EQ(root.FirstChild(), &a);
  // Collection order is the order of adding.
  EXPECT_EQ(tree.Item(1).Text(), "Root");
  EXPECT_EQ(tree.Item(2).Text(), "bob");
  EXPECT_EQ(tree.Item(5).Text(), "Bea");
  EXPECT_EQ(d.Index(), 5);
  EXPECT_EQ(d.Root(), &root);
  EXPECT_EQ(d.FullPath(), "Root\\Bea");
  EXPECT_EQ(d.Depth(), 1);
}

TEST(NodeTree, MoveUnderOwnSubtreeFailsAndChangesNothing) {
  NodeTree tree;
  Node& a = tree.Add("a", "A");
  Node& b = tree.Add("b", "B");
  Node& c = tree.Add("c", "C");
  tree.SetParent(b, &a);
  tree.SetParent(c, &b);
  EXPECT_THROW(tree.SetParent(a, &c), Failure);
  EXPECT_THROW(tree.SetParent(a, &a), Failure);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(c.FullPath(), "A\\B\\C");
  // Moving a subtree takes its children along.
  Node& d = tree.Add("d", "D");
  tree.SetParent(b, &d);
  EXPECT_EQ(c.FullPath(), "D\\B\\C");
  EXPECT_EQ(a.ChildCount(), 0);
}

TEST(NodeTree, RemoveTakesTheSubtreeAndRenumbers) {
  NodeTree tree;
  Node& a = tree.Add("a", "A");
  Node& b = tree.Add("b", "B");
  tree.Add("x", "X");
  Node& c = tree.Add("c", "C");
  tree.SetParent(b, &a);
  tree.SetParent(c, &b);
  tree.Remove(2);  // B with C
  ASSERT_EQ(tree.Count(), 2);
  EXPECT_EQ(tree.Item(1).Text(), "A");
  EXPECT_EQ(tree.Item(2).Text(), "X");
  EXPECT_EQ(tree.Item(2).Index(), 2);
  EXPECT_EQ(a.ChildCount(), 0);
  EXPECT_EQ(tree.FindByKey("c"), nullptr);
  // The keys of removed nodes are free again.
  tree.Add("b", "B again");
  EXPECT_THROW(tree.Item(4), Failure);
}

TEST(NodeTree, DuplicateKeyFails) {
  NodeTree tree;
  tree.Add("k", "one");
  EXPECT_THROW(tree.Add("k", "two"), Failure);
  EXPECT_EQ(tree.Count(), 1);
}

TEST(NodeTree, FullPathKeepsBackslashesOfTexts) {
  NodeTree tree;
  Node& a = tree.Add("a", "\\Board");
  Node& b = tree.Add("b", "R&D\\Labs");
  tree.SetParent(b, &a);
  EXPECT_EQ(b.FullPath(), "\\Board\\R&D\\Labs");
  EXPECT_EQ(b.Depth(), 1);
}

// Alphabetical in any script: accented names beside their letters, capitals
// and small letters alike.
TEST(NodeTree, SortedChildrenFollowTheCollation) {
  UseCollationLocale("en_GB");
  NodeTree tree;
  Node& root = tree.Add("r", "Root");
  root.SetSorted(true);
  for (const char* name : {"zed", "Émile", "adam", "émile", "Eva"})
    tree.SetParent(tree.Add(name, name), &root);
  EXPECT_EQ(ChildTexts(root), (std::vector<std::string>{"adam", "Émile", "émile", "Eva", "zed"}));
  UseCollationLocale("");
}

TEST(NodeTree, TopLevelCanBeSorted) {
  NodeTree tree;
  tree.Add("1", "zed");
  tree.Add("2", "Amy");
  tree.SetSorted(true);
  ASSERT_EQ(tree.Roots().size(), 2u);
  EXPECT_EQ(tree.Roots()[0]->Text(), "Amy");
  EXPECT_EQ(tree.Roots()[0]->NextSibling()->Text(), "zed");
}

// What a tree looks like: each node's parent (by index, 0 for none) and
// place among its siblings, the top level and every child list in order.
std::vector<std::vector<int>> Shape(const NodeTree& tree) {
  std::vector<std::vector<int>> shape;
  std::vector<int> roots;
  for (const Node* root : tree.Roots()) roots.push_back(root->Index());
  shape.push_back(roots);
  for (const Node& n : tree) {
    std::vector<int> row{n.Parent() ? n.Parent()->Index() : 0, n.SiblingPosition()};
    for (const Node* c : n.Children()) row.push_back(c->Index());
    shape.push_back(row);
  }
  return shape;
}

// Moves given all at once, against the same moves made one by one. Nodes
// are 1-based indices into `texts`.
struct BatchMoveCase {
  const char* name;
  std::vector<const char*> texts;
  std::vector<std::pair<int, int>> before;  // moves made first, one by one
  std::vector<int> sorted;                  // nodes that keep their children sorted
  std::vector<std::pair<int, int>> moves;   // (node, new parent)
};

class BatchMoves : public ::testing::TestWithParam<BatchMoveCase> {};

TEST_P(BatchMoves, GiveWhatMovesOneByOneGive) {
  const BatchMoveCase& c = GetParam();
  NodeTree one, all;
  for (NodeTree* tree : {&one, &all}) {
    for (size_t i = 0; i < c.texts.size(); ++i) tree->Add("k" + std::to_string(i), c.texts[i]);
    for (auto [node, parent] : c.before) tree->SetParent(tree->Item(node), &tree->Item(parent));
    for (int node : c.sorted) tree->Item(node).SetSorted(true);
  }
  std::vector<std::pair<Node*, Node*>> moves;
  for (auto [node, parent] : c.moves) {
    one.SetParent(one.Item(node), &one.Item(parent));
    moves.emplace_back(&all.Item(node), &all.Item(parent));
  }
  all.SetParents(moves);
  EXPECT_EQ(Shape(all), Shape(one));
}

INSTANTIATE_TEST_SUITE_P(
    NodeTree, BatchMoves,
    ::testing::Values(
        // top-level nodes under one parent, in the list's order, not the tree's
        BatchMoveCase{"UnderOneParent", {"r", "c", "a", "b"}, {}, {}, {{3, 1}, {2, 1}, {4, 1}}},
        // a sorted parent with children already: equal texts (any case) after those there
        BatchMoveCase{"UnderASortedParent",
                      {"r", "bob", "Ann", "BOB", "ann", "cy", "Bob"},
                      {{2, 1}, {3, 1}},
                      {1},
                      {{6, 1}, {4, 1}, {5, 1}, {7, 1}}},
        // texts that differ only far from their start
        BatchMoveCase{"LongSharedBeginnings",
                      {"r", "Andersson, Maria", "Andersson, Karl", "andersson, maria",
                       "Andersson, Mari", "Andersson, Maria B"},
                      {},
                      {1},
                      {{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}},
        // a node moves under a node that moves too, before and after it
        BatchMoveCase{"UnderANodeThatMovesToo",
                      {"r", "a", "b", "c", "d"},
                      {},
                      {},
                      {{3, 2}, {2, 1}, {5, 4}, {4, 3}}},
        // a node listed twice: the later move counts
        BatchMoveCase{"TheSameNodeTwice", {"r", "s", "a"}, {}, {}, {{3, 1}, {3, 2}}},
        // a node that has a parent already moves on with its subtree
        BatchMoveCase{
            "ANodeBelowTheTop", {"r", "s", "a", "b"}, {{3, 1}, {4, 3}}, {}, {{3, 2}, {1, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NodeTree, BatchMovesIntoACircleFailAndMoveNothing) {
  NodeTree tree;
  Node& a = tree.Add("a", "A");
  Node& b = tree.Add("b", "B");
  Node& c = tree.Add("c", "C");
  Node& d = tree.Add("d", "D");
  const auto before = Shape(tree);
  EXPECT_THROW(tree.SetParents({{&d, &a}, {&a, &b}, {&b, &c}, {&c, &a}}), Failure);
  EXPECT_THROW(tree.SetParents({{&a, &a}}), Failure);
  EXPECT_EQ(Shape(tree), before);
}

// Keys made together (on several threads for this many) are the keys made
// one at a time: short and long texts, other scripts, bytes that are not
// UTF-8, texts given twice.
TEST(NodeTree, SortKeysMadeTogetherAreThoseMadeOneByOne) {
  UseCollationLocale("de_DE");
  const char* const samples[] = {"Émile",
                                 "ÉMILE",
                                 "Straße",
                                 "ZED",
                                 "Ørsted",
                                 "\xFF\xFE"
                                 "bad",
                                 "张伟",
                                 "Zoë"};
  NodeTree tree;
  std::vector<Node*> nodes;
  for (int i = 0; i < 12000; ++i) {
    std::string text = samples[i % 8] + std::to_string(i % 5000);
    if (i % 1000 == 7) text += std::string(300, 'x');
    nodes.push_back(&tree.Add("k" + std::to_string(i), text));
  }
  NodeTree::MakeSortKeys(nodes);
  for (const Node* n : nodes) ASSERT_EQ(n->SortKey(), CollationKey(n->Text())) << n->Text();
  UseCollationLocale("");
}

}  // namespace
}  // namespace tavlen
