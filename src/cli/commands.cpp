#include "cli/commands.h"

#include <map>

#include "cli/options.h"

namespace tavlen::cli {

int Run(const Args& args) {
  static const std::map<std::string, int (*)(const Args&)> commands = {
      {"tree", Tree},     {"layout", Layout},     {"sample", Sample},
      {"chart", Chart},   {"managers", Managers}, {"new-text-file", NewTextFile},
      {"wizard", Wizard},
  };
  if (args.empty()) return UsageError("no command given");
  auto it = commands.find(args[0]);
  if (it == commands.end()) return UsageError("unknown command " + args[0]);
  return it->second(Args(args.begin() + 1, args.end()));
}

}  // namespace tavlen::cli
