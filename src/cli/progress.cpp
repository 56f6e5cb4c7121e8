/*
 * Shows the current stage from a thread that wakes about every 100 ms. Callers only store text
 * under mutex_, which also guards the flags and the writes to out_.
 */
#include "cli/progress.h"

#include <unistd.h>

namespace tavlen::cli {

Progress::Progress() : Progress(stderr, ::isatty(2) == 1, std::chrono::milliseconds(1000)) {}

Progress::Progress(std::FILE* out, bool enabled, std::chrono::milliseconds delay)
    : out_(out), enabled_(enabled), showFrom_(std::chrono::steady_clock::now() + delay) {
  if (enabled_) thread_ = std::thread([this] { Show(); });
}

Progress::~Progress() {
  if (!enabled_) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    WipeLocked();
  }
  wake_.notify_all();
  // Joined after the lock is released, since Show() needs mutex_ to see stop_ and return.
  thread_.join();
}

void Progress::Stage(std::string what) {
  if (!enabled_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  stage_ = std::move(what);
  pending_ = true;
}

void Progress::Clear() {
  if (!enabled_) return;
  std::lock_guard<std::mutex> lock(mutex_);
  WipeLocked();
  pending_ = false;  // until the next stage: other messages follow now
}

void Progress::WipeLocked() {
  if (!shown_) return;
  std::fputs("\r\033[K", out_);
  std::fflush(out_);
  shown_ = false;
}

void Progress::Show() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    wake_.wait_for(lock, std::chrono::milliseconds(100));
    // A stage set too early stays pending, and a newer one replaces it, so the first line drawn is
    // the latest stage.
    if (stop_ || !pending_ || std::chrono::steady_clock::now() < showFrom_) continue;
    std::fprintf(out_, "\r\033[Ktavlen: %s...", stage_.c_str());
    std::fflush(out_);
    shown_ = true;
    pending_ = false;
  }
}

}  // namespace tavlen::cli
