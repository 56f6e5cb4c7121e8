#include "datasource/xls_long_text.h"

#include <cstdint>
#include <vector>

namespace tavlen {

namespace {

constexpr unsigned kBof = 0x0809, kContinue = 0x003C, kBoundSheet = 0x0085, kSst = 0x00FC,
                   kLabelSst = 0x00FD;

unsigned U8(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }
unsigned U16(std::string_view b, size_t at) { return U8(b, at) | (U8(b, at + 1) << 8); }
uint32_t U32(std::string_view b, size_t at) {
  return U16(b, at) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}

// The string table: the SST record's body and those of its CONTINUE
// records, read across their bounds as the format says (a text's
// characters go on after a new option byte).
class TableReader {
 public:
  explicit TableReader(std::vector<std::string_view> parts) : parts_(std::move(parts)) {}

  bool Byte(unsigned& value) {
    if (!Ready()) return false;
    value = U8(parts_[part_], at_++);
    return true;
  }
  bool Number(unsigned bytes, uint32_t& value) {
    value = 0;
    for (unsigned i = 0; i < bytes; ++i) {
      unsigned b = 0;
      if (!Byte(b)) return false;
      value |= static_cast<uint32_t>(b) << (8 * i);
    }
    return true;
  }
  bool Skip(size_t bytes) {
    while (bytes > 0) {
      if (!Ready()) return false;
      const size_t n = std::min(bytes, parts_[part_].size() - at_);
      at_ += n, bytes -= n;
    }
    return true;
  }
  // `count` characters, one or two bytes each as the option byte says;
  // adds the bytes they take as UTF-8 to `utf8`.
  bool SkipChars(size_t count, bool wide, size_t& utf8) {
    while (count > 0) {
      if (at_ == parts_[part_].size()) {  // a new record: a new option byte
        unsigned option = 0;
        if (!NextPart() || !Byte(option)) return false;
        wide = option & 0x01;
      }
      const std::string_view part = parts_[part_];
      const size_t width = wide ? 2 : 1;
      const size_t n = std::min(count, (part.size() - at_) / width);
      if (n == 0) return false;
      for (size_t i = 0; i < n; ++i, at_ += width) {
        const unsigned unit = wide ? U16(part, at_) : U8(part, at_);
        // Half of a surrogate pair: two of them take four bytes.
        utf8 += unit < 0x80 ? 1 : unit < 0x800 ? 2 : (unit >= 0xD800 && unit < 0xE000) ? 2 : 3;
      }
      count -= n;
    }
    return true;
  }

 private:
  bool Ready() {
    while (part_ < parts_.size() && at_ == parts_[part_].size())
      if (!NextPart()) return false;
    return part_ < parts_.size();
  }
  bool NextPart() {
    if (part_ + 1 >= parts_.size()) return false;
    ++part_, at_ = 0;
    return true;
  }

  std::vector<std::string_view> parts_;
  size_t part_ = 0, at_ = 0;
};

// The index and length (in characters) of the first text of the table that
// takes more than `limit` bytes as UTF-8.
std::optional<std::pair<uint32_t, size_t>> FirstLongText(TableReader table, size_t limit) {
  uint32_t total = 0, unique = 0;
  if (!table.Number(4, total) || !table.Number(4, unique)) return std::nullopt;
  for (uint32_t i = 0; i < unique; ++i) {
    uint32_t count = 0, runs = 0, extra = 0;
    unsigned option = 0;
    if (!table.Number(2, count) || !table.Byte(option)) return std::nullopt;
    if ((option & 0x08) && !table.Number(2, runs)) return std::nullopt;
    if ((option & 0x04) && !table.Number(4, extra)) return std::nullopt;
    size_t utf8 = 0;
    if (!table.SkipChars(count, option & 0x01, utf8)) return std::nullopt;
    if (utf8 > limit) return std::make_pair(i, static_cast<size_t>(count));
    if (!table.Skip(size_t{4} * runs + extra)) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<LongXlsText> FindLongXlsText(std::string_view stream, size_t limit) {
  std::vector<std::string> sheets;
  std::optional<std::pair<uint32_t, size_t>> text;
  int substreams = 0;  // the globals, then one per sheet
  for (size_t at = 0; stream.size() - at >= 4;) {
    const unsigned type = U16(stream, at);
    const size_t length = U16(stream, at + 2);
    if (stream.size() - at - 4 < length) return std::nullopt;
    const std::string_view body = stream.substr(at + 4, length);
    size_t next = at + 4 + length;
    if (type == kBof) {
      if (++substreams == 1 && (length < 4 || U16(body, 0) != 0x0600)) return std::nullopt;
    } else if (type == kBoundSheet && substreams == 1 && length >= 8) {
      // The name's characters, one byte each or the low bytes of two.
      const size_t count = U8(body, 6), width = (U8(body, 7) & 0x01) ? 2 : 1;
      std::string name;
      for (size_t i = 0; i < count && 8 + i * width < length; ++i)
        name += static_cast<char>(U8(body, 8 + i * width));
      sheets.push_back(std::move(name));
    } else if (type == kSst && substreams == 1) {
      std::vector<std::string_view> parts{body};
      while (stream.size() - next >= 4 && U16(stream, next) == kContinue) {
        const size_t more = U16(stream, next + 2);
        if (stream.size() - next - 4 < more) return std::nullopt;
        parts.push_back(stream.substr(next + 4, more));
        next += 4 + more;
      }
      text = FirstLongText(TableReader(std::move(parts)), limit);
      if (!text) return std::nullopt;
    } else if (type == kLabelSst && text && length >= 10 && U32(body, 6) == text->first) {
      const size_t sheet = static_cast<size_t>(substreams - 2);
      return LongXlsText{sheet < sheets.size() ? sheets[sheet] : std::string(),
                         static_cast<long>(U16(body, 0)) + 1, static_cast<long>(U16(body, 2)) + 1,
                         text->second};
    }
    at = next;
  }
  return std::nullopt;
}

}  // namespace tavlen
