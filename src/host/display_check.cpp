#include "host/display_check.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tavlen::host {

namespace {
const char* programName = "";
QtMessageHandler previousHandler = nullptr;

constexpr const char* kNoDisplay =
    "no display to show the window on (set DISPLAY or WAYLAND_DISPLAY, or QT_QPA_PLATFORM)";

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Qt reports a platform it cannot start as a fatal message and then aborts;
// during the start that means the display cannot be reached.
void StartHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    std::fprintf(stderr, "%s: %s\n", programName, kNoDisplay);
    std::fflush(stderr);
    std::_Exit(2);
  }
  if (previousHandler) previousHandler(type, context, message);
}
}  // namespace

bool PrepareDisplay(const char* program) {
  programName = program;
  if (!Set("QT_QPA_PLATFORM") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "%s: %s\n", program, kNoDisplay);
    return false;
  }
  previousHandler = qInstallMessageHandler(StartHandler);
  return true;
}

void DisplayReached() { qInstallMessageHandler(previousHandler); }

}  // namespace tavlen::host
