/*
 * Parses a compiled Qt string table held in memory into a map from message id to UTF-8 text. The
 * outer loop walks tagged, length-prefixed blocks after the signature, and a messages block is
 * handed to a second loop that collects tagged items until an end tag closes each message. Both
 * loops read through a bounds-checked cursor, and a failed read abandons the whole table, so
 * callers never get a partial one.
 */
#include "localization/qm_table.h"

#include <QString>
#include <cstdint>
#include <cstring>

namespace tavlen {

namespace {

// The signature every table starts with.
constexpr unsigned char kMagic[16] = {0x3c, 0xb8, 0x64, 0x18, 0xca, 0xef, 0x9c, 0x95,
                                      0xcd, 0x21, 0x1c, 0xbf, 0x60, 0xa1, 0xbd, 0xdd};
constexpr unsigned char kMessagesBlock = 0x69;

// Tags of the items of one message.
enum : unsigned char {
  kEnd = 1,
  kSourceText16 = 2,
  kTranslation = 3,
  kContext16 = 4,
  kObsolete1 = 5,
  kSourceText = 6,
  kContext = 7,
  kComment = 8,
};
// Stands in the length field of a translation that is absent; no text bytes follow it.
constexpr uint32_t kNullTranslation = 0xffffffff;

// Reads big-endian items and refuses to step past the end.
class Reader {
 public:
  Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return pos_ == size_; }
  bool Byte(unsigned char& value) {
    // Since pos_ never exceeds size_, the subtraction cannot wrap, whereas comparing pos_ + count
    // with size_ could overflow for a huge count. A refused read leaves the position where it was.
    if (size_ - pos_ < 1) return false;
    value = data_[pos_++];
    return true;
  }
  bool Word(uint32_t& value) {
    if (size_ - pos_ < 4) return false;
    // Each byte is widened before shifting, because a plain unsigned char would promote to int and
    // a top byte of 0x80 or more would reach the sign bit.
    value = uint32_t{data_[pos_]} << 24 | uint32_t{data_[pos_ + 1]} << 16 |
            uint32_t{data_[pos_ + 2]} << 8 | uint32_t{data_[pos_ + 3]};
    pos_ += 4;
    return true;
  }
  bool Bytes(size_t count, const unsigned char*& start) {
    if (size_ - pos_ < count) return false;
    start = data_ + pos_;
    pos_ += count;
    return true;
  }

 private:
  const unsigned char* data_;
  size_t size_;
  size_t pos_ = 0;
};

bool ReadUtf16(Reader& in, uint32_t length, std::string& text) {
  const unsigned char* bytes = nullptr;
  // The length counts bytes, two to a unit, so an odd one is refused. Zero is valid and yields an
  // empty text.
  if (length % 2 != 0 || !in.Bytes(length, bytes)) return false;
  std::u16string units(length / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>(bytes[2 * i] << 8 | bytes[2 * i + 1]);
  }
  text = QString::fromUtf16(units.data(), static_cast<qsizetype>(units.size())).toStdString();
  return true;
}

// Takes the reader by value, so it advances its own copy and ends exactly at the end of the block.
bool ReadMessages(Reader in, TextTable& texts) {
  std::string source, translation;
  bool hasTranslation = false;
  while (!in.AtEnd()) {
    unsigned char tag = 0;
    uint32_t length = 0;
    const unsigned char* bytes = nullptr;
    if (!in.Byte(tag)) return false;
    switch (tag) {
      case kEnd:
        // A message keeps its first translation; plural forms are not used.
        if (hasTranslation) texts.emplace(source, translation);
        // Reset after every message, so that one without a translation cannot inherit the text or
        // id of its predecessor.
        source.clear();
        translation.clear();
        hasTranslation = false;
        break;
      case kTranslation:
        if (!in.Word(length)) return false;
        if (length == kNullTranslation) break;
        // Later translations of the same message are stepped over, not decoded, to keep the cursor
        // on the next tag.
        if (hasTranslation) {
          if (!in.Bytes(length, bytes)) return false;
          break;
        }
        if (!ReadUtf16(in, length, translation)) return false;
        hasTranslation = true;
        break;
      case kSourceText:
        if (!in.Word(length) || !in.Bytes(length, bytes)) return false;
        source.assign(reinterpret_cast<const char*>(bytes), length);
        break;
      case kSourceText16:
      case kContext16:
      case kContext:
      case kComment:
        if (!in.Word(length) || !in.Bytes(length, bytes)) return false;
        break;
      case kObsolete1:
        // This item carries no length field, just four fixed bytes.
        if (!in.Bytes(4, bytes)) return false;
        break;
      default:
        // The size of an unknown item cannot be known, so there is no way to skip it and go on.
        return false;
    }
  }
  // The last message must be closed.
  return !hasTranslation && source.empty();
}

}  // namespace

std::optional<TextTable> ReadQmTable(const unsigned char* data, size_t size) {
  // The size is tested first, so that memcmp never reads beyond short data.
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) return std::nullopt;
  Reader blocks(data + sizeof kMagic, size - sizeof kMagic);
  std::optional<TextTable> texts;
  while (!blocks.AtEnd()) {
    unsigned char tag = 0;
    uint32_t length = 0;
    const unsigned char* block = nullptr;
    if (!blocks.Byte(tag) || !blocks.Word(length) || !blocks.Bytes(length, block)) {
      return std::nullopt;
    }
    if (tag == kMessagesBlock) {
      // Starts an empty map, so if several messages blocks occur the last one wins. Without any
      // such block the result stays empty, which callers see as a refused table; a block with no
      // messages gives a valid empty map.
      texts.emplace();
      if (!ReadMessages(Reader(block, length), *texts)) return std::nullopt;
    }
  }
  return texts;
}

}  // namespace tavlen
