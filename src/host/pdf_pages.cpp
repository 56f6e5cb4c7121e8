#include "host/pdf_pages.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <exception>
#include <thread>

#include "host/page_maker.h"
#include "host/pdf_join.h"
#include "host/sheet_export.h"
#include "host/sheet_renderer.h"

namespace tavlen::host {

namespace {

using Sheets = std::vector<std::shared_ptr<EmbeddedSheet>>;

// Fewer pages than this a run, or symbols and connectors a layer, are not
// worth a writer of their own: each part embeds its own font subsets. A
// writer per core, up to kPdfThreads: the parts are drawn at once, so the
// longest part is the export's wall time.
constexpr size_t kPagesPerRun = 16;
constexpr size_t kItemsPerLayer = 1000;
constexpr unsigned kPdfThreads = 16;

QPageSize PageSizeOf(const QRectF& area) {
  return QPageSize(QSizeF(area.width() * 1000, area.height() * 1000), QPageSize::Millimeter,
                   QString(), QPageSize::ExactMatch);
}

// A writer of the document's PDF, its first page the size of `area`. Every
// part carries the document's title, the first sheet's name.
void SetUp(QPdfWriter& pdf, const Sheets& sheets, const QRectF& area) {
  pdf.setResolution(static_cast<int>(kPdfDpi));
  pdf.setCreator(QStringLiteral("Tavlen"));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  pdf.setPageSize(PageSizeOf(area));
  pdf.setTitle(QString::fromStdString(sheets[0]->Name()));
}

// Draws sheets `begin` to `end` - 1 as the pages of the PDF written to
// `file`.
std::string DrawRun(const Sheets& sheets, const std::vector<QRectF>& areas, size_t begin,
                    size_t end, QIODevice* file, LabelMeasures& measures) {
  QPdfWriter pdf(file);
  if (begin < end) SetUp(pdf, sheets, areas[begin]);
  QPainter painter;
  if (!painter.begin(&pdf)) return "the PDF could not be started";
  for (size_t i = begin; i < end; ++i) {
    if (i > begin) {
      pdf.setPageSize(PageSizeOf(areas[i]));
      pdf.newPage();
    }
    RenderSheet(painter, *sheets[i], areas[i], kPdfDpi, &measures);
  }
  painter.end();
  return {};
}

// The first sheet of each run and, last, the end of the sheets: runs of
// about equal work, which grows with a sheet's symbols and connectors.
std::vector<size_t> RunStarts(const Sheets& sheets, size_t runs) {
  std::vector<double> work(sheets.size() + 1, 0);
  for (size_t i = 0; i < sheets.size(); ++i)
    work[i + 1] = work[i] + 1 +
                  static_cast<double>(sheets[i]->Symbols().size() + sheets[i]->Connectors().size());
  std::vector<size_t> starts{0};
  for (size_t r = 1; r < runs; ++r) {
    const double share = work.back() * static_cast<double>(r) / static_cast<double>(runs);
    const size_t at =
        static_cast<size_t>(std::lower_bound(work.begin(), work.end(), share) - work.begin());
    starts.push_back(std::clamp(at, starts.back() + 1, sheets.size() - (runs - r)));
  }
  starts.push_back(sheets.size());
  return starts;
}

// Draws `parts` PDFs, part `k` by `draw(k, measures, file)` on a thread of
// its own, and joins them with `join`.
template <typename Draw, typename Join>
std::string DrawParts(size_t parts, const Draw& draw, const Join& join, std::string& bytes) {
  std::vector<std::string> drawn(parts);
  std::vector<std::string> problems(parts);
  PageMaker maker(parts, [&](size_t k, LabelMeasures& measures) {
    try {
      QBuffer file;
      file.open(QIODevice::WriteOnly);
      problems[k] = draw(k, measures, &file);
      const QByteArray& data = file.data();
      drawn[k].assign(data.constData(), static_cast<size_t>(data.size()));
    } catch (const std::exception& e) {
      problems[k] = std::string("the pages could not be drawn: ") + e.what();
    }
  });
  maker.Run(0, parts);
  for (const std::string& problem : problems)
    if (!problem.empty()) return problem;
  if (parts == 1) {
    bytes = std::move(drawn[0]);
    return {};
  }
  return join(drawn, bytes);
}

// What a picture draws, in drawing order: its connectors, every symbol's
// graphics, its label lines.
size_t ItemsOf(const SheetPicture& picture) {
  size_t items = picture.connectors.size() + picture.lines.size();
  for (const GraphicBatch& batch : picture.graphics) items += batch.origins.size();
  return items;
}

// A connector costs a writer about a quarter of what a symbol's graphic or
// a label line does: one short path against a filled outline or a run of
// glyphs.
constexpr size_t kConnectorShare = 1;
constexpr size_t kItemShare = 4;

// The first item (ItemsOf's order) of each of `layers` layers and, last,
// the end of the items: layers of about equal work, not equal counts, as
// the longest layer is what the whole page waits for.
std::vector<size_t> LayerStarts(const SheetPicture& whole, size_t layers) {
  const size_t connectors = whole.connectors.size();
  const size_t items = ItemsOf(whole);
  const size_t work = connectors * kConnectorShare + (items - connectors) * kItemShare;
  std::vector<size_t> starts;
  for (size_t k = 0; k < layers; ++k) {
    const size_t share = work * k / layers;
    const size_t connectorWork = connectors * kConnectorShare;
    starts.push_back(share <= connectorWork ? share / kConnectorShare
                                            : connectors + (share - connectorWork) / kItemShare);
  }
  starts.push_back(items);
  return starts;
}

// Items `from` to `to` - 1 of `whole` (ItemsOf's order) as a picture of
// their own, the lines' fonts made anew: a font keeps the engine it loaded
// for one thread, and each layer is drawn on its own.
SheetPicture LayerOf(const SheetPicture& whole, size_t from, size_t to) {
  SheetPicture layer;
  layer.scale = whole.scale;
  layer.size = whole.size;
  size_t at = 0;  // the item the next one of `whole` is
  auto take = [&](size_t count, size_t& first, size_t& last) {
    first = std::clamp(from, at, at + count) - at;
    last = std::clamp(to, at, at + count) - at;
    at += count;
    return first < last;
  };
  size_t first = 0, last = 0;
  if (take(whole.connectors.size(), first, last))
    layer.connectors.assign(whole.connectors.begin() + static_cast<ptrdiff_t>(first),
                            whole.connectors.begin() + static_cast<ptrdiff_t>(last));
  for (const GraphicBatch& batch : whole.graphics)
    if (take(batch.origins.size(), first, last))
      layer.graphics.push_back(
          {batch.element, batch.path,
           std::vector<QPointF>(batch.origins.begin() + static_cast<ptrdiff_t>(first),
                                batch.origins.begin() + static_cast<ptrdiff_t>(last))});
  if (take(whole.lines.size(), first, last)) {
    const QFont* made = nullptr;
    QFont font;
    for (size_t i = first; i < last; ++i) {
      PlacedLine line = whole.lines[i];
      if (!made || *made != line.font) {
        made = &whole.lines[i].font;
        font = QFont(line.font.family());
        font.setPointSizeF(line.font.pointSizeF());
        font.setBold(line.font.bold());
      }
      line.font = font;
      layer.lines.push_back(std::move(line));
    }
  }
  return layer;
}

// The one sheet drawn in `layers` layers of about equal numbers of items.
std::string DrawLayers(const Sheets& sheets, const QRectF& area, size_t layers,
                       std::string& bytes) {
  // The picture is worked out once, with a writer's metrics.
  QBuffer nowhere;
  QPdfWriter metrics(&nowhere);
  metrics.setResolution(static_cast<int>(kPdfDpi));
  LabelMeasures measures;
  const SheetPicture whole = PictureOf(*sheets[0], area, kPdfDpi, &metrics, &measures);
  // Paths find their bounds when first asked and keep them; ask here, so
  // that the layers only read them.
  for (const GraphicBatch& batch : whole.graphics) {
    batch.path.boundingRect();
    batch.path.controlPointRect();
  }
  const std::vector<size_t> starts = LayerStarts(whole, layers);
  return DrawParts(
      layers,
      [&](size_t k, LabelMeasures&, QIODevice* file) -> std::string {
        const SheetPicture layer = LayerOf(whole, starts[k], starts[k + 1]);
        QPdfWriter pdf(file);
        SetUp(pdf, sheets, area);
        QPainter painter;
        if (!painter.begin(&pdf)) return "the PDF could not be started";
        if (k == 0)
          PaintPicture(painter, layer);
        else
          PaintPictureOver(painter, layer);
        painter.end();
        return {};
      },
      JoinPdfLayers, bytes);
}

}  // namespace

std::string DrawPdf(const Sheets& sheets, const std::vector<QRectF>& areas, QIODevice* file) {
  LabelMeasures measures;
  return DrawRun(sheets, areas, 0, sheets.size(), file, measures);
}

size_t PdfWriters(const Sheets& sheets) {
  const size_t threads = std::clamp(std::thread::hardware_concurrency(), 1u, kPdfThreads);
  if (sheets.size() == 1)
    return std::clamp<size_t>(
        (sheets[0]->Symbols().size() + sheets[0]->Connectors().size()) / kItemsPerLayer, 1,
        threads);
  return std::clamp<size_t>(sheets.size() / kPagesPerRun, 1, threads);
}

std::string DrawPdfInParts(const Sheets& sheets, const std::vector<QRectF>& areas, size_t writers,
                           std::string& bytes) {
  if (sheets.empty()) return "the document has no sheet to write";
  if (sheets.size() == 1) return DrawLayers(sheets, areas[0], std::max<size_t>(writers, 1), bytes);
  const size_t runs = std::clamp<size_t>(writers, 1, sheets.size());
  const std::vector<size_t> starts = RunStarts(sheets, runs);
  return DrawParts(
      runs,
      [&](size_t r, LabelMeasures& measures, QIODevice* file) {
        return DrawRun(sheets, areas, starts[r], starts[r + 1], file, measures);
      },
      JoinPdfPages, bytes);
}

}  // namespace tavlen::host
