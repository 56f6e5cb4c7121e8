#include "host/gui_application.h"

#include <QGuiApplication>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, which Qt uses to find fonts, keeps a few blocks for the life
// of the process without a pointer to them; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

namespace tavlen::host {

namespace {
QtMessageHandler previousHandler = nullptr;

// The offscreen platform asks for a runtime folder that a command line run
// does not need; its warning about a missing one is noise there.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
    return;
  if (previousHandler) previousHandler(type, context, message);
}
}  // namespace

bool EnsureGuiApplication() {
  if (QCoreApplication::instance())
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  // Drawing into files needs fonts, not a screen: the offscreen platform
  // serves whether or not a display is set, and a display that cannot be
  // reached would make Qt end the program.
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  previousHandler = qInstallMessageHandler(QuietHandler);
  // Lives for the rest of the process, like the application object of a
  // program that draws.
  static int argc = 1;
  static char name[] = "tavlen";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return app != nullptr;
}

}  // namespace tavlen::host
