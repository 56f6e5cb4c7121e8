/*
 * Puts the outcome of a read into words: a fixed phrase for each status, and one line joining
 * file, place and message.
 */
#include "datasource/read_result.h"

namespace tavlen {

const char* StatusText(ReadStatus status) {
  switch (status) {
    case ReadStatus::Ok:
      return "no error";
    case ReadStatus::FileNotFound:
      return "file not found";
    case ReadStatus::IoError:
      return "read error";
    case ReadStatus::FileTooLarge:
      return "too large";
    case ReadStatus::Empty:
      return "no header";
    case ReadStatus::UnsupportedFormat:
      return "unsupported format";
    case ReadStatus::UnbalancedQuote:
      return "unbalanced quote";
    case ReadStatus::NulByte:
      return "NUL byte";
    case ReadStatus::FieldTooLong:
      return "field too long";
    case ReadStatus::CorruptWorkbook:
      return "corrupt workbook";
    case ReadStatus::NoSuchTable:
      return "no such table";
  }
  // Reached only by a value outside the enumeration. Having no default case lets compilers warn
  // about a status without a phrase.
  return "unknown";
}

// For "a.csv", NulByte, row 3, column 2 and no message: "a.csv: row 3, column 2: NUL byte".
std::string ReadResult::Describe(const std::string& file) const {
  std::string text = file;
  if (row > 0) text += ": row " + std::to_string(row);
  if (column > 0) text += (row > 0 ? ", column " : ": column ") + std::to_string(column);
  text += ": " + (message.empty() ? std::string(StatusText(status)) : message);
  return text;
}

}  // namespace tavlen
