#pragma once
// Turns the bytes of a text data file into UTF-8: a UTF-8 byte-order mark is
// skipped; UTF-16 with its byte-order mark (what spreadsheets save as
// "Unicode text") is converted, and so is UTF-16 without one when its NUL
// bytes show it (Latin text in UTF-16 has one in every pair); every byte
// that is not part of a valid UTF-8 sequence is read as Windows-1252, the
// usual encoding of older files.

#include <cstddef>
#include <string>
#include <string_view>

#include "datasource/read_result.h"

namespace tavlen {

// Appends the UTF-8 form of code point `cp` to `out`.
void AppendUtf8(std::string& out, char32_t cp);

// Length of the valid UTF-8 sequence at `p` (1 to 4), or 0 when the bytes
// there do not start one (overlong forms and surrogates count as invalid).
size_t ValidUtf8Length(const unsigned char* p, size_t left);

// The Unicode character of a Windows-1252 byte (bytes the code page leaves
// undefined map to the control character of the same number).
char32_t Windows1252ToUnicode(unsigned char byte);

// Decodes `bytes` into `text`. Fails (UnsupportedFormat) only on UTF-32.
ReadResult DecodeText(std::string_view bytes, std::string& text);

// The same without a copy where none is needed: `text` then views `bytes`
// itself when they are valid UTF-8 (past a byte-order mark), and `storage`,
// which holds the decoded text, otherwise.
ReadResult DecodeText(std::string_view bytes, std::string& storage, std::string_view& text);

}  // namespace tavlen
