/*
 * Converts identifiers between their 16-byte form and text. Formatting prints upper-case digits in
 * braces, and parsing accepts that text back, so a formatted identifier parses to an equal one.
 */
#include "hostif/component.h"

#include <cstdio>

namespace tavlen {

std::string FormatGuid(const Guid& g) {
  // 38 characters of text plus the terminating NUL.
  char text[39];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(g.data1), g.data2, g.data3, g.data4[0], g.data4[1],
                g.data4[2], g.data4[3], g.data4[4], g.data4[5], g.data4[6], g.data4[7]);
  return text;
}

std::optional<Guid> ParseGuid(std::string_view text) {
  // Braces come off only as a pair; a lone one leaves 37 characters, which the length check
  // rejects.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  // 32 hexadecimal digits in groups of 8-4-4-4-12.
  uint8_t bytes[16];
  size_t digit = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return std::nullopt;
      continue;
    }
    int value;
    if (c >= '0' && c <= '9') {
      value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
      value = c - 'A' + 10;
    } else {
      return std::nullopt;
    }
    // The first digit of a pair assigns the whole byte, so the uninitialised array is never read:
    // "C4" stores 0xC0, then ORs in 4.
    if (digit % 2 == 0) {
      bytes[digit / 2] = static_cast<uint8_t>(value << 4);
    } else {
      bytes[digit / 2] = static_cast<uint8_t>(bytes[digit / 2] | value);
    }
    ++digit;
  }
  Guid g;
  g.data1 = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
            bytes[3];
  g.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  g.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  for (size_t i = 0; i < 8; ++i) g.data4[i] = bytes[8 + i];
  return g;
}

}  // namespace tavlen
