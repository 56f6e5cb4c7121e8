#include "platform/worker_thread.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <thread>

namespace tavlen {
namespace {

// The stack of the thread that runs the call.
size_t OwnStackSize() {
  pthread_attr_t attributes;
  size_t size = 0;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  return size;
}

// A new thread's stack is sized from the limit the program started with;
// the worker follows the limit the main thread has now.
TEST(WorkerThread, RunsItsWorkOnAStackAsLargeAsTheMainThreadMayGrow) {
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_STACK, &before), 0);
  constexpr rlim_t kLarger = rlim_t{96} << 20;
  if (before.rlim_max != RLIM_INFINITY && before.rlim_max < kLarger)
    GTEST_SKIP() << "the hard stack limit is below " << kLarger;
  rlimit larger = before;
  larger.rlim_cur = kLarger;
  ASSERT_EQ(setrlimit(RLIMIT_STACK, &larger), 0);
  std::thread::id ranOn;
  size_t stack = 0;
  {
    WorkerThread worker([&] {
      ranOn = std::this_thread::get_id();
      stack = OwnStackSize();
    });
  }  // waits for the work
  setrlimit(RLIMIT_STACK, &before);
  EXPECT_NE(ranOn, std::this_thread::get_id());
  EXPECT_GE(stack, kLarger);
}

// Threads for short steps take a small stack, which the C library keeps
// for the next thread when this one ends.
TEST(WorkerThread, RunsAStepOnTheStackAskedFor) {
  size_t stack = 0;
  {
    WorkerThread step([&] { stack = OwnStackSize(); }, kStepStack);
  }
  EXPECT_GE(stack, kStepStack);
  EXPECT_LT(stack, 2 * kStepStack);
}

}  // namespace
}  // namespace tavlen
