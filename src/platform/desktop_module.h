#pragma once
// The desktop module (libtavlen-desktop.so): the desktop's file types and
// default programs, through GIO, which only the sample's symbol search and
// the wizard's "open with" need.

#include <optional>
#include <string>

#include "platform/desktop_programs.h"

namespace tavlen {

struct DesktopModule {
  std::optional<std::string> (*defaultProgramName)(const std::string& mimeType);
  ProgramLaunch (*openWithDefaultProgram)(const std::string& mimeType, const std::string& path);
  // The open command of the default program for files named like
  // `fileName` ("drawing.zut"); "" when the desktop has none.
  std::string (*defaultOpenCommand)(const std::string& fileName);
};

// The module's table, opened on first use; nullptr with `message` set when
// it cannot be opened.
const DesktopModule* Desktop(std::string& message);

}  // namespace tavlen
