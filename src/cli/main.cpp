// The `tavlen` command: runs the chart job without a display.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "localization/resource_strings.h"
#include "platform/runtime_paths.h"

int main(int argc, char** argv) {
  // The shipped ".zut" registration must be visible before the first
  // desktop look-up.
  tavlen::UseShippedDesktopData();
  tavlen::LoadResourceLibrary(tavlen::TranslationsFolder(), "zutTavlen.clsAddIn:Initialize");
  std::vector<std::string> args(argv + 1, argv + argc);
  const int status = tavlen::cli::Run(args);
  tavlen::FreeResourceLibrary();
  return status;
}
