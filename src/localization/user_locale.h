#pragma once
// The user's locale as the environment names it, and its parts.

#include <string>

namespace tavlen {

// The first non-empty of LC_ALL, LC_MESSAGES and LANG; "" when none is set.
std::string UserLocaleName();

struct LocaleParts {
  std::string language;   // lower case, "ja"; empty for "C", "POSIX" or a malformed name
  std::string territory;  // upper case, "JP"; may be empty
};

// Splits "ja_JP.UTF-8@modifier" (or "ja-JP") into language and territory.
// Only ASCII letters are accepted (two or three for the language, two or
// three letters or digits for the territory), so that a name taken from the
// environment can safely become part of a file name.
LocaleParts SplitLocaleName(const std::string& name);

}  // namespace tavlen
