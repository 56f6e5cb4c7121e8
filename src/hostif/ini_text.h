#pragma once
// The small "[section]" and "key=value" text format of the host's records
// (the component registry, a library's type library). Lines starting with
// '#' or ';' and blank lines are skipped; nothing is unescaped.

#include <string>
#include <string_view>
#include <vector>

namespace tavlen {

struct IniValue {
  std::string key;
  std::string value;
  int line = 0;
};

struct IniSection {
  std::string name;  // the text between the brackets
  int line = 0;
  std::vector<IniValue> values;
  // The value of `key`, or "" when the section has none.
  std::string Get(std::string_view key) const;
  bool Has(std::string_view key) const;
};

struct IniRead {
  std::vector<IniSection> sections;
  int errorLine = 0;  // 0 when the text was well formed
  std::string error;  // what is wrong on that line
  explicit operator bool() const { return errorLine == 0; }
};

// A value before the first section, a line that is neither a section, a
// "key=value" nor a comment, or a key given twice in one section is an
// error at its line.
IniRead ParseIni(std::string_view text);

// True when `text` reads back as written when it stands as a key, value or
// section name: no line break or NUL, no blank or tab at either end.
bool FitsOnIniLine(std::string_view text);

}  // namespace tavlen
