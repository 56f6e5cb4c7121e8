#pragma once
// What a long run is doing, on stderr when it is a terminal: once the run
// has taken about a second, the stage it is in, on one line that the next
// stage overwrites and Clear() (or the end) wipes. Short runs and runs whose
// stderr is a file or a pipe show nothing.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace tavlen::cli {

class Progress {
 public:
  // On stderr, when it is a terminal.
  Progress();
  // On `out` when `enabled`, from `delay` after the start on.
  Progress(std::FILE* out, bool enabled, std::chrono::milliseconds delay);
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // The stage the run is in now ("reading staff.csv").
  void Stage(std::string what);
  // Wipes the line shown and shows nothing until the next stage, so that
  // other messages can be printed meanwhile.
  void Clear();

 private:
  void Show();
  void WipeLocked();

  std::FILE* out_;
  bool enabled_;
  std::chrono::steady_clock::time_point showFrom_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string stage_;
  bool pending_ = false;  // a stage not shown yet
  bool shown_ = false;    // a line is on the terminal
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace tavlen::cli
