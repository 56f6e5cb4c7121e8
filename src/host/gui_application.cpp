#include "host/gui_application.h"

#include <fontconfig/fontconfig.h>

#include <QGuiApplication>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig, which Qt uses to find fonts, keeps a few blocks for the life
// of the process without a pointer to them; they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
// Whether those blocks were kept depends on whether the font set-up had
// finished when the run ended; the count of them is no news on stderr.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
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

std::mutex fontGuard;
std::future<void> fontSetup;  // valid while PrepareFonts' thread has not been waited for

// Waits for the font set-up started by PrepareFonts, if any.
void WaitForFonts() {
  const std::lock_guard<std::mutex> lock(fontGuard);
  if (fontSetup.valid()) fontSetup.get();
}
}  // namespace

void PrepareFonts() {
  const std::lock_guard<std::mutex> lock(fontGuard);
  static bool started = false;
  if (started) return;
  started = true;
  std::packaged_task<void()> task([] { FcInit(); });
  std::future<void> done = task.get_future();
  try {
    // Detached: a run that ends before it draws need not wait for it.
    std::thread(std::move(task)).detach();
  } catch (const std::system_error&) {
    return;  // no thread to spare: Qt reads the configuration when it needs it
  }
  fontSetup = std::move(done);
}

bool EnsureGuiApplication(GuiPlatform platform) {
  // Fontconfig made its configuration once; Qt then finds it ready.
  WaitForFonts();
  if (QCoreApplication::instance())
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  previousHandler = qInstallMessageHandler(QuietHandler);
  // The platform is chosen on the application's own command line, which
  // wins over QT_QPA_PLATFORM and, unlike changing the environment, does
  // not reach the programs that this process starts.
  static char name[] = "tavlen";
  static char option[] = "-platform";
  static char offscreen[] = "offscreen";
  static char* argv[] = {name, option, offscreen, nullptr};
  static int argc = platform == GuiPlatform::Offscreen ? 3 : 1;
  // Lives for the rest of the process, like the application object of a
  // program that draws.
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return app != nullptr;
}

}  // namespace tavlen::host
