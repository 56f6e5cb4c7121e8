#pragma once
// Texts from a data file printed one per line: a control character in a
// name would break the line or reach the terminal as a command (an escape
// sequence), so each is written as a visible escape instead.

#include <string>

namespace tavlen::cli {

// `text` with its control characters escaped: "\n", "\r", "\t" for those
// three, "\x1b" and the like for the other C0 controls and DEL, "\u009b"
// and the like for the C1 controls, "\x9b" and the like for every byte that
// is not part of a UTF-8 sequence. Everything else, backslashes included,
// stays as it is.
std::string PrintableText(const std::string& text);

}  // namespace tavlen::cli
