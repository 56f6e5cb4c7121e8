#pragma once
// A thread that takes over work the main thread would do: it gets the stack
// the main thread may grow to, not the smaller default of a new thread, as
// the work may walk a deep tree recursively. Or one for short steps, with a
// stack of kStepStack.

#include <pthread.h>

#include <cstddef>
#include <functional>

namespace tavlen {

// The stack of a thread that takes short steps on files (a sync, a stat, a
// new time). The C library keeps the stacks of ended threads, up to a
// total, for the next threads: small ones all stay, where of default ones
// (8 MiB each) only a few do and the rest are unmapped as their threads
// end, which costs about as much again as starting them.
inline constexpr size_t kStepStack = size_t{256} << 10;

class WorkerThread {
 public:
  // Starts `work`; throws std::system_error when no thread can be made.
  explicit WorkerThread(std::function<void()> work);
  // The same on a stack of `stackBytes`.
  WorkerThread(std::function<void()> work, size_t stackBytes);
  // Waits for the work to end.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

 private:
  static void* Start(void* self);

  std::function<void()> work_;
  pthread_t thread_;
};

}  // namespace tavlen
