/*
 * Takes the locale name from the environment and cuts it into language and territory using ASCII
 * tests alone, so the C library's current locale has no say. Splitting is all or nothing: a name
 * that fails a test gives two empty parts.
 */
#include "localization/user_locale.h"

#include <cstdlib>

namespace tavlen {

namespace {
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string UserLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

LocaleParts SplitLocaleName(const std::string& name) {
  // Codeset and modifier do not choose the language.
  std::string head = name.substr(0, name.find_first_of(".@"));
  std::string language = head.substr(0, head.find_first_of("_-"));
  // "ja" has no separator, so language.size() + 1 would lie past the end of head and substr would
  // throw.
  std::string territory =
      language.size() < head.size() ? head.substr(language.size() + 1) : std::string();

  LocaleParts parts;
  if (language.size() < 2 || language.size() > 3) return parts;
  for (char c : language) {
    if (!IsAsciiLetter(c)) return parts;
  }
  // No territory is fine, one character is not: "ja" passes and "ja_J" gives empty parts.
  if (territory.size() == 1 || territory.size() > 3) return parts;
  for (char c : territory) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c)) return parts;
  }
  for (char c : language) parts.language += Lower(c);
  for (char c : territory) parts.territory += Upper(c);
  return parts;
}

}  // namespace tavlen
