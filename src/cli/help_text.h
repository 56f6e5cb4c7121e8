#pragma once
// What `tavlen --help`, `tavlen help COMMAND` and `tavlen COMMAND --help`
// print, and the short usage shown after a usage error.

#include <string>

namespace tavlen::cli {

// The whole help: every command, the chart options and the page rules.
std::string HelpText();
// The help of one command; "" for a name that is no command.
std::string CommandHelp(const std::string& command);
// One line per command.
std::string UsageText();
// "tavlen 0.1".
std::string VersionText();

}  // namespace tavlen::cli
