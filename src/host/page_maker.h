#pragma once
// Makes the page files of an export on several threads: each page depends
// on its own sheet only, and a chart of thousands of pages spends most of
// its export there. The threads live as long as the maker, each with its own
// label measures: Qt keeps a font's engine for the thread that loaded it,
// so a font handed on to a new thread would be loaded again.
//
// Pages are either made all at once (Run), or handed over one by one while
// this thread does other work (Offer: only the helpers make them), as a
// chart's sheets are finished while the next ones are still being drawn,
// and then finished (Wait). This thread helps whenever it waits.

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

  // The pages from the last one offered (0 at first) to `end` - 1 may be
  // made now, by the helpers; returns at once. A maker without helpers
  // makes them here.
  void Offer(size_t end);
  // Makes the pages offered that no helper has taken yet, and returns when
  // every page offered has been made.
  void Wait();

 private:
  void Help(size_t thread);
  // Takes the next page to make, waiting for one while `wait`; false when
  // there is none (or the maker stops).
  bool Take(size_t& page, bool wait);
  void Made();

  Make make_;
  std::vector<LabelMeasures> measures_;  // one per thread; this one's first
  std::vector<std::thread> helpers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  size_t next_ = 0;  // the next page to take
  size_t end_ = 0;   // pages below it may be taken
  size_t busy_ = 0;  // pages taken and not yet made
  bool stop_ = false;
};

}  // namespace tavlen::host
