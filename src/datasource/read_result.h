#pragma once
// What a reader says about one file: a status, where the fault lies and a
// message, like an XML parser's result. Converts to true when the file was
// read. Readers never throw; every failure comes back as one of these.

#include <string>

namespace tavlen {

enum class ReadStatus {
  Ok,
  FileNotFound,       // no such file, or not an ordinary file
  IoError,            // the file could not be opened or read
  FileTooLarge,       // the file, a part of it or the table is beyond our bounds
  Empty,              // no header line or header row
  UnsupportedFormat,  // not a format we read (UTF-32 text, an encrypted workbook, ...)
  UnbalancedQuote,    // a quoted field is not closed before the end of the file
  NulByte,            // a NUL byte in a text file
  FieldTooLong,       // one field beyond the field bound
  CorruptWorkbook,    // a workbook whose container or parts cannot be read
  NoSuchTable,        // the workbook has no sheet or range of the asked name
};

// A short English name of a status ("unbalanced quote").
const char* StatusText(ReadStatus status);

struct ReadResult {
  ReadStatus status = ReadStatus::Ok;
  // 1-based line (text) or sheet row (workbook) and field or sheet column
  // where the fault lies; 0 when it has no place.
  long row = 0;
  long column = 0;
  std::string message;

  explicit operator bool() const { return status == ReadStatus::Ok; }

  // "<file>: row R, column C: <message>", leaving out the parts that are 0.
  std::string Describe(const std::string& file) const;

  static ReadResult Fail(ReadStatus status, std::string message, long row = 0, long column = 0) {
    return ReadResult{status, row, column, std::move(message)};
  }
};

}  // namespace tavlen
