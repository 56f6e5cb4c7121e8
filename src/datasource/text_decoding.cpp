#include "datasource/text_decoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tavlen {

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t Windows1252ToUnicode(unsigned char byte) {
  static constexpr char16_t kHigh[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
  };
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

size_t ValidUtf8Length(const unsigned char* p, size_t left) {
  unsigned char b = p[0];
  if (b < 0x80) return 1;
  size_t n;
  char32_t min;
  char32_t cp;
  if ((b & 0xE0) == 0xC0) {
    n = 2, min = 0x80, cp = b & 0x1F;
  } else if ((b & 0xF0) == 0xE0) {
    n = 3, min = 0x800, cp = b & 0x0F;
  } else if ((b & 0xF8) == 0xF0) {
    n = 4, min = 0x10000, cp = b & 0x07;
  } else {
    return 0;
  }
  if (left < n) return 0;
  for (size_t i = 1; i < n; ++i) {
    if ((p[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (p[i] & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

namespace {

void DecodeUtf16(std::string_view bytes, bool littleEndian, std::string& text) {
  auto unit = [&](size_t i) -> char16_t {
    unsigned char a = static_cast<unsigned char>(bytes[i]);
    unsigned char b = static_cast<unsigned char>(bytes[i + 1]);
    return littleEndian ? static_cast<char16_t>(a | (b << 8)) : static_cast<char16_t>((a << 8) | b);
  };
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t u = unit(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(text, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    // A lone surrogate cannot be written as UTF-8.
    AppendUtf8(text, (u >= 0xD800 && u <= 0xDFFF) ? char32_t{0xFFFD} : u);
  }
}

// Text saved as UTF-16 without a byte order mark: in its first 512 bytes,
// at least half the units hold a NUL (those of Latin letters), always on
// the same side of the pair and never on the other. UTF-8 and single-byte
// text hold no NUL at all, so this mistakes no text of theirs. 0 when it is
// not such a text, 1 for little-endian, 2 for big-endian.
int Utf16WithoutMark(std::string_view bytes) {
  const size_t sample = std::min<size_t>(bytes.size(), 512) & ~size_t{1};
  if (sample < 4) return 0;
  size_t evenNuls = 0, oddNuls = 0;
  for (size_t i = 0; i < sample; i += 2) {
    evenNuls += bytes[i] == '\0' ? 1 : 0;
    oddNuls += bytes[i + 1] == '\0' ? 1 : 0;
  }
  const size_t units = sample / 2;
  if (evenNuls == 0 && oddNuls * 2 >= units) return 1;
  if (oddNuls == 0 && evenNuls * 2 >= units) return 2;
  return 0;
}

// How many bytes from the start of `bytes` are valid UTF-8: all of them in
// most files, so runs of ASCII are skipped eight bytes at a time.
size_t ValidUtf8Prefix(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t i = 0;
  while (i < n) {
    if (n - i >= 8) {
      uint64_t word;
      std::memcpy(&word, p + i, 8);
      if ((word & 0x8080808080808080u) == 0) {
        i += 8;
        continue;
      }
    }
    const size_t len = ValidUtf8Length(p + i, n - i);
    if (len == 0) return i;
    i += len;
  }
  return n;
}

}  // namespace

ReadResult DecodeText(std::string_view bytes, std::string& storage, std::string_view& text) {
  storage.clear();
  text = {};
  auto starts = [&](std::string_view prefix) { return bytes.substr(0, prefix.size()) == prefix; };
  if (starts(std::string_view("\xFF\xFE\0\0", 4)) || starts(std::string_view("\0\0\xFE\xFF", 4))) {
    return ReadResult::Fail(ReadStatus::UnsupportedFormat,
                            "UTF-32 text is not read; save the file as UTF-8");
  }
  if (starts("\xFF\xFE") || starts("\xFE\xFF")) {
    storage.reserve(bytes.size());
    DecodeUtf16(bytes.substr(2), bytes[0] == '\xFF', storage);
    text = storage;
    return {};
  }
  if (int order = Utf16WithoutMark(bytes)) {
    storage.reserve(bytes.size());
    DecodeUtf16(bytes, order == 1, storage);
    text = storage;
    return {};
  }
  if (starts("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const size_t valid = ValidUtf8Prefix(bytes);
  if (valid == bytes.size()) {
    text = bytes;
    return {};
  }
  // Bytes that are not UTF-8 from `valid` on: those read as Windows-1252.
  storage.reserve(bytes.size() + bytes.size() / 8);
  storage.append(bytes.data(), valid);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  for (size_t i = valid; i < n;) {
    size_t len = ValidUtf8Length(p + i, n - i);
    if (len == 0) {
      AppendUtf8(storage, Windows1252ToUnicode(p[i]));
      ++i;
    } else {
      storage.append(reinterpret_cast<const char*>(p + i), len);
      i += len;
    }
  }
  text = storage;
  return {};
}

ReadResult DecodeText(std::string_view bytes, std::string& text) {
  std::string storage;
  std::string_view decoded;
  ReadResult result = DecodeText(bytes, storage, decoded);
  if (decoded.data() == storage.data()) {
    text = std::move(storage);
  } else {
    text.assign(decoded);
  }
  return result;
}

}  // namespace tavlen
