#pragma once
// std::to_chars(first, last, value, std::chars_format::fixed, 2), the same
// text and the same result (rounded to nearest from the exact binary value,
// ties to even), without the general conversion for the values that a
// drawing has: an SVG page writes hundreds of numbers, and that conversion
// took a quarter of the time a page took to make.

#include <charconv>

namespace tavlen::host {

std::to_chars_result TwoDecimalsToChars(char* first, char* last, double value);

}  // namespace tavlen::host
