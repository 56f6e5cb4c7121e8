// The `tavlen` command: runs the chart job without a display.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return tavlen::cli::Run(args);
}
