#pragma once
// What a command prints on standard output. A printed line can fail like
// any write (a full disk behind a redirection, a closed pipe): the first
// failure's reason is kept, and FinishStandardOutput tells it.

#include <string_view>

#include "platform/output_writer.h"

namespace tavlen {

// Prints `text` on standard output.
void PrintOut(std::string_view text);
// Prints like printf on standard output.
void PrintOutFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Flushes standard output and checks that everything printed reached it;
// the message gives the reason of the first failure. A command calls it
// before it ends with success.
WriteResult FinishStandardOutput();

}  // namespace tavlen
