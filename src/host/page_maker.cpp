#include "host/page_maker.h"

namespace tavlen::host {

PageMaker::PageMaker(size_t threads, Make make) : make_(std::move(make)) {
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

void PageMaker::Run(size_t begin, size_t end) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    next_ = begin;
    end_ = end;
    busy_ = helpers_.size();
    ++round_;
  }
  wake_.notify_all();
  Work(measures_[0]);
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [this] { return busy_ == 0; });
}

void PageMaker::Help(size_t thread) {
  size_t seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [&] { return stop_ || round_ != seen; });
      if (stop_) return;
      seen = round_;
    }
    Work(measures_[thread]);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

void PageMaker::Work(LabelMeasures& measures) {
  for (size_t k; (k = next_++) < end_;) make_(k, measures);
}

}  // namespace tavlen::host
