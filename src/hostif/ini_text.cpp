/*
 * Reads sectioned key=value text in one pass, adding each value to the section opened last. The
 * first malformed line ends the pass and discards the sections read so far. Lookups compare keys
 * exactly, including letter case.
 */
#include "hostif/ini_text.h"

namespace tavlen {

namespace {
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // A line that ended in CR LF still carries its CR after the split at the newline.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}
}  // namespace

std::string IniSection::Get(std::string_view key) const {
  for (const IniValue& v : values)
    if (v.key == key) return v.value;
  return {};
}

bool IniSection::Has(std::string_view key) const {
  for (const IniValue& v : values)
    if (v.key == key) return true;
  return false;
}

IniRead ParseIni(std::string_view text) {
  IniRead read;
  auto fail = [&read](int line, std::string why) {
    read.sections.clear();
    read.errorLine = line;
    read.error = std::move(why);
    return read;
  };
  int lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = Trimmed(text.substr(0, end));
    // Without a final newline the rest is the last line; npos + 1 would wrap to 0 and read the
    // same text again.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    if (line.find('\0') != std::string_view::npos) return fail(lineNumber, "a NUL character");
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']' || line.size() < 3) return fail(lineNumber, "a malformed section");
      read.sections.push_back(
          {std::string(Trimmed(line.substr(1, line.size() - 2))), lineNumber, {}});
      continue;
    }
    // Only the first '=' splits, so "a=b=c" gives key "a" and value "b=c".
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || equals == 0)
      return fail(lineNumber, "neither a section nor key=value");
    if (read.sections.empty()) return fail(lineNumber, "a value before the first section");
    IniSection& section = read.sections.back();
    const std::string key(Trimmed(line.substr(0, equals)));
    // Repeats are refused within one section only; a second section of the same name is kept as
    // its own entry.
    if (section.Has(key)) return fail(lineNumber, "\"" + key + "\" given twice");
    section.values.push_back({key, std::string(Trimmed(line.substr(equals + 1))), lineNumber});
  }
  return read;
}

bool FitsOnIniLine(std::string_view text) {
  // The explicit length 3 keeps the NUL in the search set; a plain literal would end before it.
  return text.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos &&
         Trimmed(text).size() == text.size();
}

}  // namespace tavlen
