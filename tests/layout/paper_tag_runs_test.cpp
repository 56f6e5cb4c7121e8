// The Tags of a paper layout written by two threads are those one thread
// writes, kept points included; a failing run stops the writing as one
// thread stops; a joining thread returns when no layout comes.
#include <gtest/gtest.h>

#include <limits>
#include <thread>

#include "hostif/trap.h"
#include "layout/hierarchy_map.h"
#include "layout/paper_layout.h"
#include "layout/paper_tag_runs.h"
#include "test_trees.h"

namespace tavlen::testing {
namespace {

ChartOptions CompactPages() {
  ChartOptions options = OptionsFor(PageRule::PaperPages, 2);
  options.compact = true;
  return options;
}

TEST(PaperTagRuns, TwoThreadsWriteWhatOneWrites) {
  // Several runs of nodes, in a collection order unrelated to the tree,
  // with a second tree whose nodes the layout leaves out.
  NodeTree alone, shared;
  MakeRandomTree(alone, 7, 5000, true);
  MakeRandomTree(shared, 7, 5000, true);
  const ChartOptions options = CompactPages();
  MakePaperLayout(alone, options);
  PaperTagRuns runs;
  std::thread helper([&] { runs.Join(); });
  const auto paper = MakePaperLayout(shared, options, runs);
  helper.join();
  ASSERT_EQ(shared.Count(), alone.Count());
  for (int i = 1; i <= alone.Count(); ++i) {
    const Node& a = alone.Item(i);
    const Node& s = shared.Item(i);
    ASSERT_EQ(s.Tag(), a.Tag()) << i;
    ASSERT_EQ(!s.FirstPoint(), !a.FirstPoint()) << i;
    if (a.FirstPoint()) {
      EXPECT_EQ(s.FirstPoint()->x, a.FirstPoint()->x) << i;
      EXPECT_EQ(s.FirstPoint()->y, a.FirstPoint()->y) << i;
    }
  }
}

TEST(PaperTagRuns, AFailingRunStopsTheRunsAfterIt) {
  NodeTree tree;
  MakeRandomTree(tree, 7, 5000, false);
  PaperLayout layout = *MakePaperLayout(tree, CompactPages());
  // A coordinate that has no text, on a node of the first run.
  int broken = 0;
  for (int i = 2; i <= 100 && !broken; ++i)
    if (layout.Of(tree.Item(i)).page) broken = i;
  ASSERT_GT(broken, 0);
  layout.nodes[static_cast<size_t>(broken - 1)].x = std::numeric_limits<double>::infinity();
  for (Node& node : tree) node.SetTag("untouched");
  PaperTagRuns runs;
  EXPECT_THROW(runs.Write(tree, layout), Failure);
  // The nodes before the broken one are written; the later runs are not.
  EXPECT_NE(tree.Item(1).Tag(), "untouched");
  EXPECT_EQ(tree.Item(broken).Tag(), "untouched");
  EXPECT_EQ(tree.Item(tree.Count()).Tag(), "untouched");
}

TEST(PaperTagRuns, AJoiningThreadReturnsWhenNoLayoutComes) {
  PaperTagRuns runs;
  std::thread helper([&] { runs.Join(); });
  runs.Abandon();
  helper.join();
}

}  // namespace
}  // namespace tavlen::testing
