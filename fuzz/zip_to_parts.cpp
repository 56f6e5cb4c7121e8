// Turns a zip container (an .xlsx or a ".zut") into the parts form of the
// container fuzz targets, so that a real file seeds them with XML the
// fuzzer can change. Usage: zip_to_parts IN.zip OUT
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz_support.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: zip_to_parts IN.zip OUT\n");
    return 2;
  }
  int error = 0;
  zip_t* zip = zip_open(argv[1], ZIP_RDONLY, &error);
  if (!zip) {
    std::fprintf(stderr, "zip_to_parts: %s: not a zip container\n", argv[1]);
    return 1;
  }
  std::vector<tavlen::fuzz::Part> parts;
  const zip_int64_t count = zip_get_num_entries(zip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    zip_file_t* member = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    if (!member) continue;
    std::string content;
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_fread(member, buffer, sizeof buffer)) > 0)
      content.append(buffer, static_cast<size_t>(n));
    zip_fclose(member);
    parts.push_back({stat.name, std::move(content)});
  }
  zip_discard(zip);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << tavlen::fuzz::JoinParts(parts);
  return out.flush() ? 0 : 1;
}
