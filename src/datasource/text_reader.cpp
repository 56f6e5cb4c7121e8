#include "datasource/text_reader.h"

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
  std::string text;
  ReadResult result = DecodeText(bytes, text);
  if (!result) return result;
  bool header = true;
  std::vector<Cell> cells;
  ReadResult stop;  // why the walk was stopped early
  result = ParseDelimitedText(text, SniffDelimiter(text), [&](TextRecord& record) {
    if (header) {
      header = false;
      if (record.fields.size() > limits::kMaxColumns) {
        stop = ReadResult::Fail(ReadStatus::FileTooLarge, "more than 16384 columns", record.line);
        return false;
      }
      records.SetColumns(std::move(record.fields));
      return true;
    }
    cells.assign(record.fields.begin(), record.fields.end());
    if (!records.AppendRow(record.line, cells)) {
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
