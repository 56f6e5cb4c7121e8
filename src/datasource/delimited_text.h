#pragma once
// The delimited-text parser: RFC 4180 quoting (delimiters, quotes and line
// breaks inside a quoted field, "" for a quote), records ended by CRLF, LF or
// a lone CR, no final line end needed. Spaces are data. A quote that does not
// open a field is an ordinary character; text after a closing quote is kept
// (spaces alone are dropped), as spreadsheets read such fields.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "datasource/read_result.h"

namespace tavlen {

struct TextRecord {
  long line = 0;  // 1-based line on which the record starts
  std::vector<std::string> fields;
};

// A record whose fields view the text where they stand in it, or the
// parser's own buffers for a field it had to rebuild (a doubled quote, text
// after a closing quote): valid until the callback returns.
struct TextFields {
  long line = 0;  // 1-based line on which the record starts
  std::vector<std::string_view> fields;
};

// The delimiter of a file judged from its first line: whichever of comma,
// semicolon and tab occurs most often outside quotes (comma on a tie or
// when none occurs).
char SniffDelimiter(std::string_view text);

// Calls `onRecord` for each record of the UTF-8 `text` in order; stops when
// it returns false. An empty line is a record of one empty field. Fails on
// an unclosed quote (the place where its field starts), a NUL byte and a
// field longer than limits::kMaxFieldBytes.
ReadResult ParseDelimitedText(std::string_view text, char delimiter,
                              const std::function<bool(TextRecord&)>& onRecord);

// The same, with fields that view the text instead of copies of it.
ReadResult SplitDelimitedText(std::string_view text, char delimiter,
                              const std::function<bool(TextFields&)>& onRecord);

}  // namespace tavlen
