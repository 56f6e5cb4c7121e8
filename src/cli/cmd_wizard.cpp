#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/chart_output.h"
#include "cli/commands.h"
#include "cli/options.h"
#include "platform/runtime_paths.h"

extern char** environ;

namespace tavlen::cli {

// The window lives in a program of its own, so that this command links no
// widgets: it is started with an argument vector, and its exit status is
// this command's.
int Wizard(const Args& args) {
  ParsedArgs p = ParseArgs(args, PageRule::AutoScale);
  if (!p.error.empty()) return UsageError(p.error);
  if (!p.positional.empty())
    return UsageError("wizard takes no data file; the window asks for one");
  if (std::string problem = ChartOutputProblem(p.output, "wizard"); !problem.empty())
    return UsageError(problem);
  const std::string program = WizardProgram();
  std::vector<std::string> words = {program, "-o", *p.output};
  if (p.force) words.push_back("--force");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (int error = posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ)) {
    std::fprintf(stderr, "tavlen: cannot start %s: %s\n", program.c_str(), std::strerror(error));
    return kExitBadInput;
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return kExitBadInput;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kExitBadInput;
}

}  // namespace tavlen::cli
