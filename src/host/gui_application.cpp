#include "host/gui_application.h"

#include <QGuiApplication>
#include <cstdlib>

namespace tavlen::host {

bool EnsureGuiApplication() {
  if (QCoreApplication::instance())
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Lives for the rest of the process, like the application object of a
  // program that draws.
  static int argc = 1;
  static char name[] = "tavlen";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return app != nullptr;
}

}  // namespace tavlen::host
