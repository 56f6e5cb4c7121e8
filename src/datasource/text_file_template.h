#pragma once
// The new, empty text data file: the header line and nothing else.

#include <string>

namespace tavlen {

// 52 characters and CR LF: 54 bytes of ASCII.
constexpr const char* kTextFileHeader = "Name,Reports To,Position,Department,Telephone,Symbol\r\n";

// True when `path` names an existing file that is not empty: the caller asks
// before PrepareTextfile replaces it.
bool TextFileHasContent(const std::string& path);

// Writes the header line to `path`, creating the file or replacing it,
// through the output writer: a failure leaves the old file as it was. A
// failure is reported under
// "zutTavlen.frmWizard:PrepareTextfile" and gives false.
bool PrepareTextfile(const std::string& path);

}  // namespace tavlen
