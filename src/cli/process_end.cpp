/*
 * Keeps one process-wide flag that decides whether the program exits without freeing; builds with
 * a leak check never set it.
 */
#include "cli/process_end.h"

#include <cstdio>
#include <cstdlib>

// AddressSanitizer's leak check runs at exit and expects everything freed.
#if defined(__SANITIZE_ADDRESS__)
#define TAVLEN_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define TAVLEN_LEAK_CHECKED 1
#endif
#endif

namespace tavlen::cli {

namespace {
bool endsWithoutTeardown = false;
}  // namespace

void EndWithoutTeardown() {
#ifndef TAVLEN_LEAK_CHECKED
  endsWithoutTeardown = true;
#endif
}

bool EndsWithoutTeardown() { return endsWithoutTeardown; }

void ExitWithoutTeardown(int status) {
  if (!endsWithoutTeardown) return;
  // std::_Exit runs no destructors or exit handlers, so buffered output must be written first.
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace tavlen::cli
