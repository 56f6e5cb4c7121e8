/*
 * Picks the function for a command line and returns its exit code. Help and version requests are
 * answered before any command runs, and a handler gets only the arguments after its own name.
 * PrepareFor looks at the same full argument list, command name first, but only to decide whether
 * fonts are needed.
 */
#include "cli/commands.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "cli/chart_output.h"
#include "cli/help_text.h"
#include "cli/options.h"
#include "cli/quiet_messages.h"
#include "host/gui_application.h"
#include "platform/standard_output.h"

namespace tavlen::cli {

namespace {
bool AsksForHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

int PrintToStdout(const std::string& text) {
  PrintOut(text);
  return kExitOk;
}
}  // namespace

void PrepareFor(const Args& args) {
  if (args.empty() || (args[0] != "chart" && args[0] != "sample")) return;
  // A drawing document is saved without text being measured.
  if (std::any_of(args.begin(), args.end(), SavesDocument)) return;
  host::PrepareFonts();
}

int Run(const Args& args) {
  static const std::map<std::string, int (*)(const Args&)> commands = {
      {"tree", Tree},     {"layout", Layout},     {"sample", Sample},
      {"chart", Chart},   {"managers", Managers}, {"new-text-file", NewTextFile},
      {"wizard", Wizard},
  };
  if (args.empty()) return UsageError("no command given");
  const std::string& command = args[0];
  if (AsksForHelp(command)) return PrintToStdout(HelpText());
  if (command == "--version") return PrintToStdout(VersionText() + "\n");
  if (command == "help") {
    if (args.size() == 1) return PrintToStdout(HelpText());
    // An empty help text is taken to mean that there is no such command.
    std::string help = CommandHelp(args[1]);
    if (help.empty() || args.size() > 2) return UsageError("help takes one command name");
    return PrintToStdout(help);
  }
  auto it = commands.find(command);
  if (it == commands.end()) return UsageError("unknown command " + command);
  Args rest(args.begin() + 1, args.end());
  // A help flag anywhere after the command wins over the other arguments, so even an otherwise
  // faulty line gets help.
  if (std::any_of(rest.begin(), rest.end(), AsksForHelp)) {
    const std::string help = CommandHelp(command);
    return PrintToStdout(help.empty() ? HelpText() : help);
  }
  // Set before the handler is called, so that the choice already holds while the handler parses
  // its arguments.
  ShowFailures(std::find(rest.begin(), rest.end(), "--verbose") != rest.end());
  return it->second(rest);
}

}  // namespace tavlen::cli
