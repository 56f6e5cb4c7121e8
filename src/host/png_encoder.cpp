#include "host/png_encoder.h"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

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

bool Opaque(const QImage& image) {
  const int width = image.width(), height = image.height();
  for (int y = 0; y < height; ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QRgb all = 0xff000000;
    for (int x = 0; x < width; ++x) all &= pixels[x];
    if (qAlpha(all) != 255) return false;
  }
  return true;
}

// The image with straight (not premultiplied) alpha, as PNG keeps it, and
// whether it is opaque: a page drawn on white is, and then both are the same.
QImage Straight(const QImage& image, bool& opaque) {
  if (image.format() == QImage::Format_ARGB32_Premultiplied) {
    opaque = Opaque(image);
    if (opaque) return image;
  }
  QImage argb = image.format() == QImage::Format_ARGB32
                    ? image
                    : image.convertToFormat(QImage::Format_ARGB32);
  opaque = Opaque(argb);
  return argb;
}

// Row `y` of a straight ARGB32 image as PNG's RGBA bytes, or RGB bytes
// when `channels` is 3.
void PixelRow(const QImage& image, int y, int width, int channels, uint8_t* out) {
  const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
  for (int x = 0; x < width; ++x) {
    const QRgb p = pixels[x];
    out[0] = static_cast<uint8_t>(p >> 16);
    out[1] = static_cast<uint8_t>(p >> 8);
    out[2] = static_cast<uint8_t>(p);
    if (channels == 4) out[3] = static_cast<uint8_t>(p >> 24);
    out += channels;
  }
}

// Runs `z` on its input until it is taken in, growing `out` as needed.
bool Deflate(z_stream& z, int flush, std::string& out) {
  constexpr size_t kStep = 1 << 18;
  for (;;) {
    if (z.avail_out == 0) {
      const size_t used = out.size();
      out.resize(used + kStep);
      z.next_out = reinterpret_cast<Bytef*>(out.data() + used);
      z.avail_out = static_cast<uInt>(kStep);
    }
    const int status = deflate(&z, flush);
    if (status == Z_STREAM_END) return true;
    if (status != Z_OK && status != Z_BUF_ERROR) return false;
    if (z.avail_in == 0 && z.avail_out > 0 && flush != Z_FINISH) return true;
  }
}

// The image's rows, each after its filter byte, compressed as one zlib
// stream; "" when zlib fails. A row the same as the one above filters to
// zeros, found without converting its pixels: most rows of a page are.
std::string CompressedRows(const QImage& image, int channels) {
  const int width = image.width(), height = image.height();
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  z_stream z{};
  if (deflateInit(&z, kCompressionLevel) != Z_OK) return {};
  std::string out;
  std::vector<uint8_t> here(rowBytes), above(rowBytes, 0), row(rowBytes + 1), same(rowBytes + 1, 0);
  row[0] = same[0] = kFilterUp;
  const size_t pixelBytes = static_cast<size_t>(width) * sizeof(QRgb);
  bool ok = height > 0;
  for (int y = 0; y < height && ok; ++y) {
    const bool repeated =
        y > 0 && std::memcmp(image.constScanLine(y), image.constScanLine(y - 1), pixelBytes) == 0;
    if (!repeated) {
      PixelRow(image, y, width, channels, here.data());
      for (size_t i = 0; i < rowBytes; ++i) row[i + 1] = static_cast<uint8_t>(here[i] - above[i]);
      here.swap(above);
    }
    z.next_in = repeated ? same.data() : row.data();
    z.avail_in = static_cast<uInt>(row.size());
    ok = Deflate(z, y + 1 == height ? Z_FINISH : Z_NO_FLUSH, out);
  }
  out.resize(z.total_out);
  deflateEnd(&z);
  return ok ? out : std::string();
}

}  // namespace

std::string EncodePng(const QImage& image, const std::string& software) {
  if (image.isNull()) return {};
  // An opaque image, as every page drawn on white is, is written as RGB:
  // the same pixels in three quarters of the bytes.
  bool opaque = false;
  const QImage argb = Straight(image, opaque);
  const std::string rows = CompressedRows(argb, opaque ? 3 : 4);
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
