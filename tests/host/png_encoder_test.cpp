#include "host/png_encoder.h"

#include <gtest/gtest.h>

#include <QImage>

namespace tavlen::host {
namespace {

QImage Decoded(const std::string& png) {
  QImage image;
  image.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<int>(png.size()),
                     "PNG");
  return image;
}

struct PngCase {
  const char* name;
  int width;
  int height;
  QImage::Format format;
  bool opaque = false;       // every pixel fully covered, as a page drawn on white
  int rowsAlike = 1;         // rows come in bands of this many alike
  int translucentFrom = -1;  // when opaque: from this row on, as when not
};

void PrintTo(const PngCase& c, std::ostream* os) { *os << c.name; }

class PngEncoding : public testing::TestWithParam<PngCase> {};

// Every pixel reads back as it was drawn, half-transparent ones included,
// with the image's resolution and text.
TEST_P(PngEncoding, KeepsEveryPixelTheResolutionAndTheText) {
  const PngCase& c = GetParam();
  QImage image(c.width, c.height, c.format);
  for (int y = 0; y < c.height; ++y) {
    const int band = y / c.rowsAlike;
    for (int x = 0; x < c.width; ++x)
      image.setPixelColor(
          x, y,
          QColor::fromRgb((x * 37) % 256, (band * 91) % 256, (x * band) % 256,
                          (x + band) % 3 == 0 &&
                                  (!c.opaque || (c.translucentFrom >= 0 && y >= c.translucentFrom))
                              ? 128
                              : 255));
  }
  image.setDotsPerMeterX(5906);
  image.setDotsPerMeterY(5905);
  const QImage back = Decoded(EncodePng(image, "Tavlen page file"));
  ASSERT_FALSE(back.isNull());
  ASSERT_EQ(back.size(), image.size());
  const QImage drawn = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x)
      ASSERT_EQ(back.pixel(x, y), drawn.pixel(x, y)) << x << "," << y;
  EXPECT_EQ(back.dotsPerMeterX(), 5906);
  EXPECT_EQ(back.dotsPerMeterY(), 5905);
  EXPECT_EQ(back.text("Software"), "Tavlen page file");
}

INSTANTIATE_TEST_SUITE_P(
    Table, PngEncoding,
    testing::Values(
        // A page image, as the export draws it.
        PngCase{"Premultiplied", 300, 200, QImage::Format_ARGB32_Premultiplied},
        // Another format is converted first.
        PngCase{"Straight", 17, 5, QImage::Format_ARGB32},
        // One pixel: a single row with nothing above it.
        PngCase{"OnePixel", 1, 1, QImage::Format_ARGB32_Premultiplied},
        // Rows longer than one output step of the compressor.
        PngCase{"Wide", 70000, 2, QImage::Format_ARGB32_Premultiplied},
        // An opaque page, written without its alpha.
        PngCase{"Opaque", 300, 200, QImage::Format_ARGB32_Premultiplied, true},
        // Opaque in a format without alpha, and some rows the same as the
        // one above, which are found without converting them.
        PngCase{"RepeatedRows", 64, 40, QImage::Format_RGB32, true, 8},
        // Opaque but for the last row's pixels: the rows already written
        // without alpha are written again with it.
        PngCase{"TranslucentAtTheEnd", 64, 40, QImage::Format_ARGB32_Premultiplied, true, 1, 39}),
    [](const testing::TestParamInfo<PngCase>& info) { return std::string(info.param.name); });

TEST(PngEncoder, AnEmptyImageGivesNoBytes) { EXPECT_EQ(EncodePng(QImage(), "x"), ""); }

}  // namespace
}  // namespace tavlen::host
