#pragma once
// The threads that take one step on each of many files at once, started
// once for all the steps of a commit. Removing or re-timing a file waits
// for the file system's journal, and the journal takes the steps that wait
// at the same moment in one commit: many files done at once cost about as
// much as a few done in turn. Starting and ending a thread costs as much as
// dozens of such steps: the steps of one commit share their threads.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/worker_thread.h"

namespace tavlen {

class FileSteps {
 public:
  // For steps on up to `files` files: a thread for every kFilesPerSyncThread
  // of them (the caller's included), up to kMostSyncThreads, started when
  // the first step runs.
  explicit FileSteps(size_t files);
  ~FileSteps();
  FileSteps(const FileSteps&) = delete;
  FileSteps& operator=(const FileSteps&) = delete;

  // Runs `step(i)` for every i below `count` (at most the files given),
  // on these threads and the calling one, and returns once all are done.
  // After the `last` run the threads end as soon as their part is done,
  // not when this ends, which then need not wake them one by one; a run
  // after it takes all its steps on the calling thread.
  void Run(size_t count, const std::function<void(size_t)>& step, bool last = false);

 private:
  void Start();
  void Help();
  void TakeSteps();

  const size_t helpers_;  // threads besides the caller
  bool started_ = false;
  std::mutex mutex_;
  std::condition_variable begun_;  // a run began, or the threads stop
  std::condition_variable done_;   // the last helper left a run
  const std::function<void(size_t)>* step_ = nullptr;
  size_t count_ = 0;
  std::atomic<size_t> next_{0};
  size_t run_ = 0;      // runs begun
  size_t busy_ = 0;     // helpers not yet done with this run
  bool ended_ = false;  // the last run has begun: the threads end after it
  bool stop_ = false;
  std::vector<std::unique_ptr<WorkerThread>> threads_;
};

}  // namespace tavlen
