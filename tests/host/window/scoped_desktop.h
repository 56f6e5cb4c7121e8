#pragma once
// A desktop of the test's own: XDG_CONFIG_HOME and XDG_DATA_HOME point into
// a temporary folder for the test's life, so the host's recent files and
// component registry are the test's alone.

#include <string>

#include "localization/scoped_env.h"
#include "support/temp_folder.h"

namespace tavlen::test {

struct ScopedDesktop {
  TempFolder folder;
  std::string config = folder.Path("config");
  std::string data = folder.Path("data");
  ScopedEnv env{{"XDG_CONFIG_HOME", config.c_str()}, {"XDG_DATA_HOME", data.c_str()}};
};

}  // namespace tavlen::test
