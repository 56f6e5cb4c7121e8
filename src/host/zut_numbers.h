#pragma once
// Numbers in .zut parts: doubles in their shortest form that reads back to
// the same value, and strict reading of the integers and doubles there.

#include <optional>
#include <string>
#include <string_view>

namespace tavlen::host::zut {

std::string FormatDouble(double value);
// Only a whole, finite number; no spaces, no suffix.
std::optional<double> ParseDouble(std::string_view text);
std::optional<long> ParseInteger(std::string_view text);

}  // namespace tavlen::host::zut
