#pragma once
// A thread that takes over work the main thread would do: it gets the stack
// the main thread may grow to, not the smaller default of a new thread, as
// the work may walk a deep tree recursively.

#include <pthread.h>

#include <functional>

namespace tavlen {

class WorkerThread {
 public:
  // Starts `work`; throws std::system_error when no thread can be made.
  explicit WorkerThread(std::function<void()> work);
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
