#include "host/png_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/repeated_rows.h"

namespace tavlen::host {

namespace {

constexpr uint8_t kFilterUp = 2;
// Fast compression: page images are mostly white, which every level
// compresses about as well.
constexpr int kCompressionLevel = 1;

void PutUint32(std::string& out, uint32_t v) {
  const std::array<char, 4> bytes{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                                  static_cast<char>(v >> 8), static_cast<char>(v)};
  out.append(bytes.data(), bytes.size());
}

// A chunk: its length, type, data and the CRC of type and data.
void PutChunk(std::string& out, const char* type, const std::string& data) {
  PutUint32(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.append(type, 4);
  out += data;
  const auto* crcStart = reinterpret_cast<const Bytef*>(out.data() + typeAt);
  PutUint32(out, static_cast<uint32_t>(
                     crc32(crc32(0, nullptr, 0), crcStart, static_cast<uInt>(4 + data.size()))));
}

std::string Uint32Text(uint32_t v) {
  std::string s;
  PutUint32(s, v);
  return s;
}

// Row `y` of a straight ARGB32 image as PNG's RGBA bytes, or RGB bytes
// when `channels` is 3; whether every pixel of the row is opaque.
bool PixelRow(const QImage& image, int y, int width, int channels, uint8_t* out) {
  const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  QRgb all = 0xff000000;
  for (int x = 0; x < width; ++x) {
    const QRgb p = pixels[x];
    all &= p;
    out[0] = static_cast<uint8_t>(p >> 16);
    out[1] = static_cast<uint8_t>(p >> 8);
    out[2] = static_cast<uint8_t>(p);
    if (channels == 4) out[3] = static_cast<uint8_t>(p >> 24);
    out += channels;
  }
  return qAlpha(all) == 255;
}

// `out` = `row` - `above`, byte by byte (wrapping), eight bytes at a time:
// each byte's difference is taken with its top bit set aside, so that no
// borrow crosses into the next byte, and the top bit is put back after.
void UpFilter(const uint8_t* row, const uint8_t* above, size_t bytes, uint8_t* out) {
  constexpr uint64_t kTops = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, row + i, 8);
    std::memcpy(&b, above + i, 8);
    const uint64_t difference = ((a | kTops) - (b & ~kTops)) ^ ((a ^ ~b) & kTops);
    std::memcpy(out + i, &difference, 8);
  }
  for (; i < bytes; ++i) out[i] = static_cast<uint8_t>(row[i] - above[i]);
}

// Runs `z` on its input, with `flush`, appending what it gives to `out`.
bool Deflate(z_stream& z, int flush, std::string& out) {
  std::array<Bytef, 1 << 16> buffer;
  for (;;) {
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    const int status = deflate(&z, flush);
    if (status != Z_OK && status != Z_BUF_ERROR) return false;
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
    if (z.avail_in == 0 && z.avail_out > 0) return true;
  }
}

// Rows the same as the one above, this many or more in a row, are written
// as back-references of their own instead of through the compressor.
constexpr size_t kShortestRepeatedRun = 4;

// The image's rows, each after its filter byte, as one zlib stream; "" when
// zlib fails, and "" with `translucent` set when a pixel is not opaque in
// rows written as RGB (`channels` 3). A row the same as the one above
// filters to zeros, found without converting its pixels; runs of them are
// written straight, and the other rows compressed by zlib in between, each
// stretch ended with a full flush so that nothing after it refers back past
// the rows written straight.
std::string CompressedRows(const QImage& image, int channels, bool& translucent) {
  const int width = image.width(), height = image.height();
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  z_stream z{};
  if (deflateInit2(&z, kCompressionLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  std::string out("\x78\x01", 2);  // deflate with a 32 KiB window, fast compression
  uint32_t adler = 1;
  std::vector<uint8_t> here(rowBytes), above(rowBytes, 0), row(rowBytes + 1), same(rowBytes + 1, 0);
  row[0] = same[0] = kFilterUp;
  const size_t pixelBytes = static_cast<size_t>(width) * sizeof(QRgb);
  auto repeats = [&](int y) {
    return y > 0 &&
           std::memcmp(image.constScanLine(y), image.constScanLine(y - 1), pixelBytes) == 0;
  };
  bool ok = height > 0, compressing = false;
  for (int y = 0; y < height && ok;) {
    int run = 0;
    while (y + run < height && repeats(y + run)) ++run;
    if (static_cast<size_t>(run) >= kShortestRepeatedRun) {
      if (compressing) ok = Deflate(z, Z_FULL_FLUSH, out);
      compressing = false;
      PutRepeatedRows(out, kFilterUp, rowBytes, static_cast<size_t>(run));
      adler = AdlerOfRepeatedRows(adler, kFilterUp, rowBytes, static_cast<size_t>(run));
      y += run;
      continue;
    }
    for (const int end = y + std::max(run, 1); y < end && ok; ++y) {
      const bool repeated = run > 0;
      if (!repeated) {
        // A row the same as the one above has its alpha too.
        if (!PixelRow(image, y, width, channels, here.data()) && channels == 3) {
          translucent = true;
          ok = false;
          break;
        }
        UpFilter(here.data(), above.data(), rowBytes, row.data() + 1);
        here.swap(above);
      }
      const std::vector<uint8_t>& filtered = repeated ? same : row;
      adler = repeated ? AdlerOfRepeatedRows(adler, kFilterUp, rowBytes, 1)
                       : static_cast<uint32_t>(
                             adler32(adler, filtered.data(), static_cast<uInt>(filtered.size())));
      z.next_in = const_cast<Bytef*>(filtered.data());
      z.avail_in = static_cast<uInt>(filtered.size());
      ok = Deflate(z, Z_NO_FLUSH, out);
      compressing = true;
    }
  }
  if (ok && compressing) ok = Deflate(z, Z_FULL_FLUSH, out);
  deflateEnd(&z);  // never finished: the stream ends with a block of its own
  if (!ok) return {};
  out.append("\x03\x00", 2);  // an empty last block
  PutUint32(out, adler);
  return out;
}

}  // namespace

std::string EncodePng(const QImage& image, const std::string& software) {
  if (image.isNull()) return {};
  // An opaque image, as every page drawn on white is, is written as RGB:
  // the same pixels in three quarters of the bytes. Premultiplied and
  // straight alpha agree on opaque pixels, so the image is first taken as
  // it is; the rows are begun again with alpha at the first pixel that is
  // not opaque, after converting to straight alpha.
  QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied
                    ? image
                    : image.convertToFormat(QImage::Format_ARGB32);
  bool translucent = false;
  std::string rows = CompressedRows(argb, 3, translucent);
  const bool opaque = !translucent;
  if (translucent) {
    if (argb.format() != QImage::Format_ARGB32) argb = argb.convertToFormat(QImage::Format_ARGB32);
    rows = CompressedRows(argb, 4, translucent);
  }
  if (rows.empty()) return {};

  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header = Uint32Text(static_cast<uint32_t>(argb.width())) +
                       Uint32Text(static_cast<uint32_t>(argb.height()));
  // 8 bits, RGB or RGBA, deflate, adaptive filters, no interlace.
  header += std::string(opaque ? "\x08\x02\x00\x00\x00" : "\x08\x06\x00\x00\x00", 5);
  PutChunk(png, "IHDR", header);
  if (argb.dotsPerMeterX() > 0 && argb.dotsPerMeterY() > 0)
    PutChunk(png, "pHYs",
             Uint32Text(static_cast<uint32_t>(argb.dotsPerMeterX())) +
                 Uint32Text(static_cast<uint32_t>(argb.dotsPerMeterY())) + '\x01');  // per metre
  PutChunk(png, "tEXt", "Software" + std::string(1, '\0') + software);
  PutChunk(png, "IDAT", rows);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace tavlen::host
