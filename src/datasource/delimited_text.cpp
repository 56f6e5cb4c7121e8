#include "datasource/delimited_text.h"

#include <deque>

#include "datasource/read_limits.h"

namespace tavlen {

char SniffDelimiter(std::string_view text) {
  size_t commas = 0, semicolons = 0, tabs = 0;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;  // a doubled quote toggles twice
    } else if (!quoted) {
      if (c == '\n' || c == '\r') break;
      commas += c == ',';
      semicolons += c == ';';
      tabs += c == '\t';
    }
  }
  if (semicolons > commas && semicolons >= tabs) return ';';
  if (tabs > commas && tabs > semicolons) return '\t';
  return ',';
}

namespace {

// Where a field may end outside quotes: the delimiter, a line end, or a NUL
// byte (which is refused).
class StopBytes {
 public:
  explicit StopBytes(char delimiter) {
    for (unsigned char c : {static_cast<unsigned char>(delimiter), static_cast<unsigned char>('\n'),
                            static_cast<unsigned char>('\r'), static_cast<unsigned char>('\0')})
      stop_[c] = true;
  }
  bool operator[](char c) const { return stop_[static_cast<unsigned char>(c)]; }

 private:
  bool stop_[256] = {};
};

class Parser {
 public:
  Parser(std::string_view text, char delimiter) : s_(text), delim_(delimiter), stops_(delimiter) {}

  ReadResult Run(const std::function<bool(TextFields&)>& onRecord) {
    while (pos_ < s_.size()) {
      record_.line = line_;
      record_.fields.clear();
      used_ = 0;
      ReadResult r = ReadRecord();
      if (!r) return r;
      if (!onRecord(record_)) break;
    }
    return {};
  }

 private:
  bool AtLineEnd() const { return s_[pos_] == '\n' || s_[pos_] == '\r'; }

  // Steps over one line end at pos_ (CRLF counts once).
  void SkipLineEnd() {
    if (s_[pos_] == '\r' && pos_ + 1 < s_.size() && s_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  ReadResult Fail(ReadStatus status, std::string message, long line) const {
    return ReadResult::Fail(status, std::move(message), line,
                            static_cast<long>(record_.fields.size()) + 1);
  }

  // An empty buffer for a field of the current record that is rebuilt;
  // the buffers of earlier records are reused.
  std::string& NewBuffer() {
    if (used_ == buffers_.size()) buffers_.emplace_back();
    std::string& buffer = buffers_[used_++];
    buffer.clear();
    return buffer;
  }

  // Reads fields up to and including the record's line end (or the end of
  // the text).
  ReadResult ReadRecord() {
    while (true) {
      std::string_view field;
      ReadResult r = pos_ < s_.size() && s_[pos_] == '"' ? ReadQuoted(field) : ReadPlain(field);
      if (!r) return r;
      record_.fields.push_back(field);
      if (pos_ >= s_.size()) return {};
      if (s_[pos_] == delim_) {
        ++pos_;
        if (pos_ >= s_.size()) {  // a delimiter right before the end: one more empty field
          record_.fields.emplace_back();
          return {};
        }
        continue;
      }
      SkipLineEnd();
      return {};
    }
  }

  ReadResult ReadPlain(std::string_view& field) {
    const size_t start = pos_;
    while (pos_ < s_.size() && !stops_[s_[pos_]]) ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '\0')
      return Fail(ReadStatus::NulByte, "NUL byte in the text", line_);
    if (pos_ - start > limits::kMaxFieldBytes) {
      return Fail(ReadStatus::FieldTooLong, "field longer than 1 MiB", line_);
    }
    field = s_.substr(start, pos_ - start);
    return {};
  }

  // A quoted field stays a view of the text between its quotes (line ends
  // inside it included) until a doubled quote or text after the closing
  // quote makes it differ; only then is it copied into a buffer.
  ReadResult ReadQuoted(std::string_view& field) {
    const long startLine = line_;
    ++pos_;  // the opening quote
    const size_t begin = pos_;
    std::string* built = nullptr;
    size_t size = 0;  // of the field so far
    while (true) {
      if (pos_ >= s_.size()) {
        return Fail(ReadStatus::UnbalancedQuote, "a quoted field is not closed", startLine);
      }
      char c = s_[pos_];
      if (c == '"') {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
          if (!built) {
            built = &NewBuffer();
            built->assign(s_.substr(begin, pos_ - begin));
          }
          built->push_back('"');
          ++size;
          pos_ += 2;
          continue;
        }
        ++pos_;  // the closing quote
        break;
      }
      if (c == '\0') return Fail(ReadStatus::NulByte, "NUL byte in the text", line_);
      if (c == '\n' || c == '\r') {
        size_t from = pos_;
        SkipLineEnd();
        if (built) built->append(s_.substr(from, pos_ - from));
        size += pos_ - from;
      } else {
        if (built) built->push_back(c);
        ++size;
        ++pos_;
      }
      if (size > limits::kMaxFieldBytes) {
        return Fail(ReadStatus::FieldTooLong, "field longer than 1 MiB", startLine);
      }
    }
    // Text between the closing quote and the next delimiter.
    std::string_view tail;
    ReadResult r = ReadPlain(tail);
    if (!r) return r;
    if (tail.find_first_not_of(" \t") != std::string_view::npos) {
      if (!built) {
        built = &NewBuffer();
        built->assign(s_.substr(begin, size));
      }
      built->append(tail);
    }
    if (built) {
      field = *built;
    } else {
      field = s_.substr(begin, size);
    }
    if (field.size() > limits::kMaxFieldBytes) {
      return Fail(ReadStatus::FieldTooLong, "field longer than 1 MiB", startLine);
    }
    return {};
  }

  std::string_view s_;
  char delim_;
  StopBytes stops_;
  size_t pos_ = 0;
  long line_ = 1;
  TextFields record_;
  std::deque<std::string> buffers_;  // a deque keeps the fields that view them in place
  size_t used_ = 0;                  // buffers taken by the current record
};

}  // namespace

ReadResult SplitDelimitedText(std::string_view text, char delimiter,
                              const std::function<bool(TextFields&)>& onRecord) {
  return Parser(text, delimiter).Run(onRecord);
}

ReadResult ParseDelimitedText(std::string_view text, char delimiter,
                              const std::function<bool(TextRecord&)>& onRecord) {
  TextRecord record;
  return SplitDelimitedText(text, delimiter, [&](TextFields& fields) {
    record.line = fields.line;
    record.fields.assign(fields.fields.begin(), fields.fields.end());
    return onRecord(record);
  });
}

}  // namespace tavlen
