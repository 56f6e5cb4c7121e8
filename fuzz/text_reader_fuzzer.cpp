// The CSV/text reader on any bytes: it decodes, splits and fills the record
// set or says why not; every cell it keeps can then be read back. Records
// end at CRLF, LF or a lone CR alike: where no quote can hold a line break,
// the same bytes with either other line end must read the same.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "datasource/record_set.h"
#include "datasource/text_reader.h"
#include "fuzz_support.h"

namespace {

// What a reader made of one text: its status, where and the table.
struct Reading {
  tavlen::ReadResult result;
  std::vector<std::string> columns;
  std::vector<long> sourceRows;
  std::string cells;  // each value and a NUL, or SOH alone for an empty cell

  bool operator==(const Reading& o) const {
    return result.status == o.result.status && result.row == o.result.row &&
           result.column == o.result.column && columns == o.columns && sourceRows == o.sourceRows &&
           cells == o.cells;
  }
};

Reading Read(std::string_view bytes) {
  tavlen::RecordSet records;
  Reading reading;
  reading.result = tavlen::ReadTextTable(bytes, records);
  if (!reading.result) {
    (void)reading.result.Describe("input.csv");
    return reading;
  }
  reading.columns = records.Columns();
  const int columns = static_cast<int>(reading.columns.size());
  const bool named = records.ColumnIndex("Name") >= 0;
  for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
    reading.sourceRows.push_back(records.SourceRow());
    for (int c = 0; c < columns; ++c) {
      if (auto value = records.Value(c))
        reading.cells.append(*value).push_back('\0');
      else
        reading.cells.push_back('\1');
    }
    if (named) (void)records.Field("Name");
  }
  return reading;
}

// Line ends can be swapped when the text has no quote, no CR, no NUL and
// no byte-order mark of a two-byte encoding.
bool LineEndsSwappable(std::string_view bytes) {
  if (bytes.find_first_of(std::string_view("\"\r\0", 3)) != std::string_view::npos) return false;
  return !(bytes.size() >= 2 && ((bytes[0] == '\xff' && bytes[1] == '\xfe') ||
                                 (bytes[0] == '\xfe' && bytes[1] == '\xff')));
}

std::string WithLineEnd(std::string_view bytes, std::string_view end) {
  std::string out;
  for (char c : bytes) {
    if (c == '\n')
      out += end;
    else
      out += c;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavlen::fuzz::SilenceErrorReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Reading reading = Read(bytes);
  if (!LineEndsSwappable(bytes)) return 0;
  for (std::string_view end : {std::string_view("\r\n"), std::string_view("\r")}) {
    if (!(Read(WithLineEnd(bytes, end)) == reading)) {
      std::fprintf(stderr, "the text reads otherwise with %s line ends\n",
                   end.size() == 2 ? "CRLF" : "CR");
      std::abort();
    }
  }
  return 0;
}
