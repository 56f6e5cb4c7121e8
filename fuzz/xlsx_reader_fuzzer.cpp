// The .xlsx reader on a container the fuzzer shapes: either the file's bytes
// as they are, or (parts form, fuzz_support.h) the XML parts packed into a
// fresh zip, so that changes reach the XML past the container's checksums.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "datasource/record_set.h"
#include "datasource/workbook_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavlen::fuzz::SilenceErrorReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  tavlen::fuzz::ScratchFile file(".xlsx");
  if (!tavlen::fuzz::WriteContainer(file, input)) return 0;
  std::vector<std::string> names;
  if (!tavlen::XlsxTableNames(file.Path(), names)) return 0;
  // Every table, and one name it does not have; a few suffice to reach
  // every kind (sheets, ranges).
  names.push_back("No such table$");
  for (size_t i = 0; i < names.size() && i < 4; ++i) {
    tavlen::RecordSet records;
    if (!tavlen::ReadXlsxTable(file.Path(), names[i], records)) continue;
    const int columns = static_cast<int>(records.Columns().size());
    for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
      for (int c = 0; c < columns; ++c) (void)records.Value(c);
    }
  }
  return 0;
}
