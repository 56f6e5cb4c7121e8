#pragma once
// The Tags of a paper layout written in runs of nodes by whichever threads
// take part: the thread that made the layout, and any other that joins it
// once the layout is made. Each Tag is its node's own and the layout is
// only read, so runs may be written side by side; each node's Tag is
// written once, with the text and kept point that one thread would give.

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace tavlen {

class NodeTree;
struct PaperLayout;

class PaperTagRuns {
 public:
  // By the thread that made `layout`: writes the Tags of `tree` from it,
  // with any thread that joins, and returns once every run is written.
  // Throws what the writing of a run threw.
  void Write(NodeTree& tree, const PaperLayout& layout);
  // By that thread when no layout comes: Join returns at once.
  void Abandon();
  // By any other thread: writes runs while any are left once the layout is
  // handed to Write, or returns at once when it is abandoned. Throws
  // nothing; a run's failure is Write's to throw.
  void Join();

 private:
  void WriteRuns();

  static constexpr int kRun = 1024;  // nodes
  std::mutex mutex_;
  std::condition_variable handedOver_;
  NodeTree* tree_ = nullptr;
  const PaperLayout* layout_ = nullptr;
  bool abandoned_ = false;
  std::exception_ptr failure_;
  int end_ = 0;  // one past the last collection index
  std::atomic<int> next_{1};
  std::atomic<int> written_{0};
};

}  // namespace tavlen
