#pragma once
// Text needs a QGuiApplication (fonts). The export makes one on demand.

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

// Makes a QGuiApplication when no application object exists yet.
// Returns false when an application object without GUI support exists.
bool EnsureGuiApplication(GuiPlatform platform = GuiPlatform::Offscreen);

}  // namespace tavlen::host
