#pragma once
// A child forked from this process gets a copy of every lock as it stands,
// but only the thread that forked: a lock that another thread holds at that
// moment (the C library's locale lock, taken while an application object
// sets the locale) stays held in the child for good, and the child hangs
// the first time it needs it. Work that runs such steps on other threads
// while the program starts sets a wait here, and a fork waits for it.

#include <functional>

namespace tavlen {

// `wait` returns once those steps are over; empty for none. Set before the
// threads that may fork are started.
void SetForkWait(std::function<void()> wait);

// Called just before a fork.
void WaitBeforeFork();

}  // namespace tavlen
