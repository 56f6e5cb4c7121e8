#pragma once
// Runs a program with an argument vector (no shell) and collects its exit
// status and what it wrote on stdout and stderr.

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace tavlen::test {

struct ProgramRun {
  int status = -1;  // the exit status; -1 when the program did not end normally
  std::string out;
  std::string err;
};

namespace detail {
// A temporary file open for writing; its name is kept to read it back.
struct CaptureFile {
  std::string name = (std::filesystem::temp_directory_path() / "tavlen-run-XXXXXX").string();
  int fd = ::mkstemp(name.data());
  ~CaptureFile() {
    if (fd >= 0) ::close(fd);
    ::unlink(name.c_str());
  }
  std::string Read() const {
    std::ifstream in(name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};
}  // namespace detail

// `environment`: the program's whole environment ("NAME=value" each); the
// test's own when empty. `standardOutput`: a file that takes the program's
// standard output instead of `out` (such as /dev/full).
inline ProgramRun RunProgram(const std::vector<std::string>& args,
                             const std::vector<std::string>& environment = {},
                             const std::string& standardOutput = "") {
  ProgramRun result;
  std::vector<char*> envp;
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  detail::CaptureFile out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (standardOutput.empty())
    posix_spawn_file_actions_adddup2(&actions, out.fd, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, standardOutput.c_str(), O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, err.fd, 2);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(),
                  environment.empty() ? environ : envp.data()) == 0) {
    int wstatus = 0;
    if (waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
      result.status = WEXITSTATUS(wstatus);
  }
  posix_spawn_file_actions_destroy(&actions);
  result.out = out.Read();
  result.err = err.Read();
  return result;
}

}  // namespace tavlen::test
