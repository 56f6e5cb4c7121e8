// The `tavlen` command: runs the chart job without a display.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/process_end.h"
#include "localization/resource_strings.h"
#include "platform/runtime_paths.h"
#include "platform/standard_output.h"

int main(int argc, char** argv) {
  // A file-size limit then fails the write, which the writer reports and
  // cleans up after, instead of ending the program halfway.
  std::signal(SIGXFSZ, SIG_IGN);
  // The shipped ".zut" registration must be visible before the first
  // desktop look-up.
  tavlen::UseShippedDesktopData();
  std::vector<std::string> args(argv + 1, argv + argc);
  // Once the desktop data folders are set: fontconfig reads them.
  tavlen::cli::PrepareFor(args);
  tavlen::LoadResourceLibrary(tavlen::TranslationsFolder(), "zutTavlen.clsAddIn:Initialize");
  tavlen::cli::EndWithoutTeardown();
  int status = tavlen::cli::Run(args);
  tavlen::FreeResourceLibrary();
  // Success only once everything printed has reached standard output.
  if (tavlen::WriteResult out = tavlen::FinishStandardOutput(); !out) {
    std::fprintf(stderr, "tavlen: %s\n", out.message.c_str());
    if (status == tavlen::cli::kExitOk) status = tavlen::cli::kExitBadInput;
  }
  tavlen::cli::ExitWithoutTeardown(status);
  return status;
}
