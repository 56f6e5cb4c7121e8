#pragma once
// A desktop of the test's own: data folders (and with them the host's
// component registries) in a fresh temporary folder, English texts, no
// staged installation.

#include "localization/scoped_env.h"
#include "support/temp_folder.h"

namespace tavlen::test {

struct PrivateDesktop {
  TempFolder folder;
  ScopedEnv env{{"XDG_DATA_HOME", folder.Path("user").c_str()},
                {"XDG_DATA_DIRS", folder.Path("system").c_str()},
                {"LANG", "en_US.UTF-8"},
                {"LC_ALL", nullptr},
                {"LC_MESSAGES", nullptr},
                {"DESTDIR", nullptr}};
};

}  // namespace tavlen::test
