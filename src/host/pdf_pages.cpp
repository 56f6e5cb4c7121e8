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

// Fewer pages than this a run are not worth a writer of their own: each run
// embeds its own font subsets.
constexpr size_t kPagesPerRun = 16;
constexpr unsigned kPdfThreads = 8;

QPageSize PageSizeOf(const QRectF& area) {
  return QPageSize(QSizeF(area.width() * 1000, area.height() * 1000), QPageSize::Millimeter,
                   QString(), QPageSize::ExactMatch);
}

// Draws sheets `begin` to `end` - 1 as the pages of the PDF written to
// `file`. Every run carries the document's title, the first sheet's name.
std::string DrawRun(const Sheets& sheets, const std::vector<QRectF>& areas, size_t begin,
                    size_t end, QIODevice* file, LabelMeasures& measures) {
  QPdfWriter pdf(file);
  pdf.setResolution(static_cast<int>(kPdfDpi));
  pdf.setCreator(QStringLiteral("Tavlen"));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  if (begin < end) pdf.setPageSize(PageSizeOf(areas[begin]));
  if (!sheets.empty()) pdf.setTitle(QString::fromStdString(sheets[0]->Name()));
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

}  // namespace

std::string DrawPdf(const Sheets& sheets, const std::vector<QRectF>& areas, QIODevice* file) {
  LabelMeasures measures;
  return DrawRun(sheets, areas, 0, sheets.size(), file, measures);
}

size_t PdfRuns(const Sheets& sheets) {
  const size_t threads = std::clamp(std::thread::hardware_concurrency(), 1u, kPdfThreads);
  return std::clamp<size_t>(sheets.size() / kPagesPerRun, 1, threads);
}

std::string DrawPdfInRuns(const Sheets& sheets, const std::vector<QRectF>& areas, size_t runs,
                          std::string& bytes) {
  runs = std::clamp<size_t>(runs, 1, std::max<size_t>(1, sheets.size()));
  const std::vector<size_t> starts = RunStarts(sheets, runs);
  std::vector<std::string> drawn(runs);
  std::vector<std::string> problems(runs);
  PageMaker maker(runs, [&](size_t r, LabelMeasures& measures) {
    try {
      QBuffer file;
      file.open(QIODevice::WriteOnly);
      problems[r] = DrawRun(sheets, areas, starts[r], starts[r + 1], &file, measures);
      const QByteArray& data = file.data();
      drawn[r].assign(data.constData(), static_cast<size_t>(data.size()));
    } catch (const std::exception& e) {
      problems[r] = std::string("the pages could not be drawn: ") + e.what();
    }
  });
  maker.Run(0, runs);
  for (const std::string& problem : problems)
    if (!problem.empty()) return problem;
  if (runs == 1) {
    bytes = std::move(drawn[0]);
    return {};
  }
  return JoinPdfPages(drawn, bytes);
}

}  // namespace tavlen::host
