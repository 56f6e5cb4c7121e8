/*
 * Hands out page numbers from one shared counter: next_ climbs towards end_, and a page is taken
 * under the mutex but made outside it, so pages are made side by side. Run and Offer move the
 * range and wake the helpers; Wait joins in, then blocks until busy_ is back to zero.
 */
#include "host/page_maker.h"

namespace tavlen::host {

PageMaker::PageMaker(size_t threads, Make make) : make_(std::move(make)) {
  // Sized before the first thread starts, since helpers use references into it while they make
  // pages.
  measures_.resize(threads < 1 ? 1 : threads);
  for (size_t t = 1; t < measures_.size(); ++t) helpers_.emplace_back(&PageMaker::Help, this, t);
}

PageMaker::~PageMaker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : helpers_) t.join();
}

// Overwrites the range, so pages offered earlier must be finished first.
void PageMaker::Run(size_t begin, size_t end) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    next_ = begin;
    end_ = end;
  }
  wake_.notify_all();
  Wait();
}

void PageMaker::Offer(size_t end) {
  if (helpers_.empty()) {
    for (size_t page = end_; page < end; ++page) make_(page, measures_[0]);
    next_ = end_ = end;
    return;
  }
  size_t offered;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    offered = end - end_;
    end_ = end;
  }
  // A sheet at a time, as drawing finishes them: one helper is enough.
  if (offered == 1)
    wake_.notify_one();
  else
    wake_.notify_all();
}

void PageMaker::Wait() {
  // Pages the helpers have not taken yet are made here too: this thread's
  // other work is done.
  for (size_t page; Take(page, false);) {
    make_(page, measures_[0]);
    Made();
  }
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return next_ >= end_ && busy_ == 0; });
}

bool PageMaker::Take(size_t& page, bool wait) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (wait) wake_.wait(lock, [this] { return stop_ || next_ < end_; });
  if (stop_ || next_ >= end_) return false;
  page = next_++;
  // Counted under the same lock that takes the page, so Wait cannot find the range used up and
  // overlook a page still being made.
  ++busy_;
  return true;
}

void PageMaker::Made() {
  std::lock_guard<std::mutex> lock(mutex_);
  if (--busy_ == 0 && next_ >= end_) done_.notify_all();
}

void PageMaker::Help(size_t thread) {
  for (size_t page; Take(page, true);) {
    make_(page, measures_[thread]);
    Made();
  }
}

}  // namespace tavlen::host
