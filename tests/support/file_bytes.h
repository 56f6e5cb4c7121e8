#pragma once
// The whole content of a file, "" when it cannot be read.

#include <fstream>
#include <sstream>
#include <string>

namespace tavlen::test {

inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace tavlen::test
