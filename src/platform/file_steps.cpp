#include "platform/file_steps.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "platform/sync_queue.h"

namespace tavlen {

FileSteps::FileSteps(size_t files)
    : helpers_(std::min(kMostSyncThreads, (files + kFilesPerSyncThread - 1) / kFilesPerSyncThread) -
               (files > 0 ? 1 : 0)) {}

FileSteps::~FileSteps() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  begun_.notify_all();
  threads_.clear();  // waits for each
}

void FileSteps::Start() {
  started_ = true;
  threads_.reserve(helpers_);
  try {
    for (size_t t = 0; t < helpers_; ++t)
      threads_.push_back(std::make_unique<WorkerThread>([this] { Help(); }, kStepStack));
  } catch (const std::system_error&) {
    // No more threads to be had: those there are do the rest.
  }
}

void FileSteps::Run(size_t count, const std::function<void(size_t)>& step, bool last) {
  if (count == 0) return;
  if (!started_) Start();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    step_ = &step;
    count_ = count;
    next_ = 0;
    busy_ = ended_ ? 0 : threads_.size();
    ended_ = ended_ || last;
    ++run_;
  }
  begun_.notify_all();
  // The helpers still use `step` until they are done, even when a step
  // fails here.
  std::exception_ptr failure;
  try {
    TakeSteps();
  } catch (...) {
    failure = std::current_exception();
  }
  {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
  }
  if (failure) std::rethrow_exception(failure);
}

void FileSteps::TakeSteps() {
  for (size_t i; (i = next_.fetch_add(1)) < count_;) (*step_)(i);
}

void FileSteps::Help() {
  size_t seen = 0;
  for (bool last = false; !last;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      begun_.wait(lock, [&] { return stop_ || run_ != seen; });
      if (stop_) return;
      seen = run_;
      last = ended_;  // the helpers end after the last run
    }
    TakeSteps();
    std::lock_guard<std::mutex> lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

}  // namespace tavlen
