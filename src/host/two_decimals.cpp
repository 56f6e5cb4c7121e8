#include "host/two_decimals.h"

#include <cmath>
#include <cstdint>
#include <system_error>

namespace tavlen::host {

namespace {
// Below this magnitude a value's hundredths fit one double without loss
// (100 times it stays under 2^52).
constexpr double kExactBelow = 1e13;
// A sign, 14 digits (a value just under 1e13 rounds up to it), the point
// and two decimals.
constexpr std::ptrdiff_t kMostCharacters = 18;
}  // namespace

std::to_chars_result TwoDecimalsToChars(char* first, char* last, double value) {
  const double magnitude = std::fabs(value);
  if (!(magnitude < kExactBelow) || last - first < kMostCharacters)
    return std::to_chars(first, last, value, std::chars_format::fixed, 2);
  // magnitude * 100 is exactly scaled + error: a product's rounding error is
  // itself a double, which the fused multiply-add gives exactly.
  const double scaled = magnitude * 100;
  const double error = std::fma(magnitude, 100, -scaled);
  const double whole = std::floor(scaled);
  // Where the exact hundredths lie against the half between `whole` and the
  // next: `whole` stays below 2^52, so scaled - whole is exact, and so is
  // taking 0.5 from it once it is 0.25 or more; below that the sum is
  // plainly negative. A rounded sum of two doubles has the sign of their
  // exact sum.
  const double pastHalf = ((scaled - whole) - 0.5) + error;
  auto hundredths = static_cast<std::uint64_t>(whole);
  if (pastHalf > 0 || (pastHalf == 0 && (hundredths & 1))) ++hundredths;
  char* out = first;
  if (std::signbit(value)) *out++ = '-';
  out = std::to_chars(out, last, hundredths / 100).ptr;
  const auto cents = static_cast<unsigned>(hundredths % 100);
  *out++ = '.';
  *out++ = static_cast<char>('0' + cents / 10);
  *out++ = static_cast<char>('0' + cents % 10);
  return {out, std::errc()};
}

}  // namespace tavlen::host
