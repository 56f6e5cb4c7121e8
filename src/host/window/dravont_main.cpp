// dravont: the drawing host's program. Shows its main window, on the
// drawing given on the command line or on a new one.
//   dravont [FILE.zut]
// Exit codes: 0 closed, 2 usage or no display to show the window on.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QMessageBox>

#include "host/addin_loader.h"
#include "host/embedded_host.h"
#include "host/display_check.h"
#include "host/window/host_main_window.h"
#include "hostif/error_reporter.h"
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
  // A failure the host or an add-in reports is shown as a box with an
  // exclamation icon and an OK button, and also written to stderr.
  tavlen::ErrorReporter::Instance().SetSink([](const tavlen::ErrorReport& report) {
    std::fprintf(stderr, "dravont: %s: %s\n", report.procedureSource.c_str(),
                 report.description.c_str());
    QMessageBox::warning(QApplication::activeWindow(),
                         QString::fromStdString(report.procedureSource),
                         QString::fromStdString(report.description));
  });
  auto host = tavlen::host::EmbeddedHost::Create(tavlen::HostSymbolFolder());
  // Declared before the window, which stops the add-ins when it closes.
  tavlen::host::AddInLoader addIns(host);
  tavlen::host::HostMainWindow window(host);
  window.UseAddIns(addIns);
  window.show();
  addIns.StartInstalled();
  window.Sync();
  if (!args.isEmpty()) window.OpenDrawing(args[0]);
  return QApplication::exec();
}
