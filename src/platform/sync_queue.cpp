#include "platform/sync_queue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tavlen {

namespace {
// Syncs the data of the file `path` to disk (its size included); 0 on
// success, else the errno.
int SyncFileData(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = ::fdatasync(fd) == 0 ? 0 : errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}
}  // namespace

SyncQueue::~SyncQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  queued_.notify_all();
  threads_.clear();  // waits for each
}

size_t SyncQueue::Add(std::string path) {
  std::unique_lock<std::mutex> lock(mutex_);
  const size_t ticket = jobs_.size();
  jobs_.push_back({std::move(path)});
  const size_t waiting = jobs_.size() - next_;
  if (threads_.size() < kMostSyncThreads && waiting > kFilesPerSyncThread * threads_.size()) {
    // Room first: a thread started and then not kept would be waited for
    // while it waits for jobs, for ever.
    if (threads_.empty()) threads_.reserve(kMostSyncThreads);
    try {
      threads_.push_back(std::make_unique<WorkerThread>([this] { Work(); }, kStepStack));
    } catch (const std::system_error&) {
      // No more threads to be had: those there are do the rest, or Wait
      // syncs the file itself.
    }
  }
  lock.unlock();
  queued_.notify_one();
  return ticket;
}

int SyncQueue::Wait(size_t ticket) {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!jobs_[ticket].done) {
    // Jobs up to this one that no thread has begun are done here rather
    // than waited for.
    if (next_ <= ticket) {
      RunNext(lock);
      continue;
    }
    done_.wait(lock);
  }
  return jobs_[ticket].error;
}

void SyncQueue::RunNext(std::unique_lock<std::mutex>& lock) {
  Job& job = jobs_[next_++];
  lock.unlock();
  const int error = SyncFileData(job.path);
  lock.lock();
  job.error = error;
  job.done = true;
  done_.notify_all();
}

void SyncQueue::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stop_ || next_ < jobs_.size(); });
    if (stop_) return;
    RunNext(lock);
  }
}

}  // namespace tavlen
