/*
 * Checks the nine-node sample tree that LoadEmptyTree builds for a given symbol folder.
 * ExpectedSample writes out each node's text, parent and key for a folder, and ExpectSample
 * compares a tree with that list in collection order. The fixture fixes the locale and loads the
 * translations before each of its tests, because the labels in the keys come from them, and frees
 * them afterwards. One test outside the fixture frees the translations first and checks that the
 * keys still hold together with empty labels.
 */
#include "hierarchy/sample_tree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hierarchy/key_record.h"
#include "hostif/error_reporter.h"
#include "localization/resource_strings.h"
#include "localization/scoped_env.h"

namespace tavlen {
namespace {

struct Expected {
  const char* text;
  const char* parent;  // "" for the top level
  std::string key;
};

// The sample in collection order, with the English labels "Name" and
// "Title" and the symbol folder "/opt/host/Symbols".
std::vector<Expected> ExpectedSample(const std::string& folder) {
  const std::string labels = "Name^Title^";
  // The number alone does not make a key unique: Manager 1 and Position 1 both start with "1;" and
  // have the same labels, so the symbol file tells them apart. Root has no manager and therefore
  // no number.
  return {
      {"Root", "", labels + folder + "/Executive.sym"},
      {"Manager 1", "Root", "1;" + labels + folder + "/Manager.sym"},
      {"Manager 2", "Root", "2;" + labels + folder + "/Manager.sym"},
      {"Position 1", "Manager 1", "1;" + labels + folder + "/Position.sym"},
      {"Position 2", "Manager 1", "2;" + labels + folder + "/Position.sym"},
      {"Position 3", "Manager 1", "3;" + labels + folder + "/Position.sym"},
      {"Position 4", "Manager 2", "4;" + labels + folder + "/Position.sym"},
      {"Position 5", "Manager 2", "5;" + labels + folder + "/Position.sym"},
      {"Position 6", "Manager 2", "6;" + labels + folder + "/Position.sym"},
  };
}

class SampleTree : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs against missing
  // labels.
  void SetUp() override { ASSERT_TRUE(LoadResourceLibrary(TAVLEN_TEST_TRANSLATIONS, "test")); }
  void TearDown() override { FreeResourceLibrary(); }

  // As a member this is built before SetUp runs and destroyed after TearDown, so the locale is
  // already in place when the translations are loaded. LC_ALL and LC_MESSAGES are dealt with too
  // because they take precedence over LANG.
  test::ScopedEnv env_{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "en_US.UTF-8"}};
};

void ExpectSample(const NodeTree& tree, const std::string& folder) {
  const std::vector<Expected> expected = ExpectedSample(folder);
  // The count is checked fatally so that the loop does not ask for an item beyond the end. The
  // failure leaves only this helper, not the test that called it.
  ASSERT_EQ(tree.Count(), 9);
  for (int i = 1; i <= 9; ++i) {
    const Node& node = tree.Item(i);
    const Expected& e = expected[i - 1];
    EXPECT_EQ(node.Text(), e.text) << i;
    EXPECT_EQ(node.Key(), e.key) << i;
    EXPECT_EQ(node.Parent() ? node.Parent()->Text() : "", e.parent) << i;
    // Loading writes no Tag; levels, pages and places belong to later passes.
    EXPECT_EQ(node.Tag(), "") << i;
  }
}

TEST_F(SampleTree, HoldsNineNodesInCollectionOrder) {
  NodeTree tree;
  ScopedErrorCapture capture;
  LoadEmptyTree(tree, "/opt/host/Symbols");
  ExpectSample(tree, "/opt/host/Symbols");
  EXPECT_TRUE(capture.reports.empty());

  // Sibling orders: the managers under the root, the positions by number.
  const Node& root = tree.Item(1);
  ASSERT_EQ(tree.Roots().size(), 1u);
  EXPECT_EQ(tree.Roots()[0], &root);
  ASSERT_EQ(root.ChildCount(), 2);
  EXPECT_EQ(root.Children()[0]->Text(), "Manager 1");
  EXPECT_EQ(root.Children()[1]->Text(), "Manager 2");
  EXPECT_EQ(root.Children()[1]->Children()[2]->Text(), "Position 6");
  EXPECT_TRUE(root.Sorted() && tree.Item(2).Sorted() && tree.Item(3).Sorted() && tree.Sorted());
  EXPECT_TRUE(root.expanded && root.selected);
}

TEST_F(SampleTree, LoadingTwiceLeavesTheNineNodes) {
  NodeTree tree;
  // A node from before must disappear, and the second load must replace the nine nodes and not add
  // nine more with the same keys.
  tree.Add("left over", "Someone");
  LoadEmptyTree(tree, "/opt/host/Symbols");
  LoadEmptyTree(tree, "/opt/host/Symbols");
  ExpectSample(tree, "/opt/host/Symbols");
}

TEST_F(SampleTree, AnEmptyFolderGivesPathsFromTheRoot) {
  NodeTree tree;
  LoadEmptyTree(tree, "");
  ExpectSample(tree, "");
  EXPECT_EQ(tree.Item(1).Key(), "Name^Title^/Executive.sym");
}

TEST_F(SampleTree, AFolderHoldingTheKeysMarksReadsBackUnchanged) {
  NodeTree tree;
  // The folder contains each mark that has a meaning in a key: "%", ";", "^" and "SymbolIndex=".
  // The readers must return it unchanged, and its "SymbolIndex=" must not be taken for a stored
  // index, so the index stays at the default of 1.
  const std::string folder = "/srv/50%;^x/SymbolIndex=/Symbols";
  LoadEmptyTree(tree, folder);
  ASSERT_EQ(tree.Count(), 9);
  for (int i = 1; i <= 9; ++i) {
    const std::string& key = tree.Item(i).Key();
    EXPECT_EQ(GetAttrib1(key), "Name") << i;
    EXPECT_EQ(GetAttrib2(key), "Title") << i;
    EXPECT_EQ(GetSymbolIndex(tree.Item(i)), 1) << i;
  }
  EXPECT_EQ(GetMasterShape(tree.Item(1).Key()), folder + "/Executive.sym");
  EXPECT_EQ(GetMasterShape(tree.Item(2).Key()), folder + "/Manager.sym");
  EXPECT_EQ(GetMasterShape(tree.Item(9).Key()), folder + "/Position.sym");
}

TEST(SampleTreeWithoutTexts, StillHasUniqueKeys) {
  // Frees the translations in case an earlier test left them loaded. Both labels are then empty,
  // and number and symbol file still keep "1;^^/s/Manager.sym" and "1;^^/s/Position.sym" apart.
  FreeResourceLibrary();
  NodeTree tree;
  ScopedErrorCapture capture;
  LoadEmptyTree(tree, "/s");
  EXPECT_EQ(tree.Count(), 9);
  EXPECT_EQ(tree.Item(2).Key(), "1;^^/s/Manager.sym");
  EXPECT_EQ(tree.Item(4).Key(), "1;^^/s/Position.sym");
  EXPECT_TRUE(capture.reports.empty());
}

}  // namespace
}  // namespace tavlen
