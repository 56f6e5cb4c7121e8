#pragma once
// Runs a program with an argument vector (no shell) and collects its exit
// status and what it wrote on stderr.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tavlen::test {

struct ProgramRun {
  int status = -1;
  std::string err;
};

// `environment`: the program's whole environment ("NAME=value" each); the
// test's own when empty.
inline ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& errFile,
                             const std::vector<std::string>& environment = {}) {
  ProgramRun result;
  std::vector<char*> envp;
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(),
                  environment.empty() ? environ : envp.data()) == 0) {
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
      result.status = WEXITSTATUS(wstatus);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errFile);
  std::stringstream s;
  s << in.rdbuf();
  result.err = s.str();
  return result;
}

}  // namespace tavlen::test
