#include "host/font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace tavlen::host {

namespace {
// Whether `config` names a folder for its caches: without one, fontconfig's
// own set-up warns and falls back to folders of its own.
bool HasCacheFolder(FcConfig* config) {
  FcStrList* folders = FcConfigGetCacheDirs(config);
  if (!folders) return false;
  const bool some = FcStrListNext(folders) != nullptr;
  FcStrListDone(folders);
  return some;
}

// The configuration in use, its fonts found; nothing when it cannot be
// found or read.
FcConfig* ReadConfiguration() {
  FcConfig* config = FcConfigCreate();
  if (!config) return nullptr;
  FcChar8* file = FcConfigGetFilename(config, nullptr);
  const bool read = file && FcConfigParseAndLoad(config, file, FcTrue) && HasCacheFolder(config) &&
                    FcConfigBuildFonts(config);
  FcStrFree(file);
  if (read) return config;
  FcConfigDestroy(config);
  return nullptr;
}
}  // namespace

void LoadFontConfiguration() {
  // Fontconfig's own set-up reads the configuration in use and then every
  // file of its folder of configurations one may choose from, only to
  // describe them to a tool that lists them: they take no part in finding
  // fonts, and reading them is a third of the set-up. A configuration that
  // this cannot read as fontconfig would is left to fontconfig's own
  // set-up, which says why and falls back (a file that cannot be found is
  // named once; one that cannot be read, twice).
  if (FcConfig* config = ReadConfiguration()) {
    const bool made = FcConfigSetCurrent(config);
    FcConfigDestroy(config);  // the current configuration keeps its own reference
    if (made) return;
  }
  FcInit();
}

}  // namespace tavlen::host
