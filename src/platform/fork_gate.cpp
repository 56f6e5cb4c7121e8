/*
 * Holds one process-wide callback, run on the calling thread before a fork; while it is empty,
 * nothing waits.
 */
#include "platform/fork_gate.h"

namespace tavlen {

namespace {
std::function<void()>& ForkWait() {
  static std::function<void()> wait;
  return wait;
}
}  // namespace

void SetForkWait(std::function<void()> wait) { ForkWait() = std::move(wait); }

void WaitBeforeFork() {
  if (const auto& wait = ForkWait()) wait();
}

}  // namespace tavlen
