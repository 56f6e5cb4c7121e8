/*
 * Turns a workbook's numeric cell values into text. NumberCellText picks between plain digits and
 * a tidied "E" form. DateCellText splits a serial into whole days and seconds, and hands serials
 * it cannot date back to NumberCellText, so they still show as a number. Neither keeps state
 * between calls.
 */
#include "datasource/cell_text.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tavlen {

std::string NumberCellText(double value) {
  if (!std::isfinite(value)) return "#NUM!";
  // Whole doubles in this range print exactly with "%.0f"; 1e15 itself goes on to "%.15G" and
  // gives "1E+15".
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    // Negative zero passes the whole-number test but prints as "-0", so its sign is dropped here.
    return std::string(buffer) == "-0" ? "0" : buffer;
  }
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  // "%G" keeps no trailing zeros in fixed form; tidy the exponent form.
  size_t e = text.find('E');
  if (e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    // printf always writes a sign after the "E", so the first character is the sign and the rest
    // are digits.
    char sign = exponent[0];
    exponent = exponent.substr(1);
    while (exponent.size() > 2 && exponent[0] == '0') exponent.erase(0, 1);
    text = mantissa + "E" + sign + exponent;
  }
  return text;
}

namespace {
// Civil date of a day count since 1970-01-01 (Howard Hinnant's algorithm).
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
  // Moves day 0 to 0000-03-01, so that a leap day is the last day of its year.
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March here: day 306 of such a year gives mp 10 and d 1, which is 1 January.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February belong to the next civil year.
  y += m <= 2;
}
}  // namespace

std::string DateCellText(double serial, bool date1904, DateKind kind) {
  if (!std::isfinite(serial) || serial < 0 || serial > 2958465.99999) return NumberCellText(serial);
  double day = std::floor(serial);
  long long seconds = std::llround((serial - day) * 86400.0);
  // Rounding can fill the whole day: 1.999999 gives 86400 seconds, which becomes day 2 at
  // 00:00:00.
  if (seconds >= 86400) {
    day += 1;
    seconds -= 86400;
  }
  char time[64];
  std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", seconds / 3600, (seconds / 60) % 60,
                seconds % 60);
  if (kind == DateKind::Time) return time;

  long long y;
  unsigned m, d;
  auto n = static_cast<long long>(day);
  if (!date1904 && n == 60) {
    y = 1900, m = 2, d = 29;  // the day the 1900 system counts although it never was
  } else {
    // Days from 1970-01-01: serial 25569 is 1970-01-01 in the 1900 system
    // (past its 29 February), 24107 in the 1904 system.
    long long fromEpoch = date1904 ? n - 24107 : (n < 60 ? n - 25568 : n - 25569);
    CivilFromDays(fromEpoch, y, m, d);
  }
  // Serial 0 of the 1900 system lands on 1899-12-31, and high serials of the 1904 system pass
  // 9999.
  if (y < 1900 || y > 9999) return NumberCellText(serial);
  char date[32];
  std::snprintf(date, sizeof date, "%04lld-%02u-%02u", y, m, d);
  return kind == DateKind::Date ? std::string(date) : std::string(date) + " " + time;
}

}  // namespace tavlen
