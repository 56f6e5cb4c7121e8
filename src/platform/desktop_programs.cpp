/*
 * Forwards each request about default programs to the desktop module's function table, which is
 * loaded when first needed; if that fails, the name lookup answers nullopt, and only the launch
 * passes on the reason, as its error.
 */
#include "platform/desktop_programs.h"

#include "platform/desktop_module.h"
#include "platform/module_loader.h"

namespace tavlen {

const DesktopModule* Desktop(std::string& message) {
  return ModuleTable<DesktopModule>("desktop", message);
}

std::optional<std::string> DefaultProgramName(const std::string& mimeType) {
  std::string message;
  const DesktopModule* desktop = Desktop(message);
  if (!desktop) return std::nullopt;
  return desktop->defaultProgramName(mimeType);
}

ProgramLaunch OpenWithDefaultProgram(const std::string& mimeType, const std::string& path) {
  std::string message;
  const DesktopModule* desktop = Desktop(message);
  if (!desktop) return ProgramLaunch{false, "", message};
  return desktop->openWithDefaultProgram(mimeType, path);
}

}  // namespace tavlen
