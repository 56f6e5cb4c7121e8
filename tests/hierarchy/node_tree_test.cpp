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

}  // namespace
}  // namespace tavlen
