#pragma once
// Makes the page files of an export on several threads: each page depends
// on its own sheet only, and a chart of thousands of pages spends most of
// its export there. The threads live as long as the maker, each with its own
// label measures: Qt keeps a font's engine for the thread that loaded it,
// so a font handed on to a new thread would be loaded again.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "host/sheet_picture.h"

namespace tavlen::host {

class PageMaker {
 public:
  // Makes page `index` with the calling thread's measures; must not throw.
  using Make = std::function<void(size_t index, LabelMeasures& measures)>;

  // `threads` at least 1, this one included.
  PageMaker(size_t threads, Make make);
  ~PageMaker();
  PageMaker(const PageMaker&) = delete;
  PageMaker& operator=(const PageMaker&) = delete;

  // Makes pages `begin` to `end` - 1 and returns when all are made.
  void Run(size_t begin, size_t end);

 private:
  void Help(size_t thread);
  void Work(LabelMeasures& measures);

  Make make_;
  std::vector<LabelMeasures> measures_;  // one per thread; this one's first
  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  size_t round_ = 0;  // counts the calls of Run
  size_t busy_ = 0;   // helpers still at work on this round
  bool stop_ = false;
  std::atomic<size_t> next_{0};
  size_t end_ = 0;
};

}  // namespace tavlen::host
