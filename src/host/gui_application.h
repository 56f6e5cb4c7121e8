#pragma once
// Text needs a QGuiApplication (fonts). The export makes one on demand.

namespace tavlen::host {

// Makes a QGuiApplication when no application object exists, on the
// offscreen platform unless QT_QPA_PLATFORM chooses another.
// Returns false when an application object without GUI support exists.
bool EnsureGuiApplication();

}  // namespace tavlen::host
