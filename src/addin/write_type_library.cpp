// Build step: writes the type library of zutTavlen412 to the file named by
// the one argument, so that the file beside the library always carries the
// identifiers compiled into it.

#include <cstdio>
#include <fstream>

#include "addin/type_library_description.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.tlb\n", argv[0]);
    return 2;
  }
  const std::string text = tavlen::FormatTypeLibrary(tavlen::addin::ZutTavlen412TypeLibrary());
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[1]);
    return 1;
  }
  return 0;
}
