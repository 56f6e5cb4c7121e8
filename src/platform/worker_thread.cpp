#include "platform/worker_thread.h"

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <system_error>

namespace tavlen {

namespace {
// The main thread's stack grows up to the soft limit; a thread's is made
// whole at the start (only the pages touched take memory).
size_t MainStackSize() {
  constexpr size_t kWhenUnlimited = size_t{1} << 30;
  rlimit limit{};
  if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return kWhenUnlimited;
  return std::max<size_t>(static_cast<size_t>(limit.rlim_cur), PTHREAD_STACK_MIN);
}
}  // namespace

WorkerThread::WorkerThread(std::function<void()> work)
    : WorkerThread(std::move(work), MainStackSize()) {}

WorkerThread::WorkerThread(std::function<void()> work, size_t stackBytes) : work_(std::move(work)) {
  pthread_attr_t attributes;
  int error = pthread_attr_init(&attributes);
  if (error == 0) {
    error = pthread_attr_setstacksize(&attributes, std::max<size_t>(stackBytes, PTHREAD_STACK_MIN));
    if (error == 0) error = pthread_create(&thread_, &attributes, &WorkerThread::Start, this);
    pthread_attr_destroy(&attributes);
  }
  if (error != 0) throw std::system_error(error, std::generic_category(), "no worker thread");
}

WorkerThread::~WorkerThread() { pthread_join(thread_, nullptr); }

void* WorkerThread::Start(void* self) {
  static_cast<WorkerThread*>(self)->work_();
  return nullptr;
}

}  // namespace tavlen
