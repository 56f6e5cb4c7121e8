// The Tags of a paper layout written by two threads are those one thread
// writes, kept points included; a joining thread returns when no layout
// comes.
#include <gtest/gtest.h>

#include <thread>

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

TEST(PaperTagRuns, AJoiningThreadReturnsWhenNoLayoutComes) {
  PaperTagRuns runs;
  std::thread helper([&] { runs.Join(); });
  runs.Abandon();
  helper.join();
}

}  // namespace
}  // namespace tavlen::testing
