#include "datasource/text_reader.h"

#include <cstring>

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

namespace {
// The line feeds of `text`, found by memchr, which reads many bytes a step.
size_t CountLineFeeds(std::string_view text) {
  size_t count = 0;
  if (text.empty()) return count;
  const char* at = text.data();
  const char* const end = at + text.size();
  while ((at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at))))) {
    ++count;
    ++at;
  }
  return count;
}

// Splits the decoded `text` into `records`: the first record names the
// columns, every further one is a row. `copiedBytes`: the room the table
// makes for copies of the cells' texts.
ReadResult SplitRows(std::string_view text, RecordSet& records, size_t copiedBytes) {
  bool header = true;
  ReadResult stop;  // why the walk was stopped early
  ReadResult result = SplitDelimitedText(text, SniffDelimiter(text), [&](TextFields& record) {
    if (header) {
      header = false;
      if (record.fields.size() > limits::kMaxColumns) {
        stop = ReadResult::Fail(ReadStatus::FileTooLarge, "more than 16384 columns", record.line);
        return false;
      }
      records.SetColumns(std::vector<std::string>(record.fields.begin(), record.fields.end()));
      // About a row per line.
      records.Reserve(CountLineFeeds(text) + 1, copiedBytes);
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
}  // namespace

ReadResult ReadTextTable(std::string_view bytes, RecordSet& records) {
  records.SetColumns({});
  records.KeepText({});
  std::string storage;
  std::string_view text;
  ReadResult result = DecodeText(bytes, storage, text);
  if (!result) return result;
  // No more text than the file holds.
  return SplitRows(text, records, text.size());
}

ReadResult ReadTextFile(const std::string& path, RecordSet& records) {
  std::string bytes;
  ReadResult result = ReadFileBytes(path, limits::kMaxTextFileBytes, bytes);
  if (!result) return result;
  records.SetColumns({});
  std::string storage;
  std::string_view text;
  result = DecodeText(bytes, storage, text);
  if (result) {
    // The table keeps the decoded text, and its cells view it there
    // instead of copies of it.
    std::string& decoded = text.data() == storage.data() ? storage : bytes;
    const auto at = static_cast<size_t>(text.data() - decoded.data());
    text = records.KeepText(std::move(decoded)).substr(at, text.size());
    result = SplitRows(text, records, 0);
  }
  records.SetTableName(TextTableName(StripPath(path)));
  return result;
}

}  // namespace tavlen
