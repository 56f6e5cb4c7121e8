// The CSV/text reader on any bytes: it decodes, splits and fills the record
// set or says why not; every cell it keeps can then be read back.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "datasource/record_set.h"
#include "datasource/text_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavlen::fuzz::SilenceErrorReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tavlen::RecordSet records;
  const tavlen::ReadResult result = tavlen::ReadTextTable(bytes, records);
  if (!result) {
    (void)result.Describe("input.csv");
    return 0;
  }
  const int columns = static_cast<int>(records.Columns().size());
  const bool named = records.ColumnIndex("Name") >= 0;
  size_t seen = 0;
  for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
    for (int c = 0; c < columns; ++c) {
      if (auto value = records.Value(c)) seen += value->size();
    }
    (void)records.SourceRow();
    if (named) (void)records.Field("Name");
  }
  (void)seen;
  return 0;
}
