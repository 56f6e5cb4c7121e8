#pragma once
// Reads the system's font configuration for this process.

namespace tavlen::host {

// Makes fontconfig's configuration current: the same configuration that
// fontconfig's own set-up (FcInit) makes, read faster. Called before
// anything else in the process uses fontconfig; later callers find it ready.
void LoadFontConfiguration();

}  // namespace tavlen::host
