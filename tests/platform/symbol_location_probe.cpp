// Prints what FindSymbolLocation() finds in the environment it is started
// with; the tests start it with a desktop of their own making, since the
// desktop look-ups read their folders once per process.
#include <cstdio>
#include <cstring>

#include "platform/runtime_paths.h"
#include "platform/symbol_location.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--shipped") == 0) tavlen::UseShippedDesktopData();
  std::printf("%s\n", tavlen::FindSymbolLocation().c_str());
  return 0;
}
