/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale, so a
 * decimal comma on the user's desktop cannot get into a file.
 */
#include "host/zut_numbers.h"

#include <charconv>
#include <cmath>

namespace tavlen::host::zut {

std::string FormatDouble(double value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<double> ParseDouble(std::string_view text) {
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters, as in "12 "; from_chars itself accepts "inf" and
  // "nan", which isfinite then refuses.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<long> ParseInteger(std::string_view text) {
  long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace tavlen::host::zut
