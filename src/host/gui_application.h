#pragma once
// Text needs a QGuiApplication (fonts). The export makes one on demand.

#include <functional>

namespace tavlen::host {

// Where an application object made here draws.
enum class GuiPlatform {
  // The offscreen platform, whatever QT_QPA_PLATFORM says: drawing into
  // files needs fonts, not a screen, and a display that cannot be reached
  // (or an empty or unknown platform name) would make Qt end the program.
  Offscreen,
  // The platform that QT_QPA_PLATFORM or Qt's default chooses: for a
  // command that shows a window. Such a command may as well make its own
  // QApplication first, which this function then leaves alone.
  FromEnvironment,
};

// Makes a QGuiApplication when no application object exists yet, once the
// font set-up that PrepareFonts started is done. On the thread of
// RunWhileGuiStarts' work, waits for the main thread to make it instead.
// Returns false when an application object without GUI support exists.
bool EnsureGuiApplication(GuiPlatform platform = GuiPlatform::Offscreen);

// Starts reading the system's font configuration (fontconfig's files and
// caches, several milliseconds) on a thread of its own, for a run that will
// draw text: it goes on while the data is read, laid out and drawn, and the
// first text measured finds it done. Calling it again changes nothing.
void PrepareFonts();

// For a run that will draw text into files: runs `work` on a thread of its
// own while this thread, the program's main thread, makes the offscreen
// application object and has Qt read the fonts it knows of, which would
// otherwise wait until the chart is drawn; returns what `work` returns (or
// throws what it throws). Until `work` calls EnsureGuiApplication it sees
// the locale the program started with, as it would with no application
// object yet (which sets the locale from the environment). With an
// application object already there, `work` runs on this thread.
int RunWhileGuiStarts(const std::function<int()>& work);

}  // namespace tavlen::host
