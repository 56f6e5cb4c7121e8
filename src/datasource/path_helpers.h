#pragma once
// The four path helpers: each splits its argument at the last separator or
// dot; the separator belongs to neither part. Without the separator, the
// whole text counts as the part after it. The folder separator is the
// platform's ("/" here); tests pass "\" to check the rules on such paths.

#include <string>
#include <string_view>

namespace tavlen {

constexpr char kPathSeparator = '/';

// The text before the last separator ("" when there is none).
std::string StripFileName(std::string_view sPathFile, char separator = kPathSeparator);
// The text after the last separator (the whole text when there is none).
std::string StripPath(std::string_view sPathFile, char separator = kPathSeparator);
// The text before the last dot ("" when there is none).
std::string StripExtension(std::string_view sFile);
// The text after the last dot (the whole text when there is none).
std::string GetExtension(std::string_view sPathFile);

}  // namespace tavlen
