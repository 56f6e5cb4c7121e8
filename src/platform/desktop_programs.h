#pragma once
// The desktop's default programs for a kind of file (GIO's default
// application for a MIME type), and starting one on a file.

#include <optional>
#include <string>

namespace tavlen {

// The MIME types the wizard asks for.
constexpr const char* kTextFileType = "text/plain";
constexpr const char* kWorkbookFileType = "application/vnd.ms-excel";  // ".xls"

// The display name of the default program for `mimeType`; nullopt when the
// desktop names none (or names one whose program is not installed).
std::optional<std::string> DefaultProgramName(const std::string& mimeType);

struct ProgramLaunch {
  bool started = false;
  std::string program;  // the display name of the program tried, if any
  std::string error;    // why it did not start
};

// Starts the default program for `mimeType` on the file `path`, detached.
// The program gets the path as one argument of its argument vector; no
// shell reads it.
ProgramLaunch OpenWithDefaultProgram(const std::string& mimeType, const std::string& path);

}  // namespace tavlen
