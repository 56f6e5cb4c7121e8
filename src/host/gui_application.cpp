#include "host/gui_application.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <atomic>
#include <clocale>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "host/font_configuration.h"
#include "localization/icu_default_locale.h"
#include "platform/fork_gate.h"
#include "platform/worker_thread.h"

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
// Set on the main thread while RunWhileGuiStarts' work may already log.
std::atomic<QtMessageHandler> previousHandler{nullptr};

// The offscreen platform asks for a runtime folder that a command line run
// does not need; its warning about a missing one is noise there.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR")))
    return;
  if (QtMessageHandler previous = previousHandler) previous(type, context, message);
}

// Whether the main thread makes the application object for work on
// another thread.
enum class MainMakes { No, Planned, Done };

struct GuiStart {
  std::mutex guard;
  std::condition_variable changed;
  bool fontsStarted = false;  // PrepareFonts was called
  bool fontsDone = false;     // and its set-up has ended
  MainMakes mainMakes = MainMakes::No;
  std::thread::id mainThread;
  bool workDone = false;  // RunWhileGuiStarts' work has ended
};

// Never freed: the font set-up's thread is not waited for and may still
// report to it while the program ends.
GuiStart& Start() {
  static GuiStart* start = new GuiStart;
  return *start;
}

// The "C" locale the program starts with, kept by the font set-up's thread
// and by RunWhileGuiStarts' work while the main thread's application object
// sets the process's locale from the environment.
thread_local locale_t ownLocale = nullptr;

void KeepStartingLocale() {
  ownLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  if (ownLocale) uselocale(ownLocale);
}

void UseProcessLocale() {
  if (!ownLocale) return;
  uselocale(LC_GLOBAL_LOCALE);
  freelocale(ownLocale);
  ownLocale = nullptr;
}

// Waits for the font set-up started by PrepareFonts, if any.
void WaitForFonts() {
  GuiStart& s = Start();
  std::unique_lock<std::mutex> lock(s.guard);
  s.changed.wait(lock, [&] { return !s.fontsStarted || s.fontsDone; });
}

// Waits while the main thread makes the application object, when this is
// another thread.
void WaitForMainThread() {
  GuiStart& s = Start();
  std::unique_lock<std::mutex> lock(s.guard);
  if (s.mainMakes != MainMakes::Planned || std::this_thread::get_id() == s.mainThread) return;
  s.changed.wait(lock, [&] { return s.mainMakes != MainMakes::Planned; });
}
}  // namespace

void PrepareFonts() {
  GuiStart& s = Start();
  {
    const std::lock_guard<std::mutex> lock(s.guard);
    if (s.fontsStarted) return;
    s.fontsStarted = true;
  }
  auto ended = [&s] {
    {
      const std::lock_guard<std::mutex> lock(s.guard);
      s.fontsDone = true;
    }
    s.changed.notify_all();
  };
  try {
    // Detached: a run that ends before it draws need not wait for it.
    std::thread([ended] {
      // Reads its files with the locale the program started with, whatever
      // an application object made meanwhile sets.
      KeepStartingLocale();
      LoadFontConfiguration();
      UseProcessLocale();
      ended();
    }).detach();
  } catch (const std::system_error&) {
    ended();  // no thread to spare: Qt reads the configuration when it needs it
  }
}

namespace {
// Makes the application object when there is none yet.
bool MakeGuiApplication(GuiPlatform platform) {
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
}  // namespace

bool EnsureGuiApplication(GuiPlatform platform) {
  WaitForMainThread();
  UseProcessLocale();  // as if this thread had made the application object
  // Fontconfig made its configuration once; Qt then finds it ready.
  WaitForFonts();
  return MakeGuiApplication(platform);
}

int RunWhileGuiStarts(const std::function<int()>& work) {
  if (QCoreApplication::instance()) return work();
  PrepareFonts();
  // The work sorts names with ICU while the application object below sets
  // the process's locale.
  SettleIcuDefaultLocale();
  // A fork on the work's thread (a workbook read in a child) waits while
  // this thread sets the locale and fontconfig reads its files.
  SetForkWait([] {
    WaitForMainThread();
    WaitForFonts();
  });
  GuiStart& s = Start();
  {
    const std::lock_guard<std::mutex> lock(s.guard);
    s.mainMakes = MainMakes::Planned;
    s.mainThread = std::this_thread::get_id();
    s.workDone = false;
  }
  int result = 0;
  std::exception_ptr failure;
  auto run = [&] {
    KeepStartingLocale();
    try {
      result = work();
    } catch (...) {
      failure = std::current_exception();
    }
    UseProcessLocale();
    {
      const std::lock_guard<std::mutex> lock(s.guard);
      s.workDone = true;
    }
    s.changed.notify_all();
  };
  auto settle = [&s](MainMakes state) {
    {
      const std::lock_guard<std::mutex> lock(s.guard);
      s.mainMakes = state;
    }
    s.changed.notify_all();
  };
  std::optional<WorkerThread> worker;
  try {
    worker.emplace(run);
  } catch (const std::system_error&) {
    settle(MainMakes::No);
    return work();  // no thread to spare
  }
  // The application object needs no fonts yet: it is made while fontconfig
  // reads its configuration.
  MakeGuiApplication(GuiPlatform::Offscreen);
  settle(MainMakes::Done);
  // Qt reads the fonts it knows of once, on first use; here, while the work
  // goes on. Work that has ended already (a run that failed before it drew)
  // waits neither for that nor for fontconfig.
  bool workDone;
  {
    std::unique_lock<std::mutex> lock(s.guard);
    s.changed.wait(lock, [&] { return s.workDone || !s.fontsStarted || s.fontsDone; });
    workDone = s.workDone;
  }
  if (!workDone) QFontDatabase::families();
  worker.reset();
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace tavlen::host
