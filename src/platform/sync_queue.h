#pragma once
// Syncs files to disk on threads of its own as they are handed in. Each
// sync mostly waits for the disk: the output set queues a page file that
// holds its content already as soon as it is staged, so that most of those
// waits are behind it by the time the last page is made, and its new files
// at the commit, once all of them are on their way to the disk.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/worker_thread.h"

namespace tavlen {

// Syncs, and other steps that wait for the file system's journal, that
// wait at the same moment are taken in one go: one thread for every this
// many files, up to kMostSyncThreads.
inline constexpr size_t kFilesPerSyncThread = 8, kMostSyncThreads = 32;

class SyncQueue {
 public:
  SyncQueue() = default;
  SyncQueue(const SyncQueue&) = delete;
  SyncQueue& operator=(const SyncQueue&) = delete;
  // Waits for the syncs under way; those not begun are dropped.
  ~SyncQueue();

  // Queues a sync of `path`; the ticket to wait for it with. May be called
  // from several threads at once.
  size_t Add(std::string path);

  // Waits until the sync of `ticket` is done; its errno, 0 when synced.
  int Wait(size_t ticket);

 private:
  struct Job {
    std::string path;
    int error = 0;
    bool done = false;
  };
  // Takes the first job not begun and does it; `lock` is held on entry
  // and on return, not during the sync.
  void RunNext(std::unique_lock<std::mutex>& lock);
  void Work();

  std::mutex mutex_;
  std::condition_variable queued_;  // a job is waiting, or the queue stops
  std::condition_variable done_;    // a job is done
  std::deque<Job> jobs_;            // by ticket; a deque keeps each job in place
  size_t next_ = 0;                 // the first job no thread has taken
  bool stop_ = false;
  std::vector<std::unique_ptr<WorkerThread>> threads_;  // each on a small stack
};

}  // namespace tavlen
