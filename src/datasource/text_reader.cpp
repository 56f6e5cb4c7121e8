#include "datasource/text_reader.h"

#include <algorithm>

#include "datasource/delimited_text.h"
#include "datasource/file_bytes.h"
#include "datasource/path_helpers.h"
#include "datasource/read_limits.h"
#include "datasource/text_decoding.h"

namespace tavlen {

std::string TextTableName(std::string_view fileName) {
  std::string name(fileName);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name[dot] = '#';
  return name;
}

ReadResult ReadTextTable(std::string_view bytes, RecordSet& records) {
  records.SetColumns({});
  std::string storage;
  std::string_view text;
  ReadResult result = DecodeText(bytes, storage, text);
  if (!result) return result;
  bool header = true;
  ReadResult stop;  // why the walk was stopped early
  result = SplitDelimitedText(text, SniffDelimiter(text), [&](TextFields& record) {
    if (header) {
      header = false;
      if (record.fields.size() > limits::kMaxColumns) {
        stop = ReadResult::Fail(ReadStatus::FileTooLarge, "more than 16384 columns", record.line);
        return false;
      }
      records.SetColumns(std::vector<std::string>(record.fields.begin(), record.fields.end()));
      // About a row per line, and no more text than the file holds.
      records.Reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1,
                      text.size());
      return true;
    }
    if (!records.AppendRow(record.line, record.fields)) {
      stop = ReadResult::Fail(ReadStatus::FileTooLarge, records.WhyFull(), record.line);
      return false;
    }
    return true;
  });
  if (!result) return result;
  if (!stop) return stop;
  if (header) return ReadResult::Fail(ReadStatus::Empty, "the file is empty: no header line");
  return {};
}

ReadResult ReadTextFile(const std::string& path, RecordSet& records) {
  std::string bytes;
  ReadResult result = ReadFileBytes(path, limits::kMaxTextFileBytes, bytes);
  if (!result) return result;
  result = ReadTextTable(bytes, records);
  records.SetTableName(TextTableName(StripPath(path)));
  return result;
}

}  // namespace tavlen
