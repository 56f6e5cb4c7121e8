#include "layout/paper_tag_runs.h"

#include <algorithm>

#include "hierarchy/node_tree.h"
#include "layout/paper_layout.h"

namespace tavlen {

void PaperTagRuns::Write(NodeTree& tree, const PaperLayout& layout) {
  const int count = tree.Count();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tree_ = &tree;
    layout_ = &layout;
    end_ = count + 1;
  }
  handedOver_.notify_all();
  WriteRuns();
  // The runs that other threads took, written too.
  for (int written = written_.load(std::memory_order_acquire); written < count;
       written = written_.load(std::memory_order_acquire))
    written_.wait(written, std::memory_order_acquire);
  std::lock_guard<std::mutex> lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
}

void PaperTagRuns::Abandon() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    abandoned_ = true;
  }
  handedOver_.notify_all();
}

void PaperTagRuns::Join() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    handedOver_.wait(lock, [&] { return layout_ || abandoned_; });
    if (abandoned_) return;
  }
  WriteRuns();
}

void PaperTagRuns::WriteRuns() {
  for (;;) {
    const int from = next_.fetch_add(kRun, std::memory_order_relaxed);
    if (from >= end_) return;
    const int to = std::min(from + kRun, end_);
    try {
      WritePaperTags(*tree_, *layout_, from, to);
    } catch (...) {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
      }
      // No run starts after a failure, as one thread stops at the failing
      // node; the runs never taken count as done, so that Write returns.
      const int untaken = next_.exchange(end_, std::memory_order_relaxed);
      if (untaken < end_) written_.fetch_add(end_ - untaken, std::memory_order_release);
    }
    written_.fetch_add(to - from, std::memory_order_release);
    written_.notify_all();
  }
}

}  // namespace tavlen
