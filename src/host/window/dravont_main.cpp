// dravont: the drawing host's program. Shows its main window, on the
// drawing given on the command line or on a new one.
//   dravont [FILE.zut]
// Exit codes: 0 closed, 2 usage or no display to show the window on.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/embedded_host.h"
#include "host/window/display_check.h"
#include "host/window/host_main_window.h"
#include "platform/runtime_paths.h"

int main(int argc, char** argv) {
  if (!tavlen::host::PrepareDisplay("dravont")) return 2;
  QApplication app(argc, argv);
  tavlen::host::DisplayReached();
  QApplication::setApplicationName(QStringLiteral("Dravont"));
  QApplication::setApplicationDisplayName(QStringLiteral("Dravont"));
  const QStringList args = QApplication::arguments().mid(1);
  if (args.size() > 1 || (!args.isEmpty() && args[0].startsWith(QLatin1Char('-')))) {
    std::fprintf(stderr, "usage: dravont [FILE.zut]\n");
    return 2;
  }
  // Add-ins running in this process find the shipped file-type registration.
  tavlen::UseShippedDesktopData();
  auto host = tavlen::host::EmbeddedHost::Create(tavlen::HostSymbolFolder());
  tavlen::host::HostMainWindow window(host);
  window.show();
  if (!args.isEmpty()) window.OpenDrawing(args[0]);
  return QApplication::exec();
}
