#include "hierarchy/number_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "hostif/trap.h"

namespace tavlen {

std::string IntegerText(long value) { return std::to_string(value); }

namespace {

// printf's general form with 15 significant digits, 'E' for the exponent,
// written at `out` (kNumberTextRoom chars: the longest takes 22).
char* WriteGeneralText(char* out, double value) {
  auto [end, ec] = std::to_chars(out, out + kNumberTextRoom, value, std::chars_format::general, 15);
  if (ec != std::errc()) throw Failure(6, "Overflow");
  std::replace(out, end, 'e', 'E');
  return end;
}

// A finite value's 15 significant digits, rounded to nearest: the value
// is about 0.d1d2...d15 * 10^(exponent + 1), its digits without the
// trailing zeros.
struct FifteenDigits {
  bool negative = false;
  bool rounded = false;  // the shortest text has more than 15 digits
  int count = 0;         // 1 to 15
  int exponent = 0;
  char digits[15];
  uint64_t Integer() const {
    uint64_t m = 0;
    for (int i = 0; i < 15; ++i)
      m = m * 10 + static_cast<uint64_t>(i < count ? digits[i] - '0' : 0);
    return m;
  }
};

// Worked out from the shortest text that reads back as the value, which is
// much quicker to make than the 15-digit one. That text lies within half a
// unit in the last place of the value, and 15-digit decimals lie more
// than four such units apart, so rounding it to 15 digits gives what
// rounding the value gives, except when it ends in a 5 just past the 15th
// digit: then the value may lie on either side of that midpoint. Gives
// false then, and outside the normal range, where units in the last place
// grow.
bool RoundToFifteenDigits(double value, FifteenDigits& out) {
  const double magnitude = std::abs(value);
  if (!(magnitude >= 1e-300 && magnitude <= 1e300)) return false;
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  if (ec != std::errc()) return false;
  // "d.ddddde+XX" or "de+XX": up to 17 digits, then the exponent.
  char digits[24];
  int count = 0;
  const char* c = buf;
  for (; c != end && *c != 'e'; ++c) {
    if (*c != '.') digits[count++] = *c;
  }
  int exponent = 0;
  for (const char* d = c + 2; d < end; ++d) exponent = exponent * 10 + (*d - '0');
  if (c[1] == '-') exponent = -exponent;
  if (count == 16 && digits[15] == '5') return false;
  // Beyond the 15th digit: a 5 followed by more, or more than a 5, rounds up.
  const bool rounded = count > 15;
  const bool up = rounded && digits[15] >= '5';
  if (rounded) count = 15;
  if (up) {
    while (count > 0 && digits[count - 1] == '9') --count;
    if (count == 0) {
      digits[count++] = '0';
      ++exponent;
    }
    ++digits[count - 1];
  }
  while (count > 1 && digits[count - 1] == '0') --count;
  out.negative = value < 0;
  out.rounded = rounded;
  out.count = count;
  out.exponent = exponent;
  std::copy(digits, digits + count, out.digits);
  return true;
}

// Writes the text of the 15 digits as printf's general form does: plain
// notation for exponents from -4 to 14, else d.dddE+XX; at most 22 chars.
char* WriteGeneralText(char* o, const FifteenDigits& f) {
  if (f.negative) *o++ = '-';
  const char* d = f.digits;
  const int n = f.count, e = f.exponent;
  if (e >= -4 && e < 15) {
    if (e < 0) {
      *o++ = '0';
      *o++ = '.';
      o = std::fill_n(o, -e - 1, '0');
      o = std::copy(d, d + n, o);
    } else if (n <= e + 1) {
      o = std::copy(d, d + n, o);
      o = std::fill_n(o, e + 1 - n, '0');
    } else {
      o = std::copy(d, d + e + 1, o);
      *o++ = '.';
      o = std::copy(d + e + 1, d + n, o);
    }
  } else {
    *o++ = d[0];
    if (n > 1) {
      *o++ = '.';
      o = std::copy(d + 1, d + n, o);
    }
    *o++ = 'E';
    *o++ = e < 0 ? '-' : '+';
    const int a = std::abs(e);
    if (a < 10) *o++ = '0';
    o = std::to_chars(o, o + 4, a).ptr;
  }
  return o;
}

}  // namespace

std::string DoubleText(double value) {
  char buf[kNumberTextRoom];
  return std::string(buf, WriteDoubleText(buf, value));
}

char* WriteDoubleText(char* out, double value) {
  if (!std::isfinite(value)) throw Failure(6, "Overflow");
  if (value == 0) {  // also for -0
    *out = '0';
    return out + 1;
  }
  FifteenDigits f;
  return RoundToFifteenDigits(value, f) ? WriteGeneralText(out, f) : WriteGeneralText(out, value);
}

char* WriteIntegerText(char* out, long value) {
  return std::to_chars(out, out + kNumberTextRoom, value).ptr;
}

void AppendDoubleText(std::string& text, double value) {
  char buf[kNumberTextRoom];
  text.append(buf, static_cast<size_t>(WriteDoubleText(buf, value) - buf));
}

void AppendIntegerText(std::string& text, long value) {
  char buf[kNumberTextRoom];
  text.append(buf, static_cast<size_t>(WriteIntegerText(buf, value) - buf));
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

bool ReadDouble(std::string_view text, double& value) {
  double v = 0;
  const char* last = text.data() + text.size();
  auto [end, ec] = std::from_chars(text.data(), last, v, std::chars_format::general);
  if (text.empty() || end != last || ec != std::errc() || !std::isfinite(v)) return false;
  value = v;
  return true;
}

namespace {

// The powers of ten that a double holds exactly.
constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// What the text of `f`, the 15 digits of `value`, reads back as, where the
// digits give it without reading the text; false otherwise.
bool DigitsValue(double value, const FifteenDigits& f, double& said) {
  // A value of at most 15 digits is the nearest double to its own text.
  if (!f.rounded) {
    said = value;
    return true;
  }
  // The 15 digits times a power of ten that a double holds exactly: one
  // rounding, so the nearest double, as reading the text gives.
  const int scale = f.exponent - 14;
  if (scale < -22 || scale > 22) return false;
  const double digits = static_cast<double>(f.Integer());
  const double magnitude = scale < 0 ? digits / kPowers[-scale] : digits * kPowers[scale];
  said = f.negative ? -magnitude : magnitude;
  return true;
}

// TextValue where one scaling gives it. The value times the power of ten
// that puts 15 digits before the point, both exact, is one rounding from
// the exact product, so within 1/16 of it below 1e15. Where its fraction
// is clearly not one half, the nearest integer is the 15 digits of the
// text, and that integer over the same power (one rounding of exact
// operands) is what the text reads back as. False near a midpoint and
// outside 1e-8 to 1e15, where the power is not exact.
bool ScaledTextValue(double value, double& said) {
  const double magnitude = std::abs(value);
  if (!(magnitude >= 1e-8 && magnitude < 1e15)) return false;
  // The decimal exponent from the binary one: right, or one too low.
  const int binary = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
  int exponent = (binary * 78913) >> 18;
  auto scaled = [&](int e) {
    return 14 - e >= 0 && 14 - e <= 22 ? magnitude * kPowers[14 - e] : -1;
  };
  double p = scaled(exponent);
  if (!(p >= 0 && p < 1e15)) p = scaled(++exponent);
  if (!(p >= 1e14 && p < 1e15)) return false;
  const double whole = std::floor(p);
  const double fraction = p - whole;
  if (fraction > 0.43 && fraction < 0.57) return false;
  const double digits = fraction > 0.5 ? whole + 1 : whole;
  said = digits / kPowers[14 - exponent];
  if (value < 0) said = -said;
  return true;
}

}  // namespace

double TextValue(double value) {
  if (value == 0) return 0;  // "0", also for -0
  double scaled = 0;
  if (ScaledTextValue(value, scaled)) return scaled;
  FifteenDigits f;
  double said = 0;
  if (RoundToFifteenDigits(value, f) && DigitsValue(value, f, said)) return said;
  return ParseDouble(DoubleText(value));
}

char* WriteDoubleText(char* out, double value, double& said, bool& known) {
  if (!std::isfinite(value)) throw Failure(6, "Overflow");
  if (value == 0) {  // also for -0
    said = 0;
    known = true;
    *out = '0';
    return out + 1;
  }
  FifteenDigits f;
  if (!RoundToFifteenDigits(value, f)) {
    known = false;
    return WriteGeneralText(out, value);
  }
  known = DigitsValue(value, f, said);
  return WriteGeneralText(out, f);
}

}  // namespace tavlen
