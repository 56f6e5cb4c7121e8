#pragma once
// Syncs files to disk on threads of its own as they are handed in. Each
// sync mostly waits for the disk; a set of thousands of page files that
// queues each file as soon as it is staged has most of those waits behind
// it by the time the last page is made, instead of all of them after it.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tavlen {

// Syncs the data of the file `path` to disk (its size included); 0 on
// success, else the errno.
int SyncFileData(const std::string& path);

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
  std::vector<std::thread> threads_;
};

}  // namespace tavlen
