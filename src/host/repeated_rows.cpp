#include "host/repeated_rows.h"

#include <array>

namespace tavlen::host {

namespace {

// Writes bits from the least significant end, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void Put(uint32_t value, int count) {
    bits_ |= static_cast<uint64_t>(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_ += static_cast<char>(bits_ & 0xff);
      bits_ >>= 8;
      filled_ -= 8;
    }
  }
  // A Huffman code goes most significant bit first.
  void PutCode(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Put(reversed, length);
  }
  void ToByte() {
    if (filled_ > 0) Put(0, 8 - filled_);
  }

 private:
  std::string& out_;
  uint64_t bits_ = 0;
  int filled_ = 0;
};

// The fixed Huffman codes of deflate's literal and length alphabet.
void PutSymbol(BitWriter& w, int symbol) {
  if (symbol < 144)
    w.PutCode(0x30 + symbol, 8);
  else if (symbol < 256)
    w.PutCode(0x190 + symbol - 144, 9);
  else if (symbol < 280)
    w.PutCode(symbol - 256, 7);
  else
    w.PutCode(0xc0 + symbol - 280, 8);
}

constexpr size_t kLongestMatch = 258;

// A copy of the `length` (3 to 258) bytes that end one byte back.
void PutCopyOfLastByte(BitWriter& w, size_t length) {
  static constexpr std::array<uint16_t, 29> kBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                  15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                  67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr std::array<uint8_t, 29> kExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  size_t code = kBase.size() - 1;
  if (length < kLongestMatch)
    for (code = kBase.size() - 2; kBase[code] > length; --code) {
    }
  PutSymbol(w, static_cast<int>(257 + code));
  if (kExtra[code] > 0) w.Put(static_cast<uint32_t>(length - kBase[code]), kExtra[code]);
  w.PutCode(0, 5);  // distance 1
}

}  // namespace

void PutRepeatedRows(std::string& out, uint8_t filter, size_t zeros, size_t rows) {
  BitWriter w(out);
  w.Put(0, 1);  // not the last block
  w.Put(1, 2);  // fixed Huffman codes
  for (size_t r = 0; r < rows; ++r) {
    PutSymbol(w, filter);
    if (zeros == 0) continue;
    PutSymbol(w, 0);
    size_t left = zeros - 1;
    for (; left >= kLongestMatch; left -= kLongestMatch) PutCopyOfLastByte(w, kLongestMatch);
    if (left >= 3)
      PutCopyOfLastByte(w, left);
    else
      for (; left > 0; --left) PutSymbol(w, 0);
  }
  PutSymbol(w, 256);  // end of block
  w.Put(0, 3);        // an empty stored block, not the last
  w.ToByte();
  out.append("\x00\x00\xff\xff", 4);
}

uint32_t AdlerOfRepeatedRows(uint32_t adler, uint8_t filter, size_t zeros, size_t rows) {
  constexpr uint64_t kBase = 65521;
  uint64_t a = adler & 0xffff, b = adler >> 16;
  const uint64_t z = zeros % kBase;
  for (size_t r = 0; r < rows; ++r) {
    a = (a + filter) % kBase;
    b = (b + a + z * a) % kBase;  // a zero adds the running sum once more
  }
  return static_cast<uint32_t>(b << 16 | a);
}

}  // namespace tavlen::host
