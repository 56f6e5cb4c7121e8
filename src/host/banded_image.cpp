#include "host/banded_image.h"

#include <QPainter>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "host/sheet_renderer.h"

namespace tavlen::host {

namespace {

// Room around an item's bounds for its pen and the smoothing of its edges,
// in pixels: a mitred corner reaches out two pen widths at most (the pen's
// miter limit).
double PenRoom(const SheetPicture& picture) {
  double widest = kConnectorWidth * picture.scale;
  for (const GraphicBatch& g : picture.graphics)
    widest = std::max(widest, g.element->strokeWidth * picture.scale);
  return 2 + 2 * widest;
}

bool StraightAlongTheAxes(const QPolygonF& route) {
  for (qsizetype i = 1; i < route.size(); ++i)
    if (route[i].x() != route[i - 1].x() && route[i].y() != route[i - 1].y()) return false;
  return true;
}

// The longest reach across the band edges (along x when the bands are
// columns) of the items no edge may cut: every graphic and label, and any
// connector with a slanting part.
double LongestUncut(const SheetPicture& picture, bool columns) {
  auto extent = [columns](const QRectF& r) { return columns ? r.width() : r.height(); };
  double longest = 0;
  for (const GraphicBatch& g : picture.graphics)
    longest = std::max(longest, extent(g.path.boundingRect()));
  for (const PlacedLine& line : picture.lines)
    longest = std::max(longest, extent(line.bounds) + 2 * line.bounds.height());
  for (const QPolygonF& route : picture.connectors)
    if (!StraightAlongTheAxes(route)) longest = std::max(longest, extent(route.boundingRect()));
  return longest;
}

// Every line's font as one of the picture's few distinct fonts.
struct FontTable {
  std::vector<QFont> fonts;
  std::vector<size_t> fontOf;  // by line
};

FontTable FontsOf(const SheetPicture& picture) {
  FontTable table;
  table.fontOf.reserve(picture.lines.size());
  for (const PlacedLine& line : picture.lines) {
    // Lines come grouped by font: the last one found is tried first.
    size_t i = table.fonts.size();
    if (i == 0 || !(table.fonts[i - 1] == line.font))
      i = static_cast<size_t>(std::find(table.fonts.begin(), table.fonts.end(), line.font) -
                              table.fonts.begin());
    else
      --i;
    if (i == table.fonts.size()) table.fonts.push_back(line.font);
    table.fontOf.push_back(i);
  }
  return table;
}

// Fonts made anew the way labels make theirs, sharing nothing with `fonts`;
// empty when one of them comes out different, as a font made another way
// would.
std::vector<QFont> FreshCopies(const std::vector<QFont>& fonts) {
  std::vector<QFont> copies;
  for (const QFont& font : fonts) {
    QFont copy(font.family());
    copy.setPointSizeF(font.pointSizeF());
    copy.setBold(font.bold());
    if (!(copy == font) || copy.resolveMask() != font.resolveMask()) return {};
    copies.push_back(copy);
  }
  return copies;
}

struct Band {
  int from, to;  // the band's own pixels, along the cut
};

}  // namespace

void PaintPictureInBands(QImage& image, const SheetPicture& picture, unsigned threads) {
  auto paintWhole = [&] {
    QPainter painter(&image);
    PaintPicture(painter, picture);
  };
  if (threads < 2) return paintWhole();
  const bool columns = image.width() > image.height();
  const int length = columns ? image.width() : image.height();
  const double penRoom = PenRoom(picture);
  // A band's own image reaches this far past each of its edges, so that
  // everything drawn in the band is whole in that image.
  const int room = static_cast<int>(std::ceil(LongestUncut(picture, columns) + 2 * penRoom)) + 2;
  // A few bands a thread even out the threads' shares.
  constexpr int kBandsPerThread = 4;
  constexpr int kShortestBand = 16;
  const int bands = std::min(static_cast<int>(threads) * kBandsPerThread,
                             length / std::max(kShortestBand, 2 * room));
  if (bands < 2 || image.depth() != 32) return paintWhole();
  const FontTable table = FontsOf(picture);
  std::vector<std::vector<QFont>> fonts(threads);
  bool fresh = true;
  for (std::vector<QFont>& own : fonts) {
    own = FreshCopies(table.fonts);
    fresh = fresh && own.size() == table.fonts.size();
  }
  if (!fresh) return paintWhole();

  // Every pixel lies in one band only, so the threads write apart.
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  const int bytesPerPixel = image.depth() / 8;
  // Written through this pointer alone: scanLine() would count a detach on
  // the image's shared data from every thread.
  uchar* const pixels = image.bits();
  const size_t lineBytes = static_cast<size_t>(image.bytesPerLine());
  auto work = [&](const std::vector<QFont>& ownFonts) {
    for (int b; !failed && (b = next++) < bands;) {
      const Band band{static_cast<int>(static_cast<long long>(length) * b / bands),
                      static_cast<int>(static_cast<long long>(length) * (b + 1) / bands)};
      const int start = std::max(0, band.from - room), end = std::min(length, band.to + room);
      QImage part(columns ? end - start : image.width(), columns ? image.height() : end - start,
                  image.format());
      if (part.isNull()) {
        failed = true;
        return;
      }
      part.setDotsPerMeterX(image.dotsPerMeterX());
      part.setDotsPerMeterY(image.dotsPerMeterY());
      part.fill(Qt::white);
      {
        QPainter painter(&part);
        // A whole number of pixels: every coordinate moves exactly.
        painter.translate(columns ? -start : 0, columns ? 0 : -start);
        const QRectF own = columns ? QRectF(band.from, 0, band.to - band.from, image.height())
                                   : QRectF(0, band.from, image.width(), band.to - band.from);
        const PicturePart what{own.adjusted(-penRoom, -penRoom, penRoom, penRoom), &ownFonts,
                               &table.fontOf};
        PaintPicturePart(painter, picture, what);
      }
      const int skip = band.from - start;
      if (columns) {
        const size_t bytes = static_cast<size_t>(band.to - band.from) * bytesPerPixel;
        for (int y = 0; y < image.height(); ++y)
          std::memcpy(pixels + y * lineBytes + static_cast<size_t>(band.from) * bytesPerPixel,
                      part.constScanLine(y) + static_cast<size_t>(skip) * bytesPerPixel, bytes);
      } else {
        for (int y = band.from; y < band.to; ++y)
          std::memcpy(pixels + y * lineBytes, part.constScanLine(y - start), lineBytes);
      }
    }
  };
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work, std::cref(fonts[t]));
  work(fonts[0]);
  for (std::thread& helper : helpers) helper.join();
  if (failed) {
    image.fill(Qt::white);
    paintWhole();
  }
}

}  // namespace tavlen::host
