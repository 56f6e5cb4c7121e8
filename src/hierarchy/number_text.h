#pragma once
// The one locale-independent conversion between numbers and their text in
// the node records: integers as plain decimal, doubles in the general form
// with at most 15 significant digits ("0.0508", "-1.5", "1E-05").

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavlen {

std::string IntegerText(long value);
std::string DoubleText(double value);
// The same texts appended to `text`, or written at `out` (which has
// kNumberTextRoom chars) returning their end, without a string of their own.
void AppendIntegerText(std::string& text, long value);
void AppendDoubleText(std::string& text, double value);
constexpr size_t kNumberTextRoom = 32;
char* WriteIntegerText(char* out, long value);
char* WriteDoubleText(char* out, double value);

// Both fail (Failure 13) on text that is not a number, and the 16-bit
// reader on a value outside -32768..32767 (Failure 6).
int16_t ParseInteger16(std::string_view text);
double ParseDouble(std::string_view text);
// ParseDouble's value, or false where ParseDouble fails.
bool ReadDouble(std::string_view text, double& value);

// ParseDouble(DoubleText(value)) for a finite value, mostly without
// writing the 15 digits out: what a Tag reads back for a value written.
double TextValue(double value);
// WriteDoubleText, with what its text reads back as (TextValue) in `said`
// where that comes without reading the text; `known` says whether it did.
char* WriteDoubleText(char* out, double value, double& said, bool& known);

}  // namespace tavlen
