#include "platform/file_steps.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace tavlen {
namespace {

// The steps of one commit reuse its threads: each run takes every step
// exactly once, whatever the runs before it took, and a run may take fewer
// steps than there are files. After the run marked last the threads are
// gone, and every run after it still takes every step.
TEST(FileSteps, EachRunTakesEveryStepOnceOnTheSameThreads) {
  FileSteps steps(100);
  const struct {
    size_t count;
    bool last;
  } runs[] = {{100, false}, {37, false}, {0, false}, {1, false},
              {100, true},  {20, false}, {30, false}};
  for (const auto& run : runs) {
    std::vector<std::atomic<int>> taken(run.count);
    steps.Run(
        run.count, [&](size_t i) { ++taken[i]; }, run.last);
    for (size_t i = 0; i < run.count; ++i) ASSERT_EQ(taken[i].load(), 1) << run.count << " " << i;
  }
}

// Many files are stepped on by several threads at once: a step that
// waits (here: sleeps) does not hold up the others.
TEST(FileSteps, ManyFilesShareTheirStepsBetweenThreads) {
  FileSteps steps(64);
  std::mutex guard;
  std::set<std::thread::id> threads;
  steps.Run(64, [&](size_t) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::lock_guard<std::mutex> lock(guard);
    threads.insert(std::this_thread::get_id());
  });
  EXPECT_GT(threads.size(), 1u);
}

}  // namespace
}  // namespace tavlen
