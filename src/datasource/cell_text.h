#pragma once
// How workbook values read as text: numbers as a spreadsheet shows them in
// its general format (5551234 is "5551234", 0.5 is "0.5"), date serials as
// ISO dates.

#include <string>

namespace tavlen {

// Whole numbers below 1e15 in plain digits, others with at most 15
// significant digits, "E" form for very large or small magnitudes.
std::string NumberCellText(double value);

enum class DateKind { Date, DateTime, Time };

// A day serial of the 1900 date system (1 is 1900-01-01, with the system's
// 29 February 1900 at 60) or of the 1904 system (0 is 1904-01-01), as
// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS". A serial outside
// years 1900..9999 gives the number text instead.
std::string DateCellText(double serial, bool date1904, DateKind kind);

}  // namespace tavlen
