#include "hierarchy/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "hostif/trap.h"

namespace tavlen {

std::string IntegerText(long value) { return std::to_string(value); }

std::string DoubleText(double value) {
  if (!std::isfinite(value)) throw Failure(6, "Overflow");
  if (value == 0) return "0";  // also for -0
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  if (ec != std::errc()) throw Failure(6, "Overflow");
  std::string text(buf, end);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

int16_t ParseInteger16(std::string_view text) {
  long value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (text.empty() || end != last) throw Failure(13, "Type mismatch");
  if (ec == std::errc::result_out_of_range || value < std::numeric_limits<int16_t>::min() ||
      value > std::numeric_limits<int16_t>::max())
    throw Failure(6, "Overflow");
  if (ec != std::errc()) throw Failure(13, "Type mismatch");
  return static_cast<int16_t>(value);
}

double ParseDouble(std::string_view text) {
  double value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (text.empty() || end != last || ec == std::errc::invalid_argument)
    throw Failure(13, "Type mismatch");
  if (ec == std::errc::result_out_of_range || !std::isfinite(value)) throw Failure(6, "Overflow");
  return value;
}

double TextValue(double value) {
  if (value == 0) return 0;  // "0", also for -0
  // Near the ends of the range the text itself may not read back.
  if (!(std::abs(value) >= 1e-300 && std::abs(value) <= 1e300))
    return ParseDouble(DoubleText(value));
  // A value whose shortest exact text has at most 15 significant digits
  // is the 15-digit decimal nearest to it, so its text reads back as the
  // value itself; only the others are rounded through the text.
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) throw Failure(6, "Overflow");
  int digits = 0;
  bool leading = true;
  for (const char* c = buf; c != end && *c != 'e'; ++c) {
    if (*c < '0' || *c > '9') continue;
    if (leading && *c == '0') continue;
    leading = false;
    ++digits;
  }
  return digits <= 15 ? value : ParseDouble(DoubleText(value));
}

}  // namespace tavlen
