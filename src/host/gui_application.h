#pragma once
// Text needs a QGuiApplication (fonts). The export makes one on demand.

namespace tavlen::host {

// Makes a QGuiApplication when no application object exists, choosing the
// offscreen platform when no display is set and no platform is chosen.
// Returns false when an application object without GUI support exists.
bool EnsureGuiApplication();

}  // namespace tavlen::host
