#include "platform/standard_output.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace tavlen {

namespace {
// errno of the first failed print; later calls may fail without one, once
// the stream holds its error.
int firstFailure = 0;

void NoteFailure() {
  if (firstFailure == 0) firstFailure = errno ? errno : EIO;
}
}  // namespace

void PrintOut(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) NoteFailure();
}

void PrintOutFormatted(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  errno = 0;
  if (std::vfprintf(stdout, format, args) < 0) NoteFailure();
  va_end(args);
}

WriteResult FinishStandardOutput() {
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    NoteFailure();
    return WriteResult::Fail(
        WriteProblem::System,
        std::string("standard output: cannot be written: ") + std::strerror(firstFailure));
  }
  return {};
}

}  // namespace tavlen
