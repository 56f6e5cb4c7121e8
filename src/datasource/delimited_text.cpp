#include "datasource/delimited_text.h"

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

class Parser {
 public:
  Parser(std::string_view text, char delimiter) : s_(text), delim_(delimiter) {}

  ReadResult Run(const std::function<bool(TextRecord&)>& onRecord) {
    while (pos_ < s_.size()) {
      record_.line = line_;
      record_.fields.clear();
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

  // Reads fields up to and including the record's line end (or the end of
  // the text).
  ReadResult ReadRecord() {
    while (true) {
      std::string field;
      ReadResult r = pos_ < s_.size() && s_[pos_] == '"' ? ReadQuoted(field) : ReadPlain(field);
      if (!r) return r;
      record_.fields.push_back(std::move(field));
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

  ReadResult ReadPlain(std::string& field) {
    size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != delim_ && !AtLineEnd()) {
      if (s_[pos_] == '\0') return Fail(ReadStatus::NulByte, "NUL byte in the text", line_);
      ++pos_;
    }
    if (pos_ - start > limits::kMaxFieldBytes) {
      return Fail(ReadStatus::FieldTooLong, "field longer than 1 MiB", line_);
    }
    field.assign(s_.substr(start, pos_ - start));
    return {};
  }

  ReadResult ReadQuoted(std::string& field) {
    const long startLine = line_;
    ++pos_;  // the opening quote
    while (true) {
      if (pos_ >= s_.size()) {
        return Fail(ReadStatus::UnbalancedQuote, "a quoted field is not closed", startLine);
      }
      char c = s_[pos_];
      if (c == '"') {
        if (pos_ + 1 < s_.size() && s_[pos_ + 1] == '"') {
          field += '"';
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
        field.append(s_.substr(from, pos_ - from));
      } else {
        field += c;
        ++pos_;
      }
      if (field.size() > limits::kMaxFieldBytes) {
        return Fail(ReadStatus::FieldTooLong, "field longer than 1 MiB", startLine);
      }
    }
    // Text between the closing quote and the next delimiter.
    std::string tail;
    ReadResult r = ReadPlain(tail);
    if (!r) return r;
    if (tail.find_first_not_of(" \t") != std::string::npos) field += tail;
    if (field.size() > limits::kMaxFieldBytes) {
      return Fail(ReadStatus::FieldTooLong, "field longer than 1 MiB", startLine);
    }
    return {};
  }

  std::string_view s_;
  char delim_;
  size_t pos_ = 0;
  long line_ = 1;
  TextRecord record_;
};

}  // namespace

ReadResult ParseDelimitedText(std::string_view text, char delimiter,
                              const std::function<bool(TextRecord&)>& onRecord) {
  return Parser(text, delimiter).Run(onRecord);
}

}  // namespace tavlen
