#include "host/sheet_export.h"

#include <QImage>
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <thread>

#include "host/checked_file_device.h"
#include "host/gui_application.h"
#include "host/page_maker.h"
#include "host/pdf_outline.h"
#include "host/pdf_pages.h"
#include "host/png_encoder.h"
#include "host/sheet_renderer.h"
#include "host/svg_writer.h"

namespace tavlen::host {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

size_t ExtensionStart(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path.size();
  return dot;
}

// `value` in plain decimal with `decimals` places.
std::string Rounded(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The staged file of `target` as a device for Qt's PDF writer.
class QtOutputFile {
 public:
  QtOutputFile(const std::string& temporary, std::string target)
      : device_(temporary), target_(std::move(target)) {}
  QIODevice* Open() { return device_.Failure().empty() ? &device_ : nullptr; }
  // "" when every byte reached the file, else why not.
  std::string Close() {
    std::string reason = device_.Finish();
    return reason.empty() ? reason : Failure(reason);
  }
  std::string Failure(const std::string& reason) const {
    return target_ + ": cannot be written: " + reason;
  }

 private:
  CheckedFileDevice device_;
  std::string target_;
};

// The resolution of a sheet's image: kPngDpi, less for a sheet so large
// that its image would pass kMaxPngPixels or 30,000 pixels a side.
double PngDpi(const QRectF& area) {
  double inches2 = (area.width() / 0.0254) * (area.height() / 0.0254);
  double dpi = std::min(kPngDpi, std::sqrt(kMaxPngPixels / inches2));
  return std::min(dpi, 30000.0 / (std::max(area.width(), area.height()) / 0.0254));
}

// The PNG file of the sheet, encoded in memory, so that the bytes reach the
// disk through the writer. "" in `error` or why the image could not be made.
std::string PngOfSheet(const EmbeddedSheet& sheet, const QRectF& area, LabelMeasures& measures,
                       unsigned paintThreads, std::string& error) {
  const QImage image = SheetImage(sheet, area, PngDpi(area), &measures, paintThreads);
  if (image.isNull()) {
    error = "the image is too large";
    return {};
  }
  std::string png = EncodePng(image, kPageFileMark);
  if (png.empty()) error = "the image could not be encoded";
  return png;
}

std::string WritePdf(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                     const std::vector<QRectF>& areas, QtOutputFile& out) {
  QIODevice* file = out.Open();
  if (!file) return out.Close();
  std::string problem = DrawPdf(sheets, areas, file);
  std::string closed = out.Close();
  return problem.empty() ? closed : out.Failure(problem);
}

// A PDF drawn into memory by `writers` writers at once, and given
// its bookmarks and links when there is an outline.
std::string PdfInMemory(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                        const std::vector<QRectF>& areas, size_t writers,
                        const PageOutline* outline, const std::string& target, std::string& bytes) {
  std::string problem = DrawPdfInParts(sheets, areas, writers, bytes);
  if (problem.empty() && outline) problem = AddOutline(bytes, *outline, areas);
  return problem.empty() ? problem : target + ": cannot be written: " + problem;
}

// Pages are made on as many threads as the machine has cores, up to
// kPageThreads.
constexpr unsigned kPageThreads = 8;
// An SVG page takes under a millisecond to make, while each page thread
// first sets up fonts of its own, which costs a few milliseconds a thread
// even when they start together: with fewer SVG pages than this a thread,
// another thread costs more than it saves. A PNG page takes far longer to
// paint, so its threads always pay.
constexpr size_t kSvgPagesPerThread = 64;

// Sheets finished while the chart is drawn are handed to the page threads
// in groups of this many.
constexpr size_t kSheetsPerOffer = 16;

unsigned Cores() { return std::clamp(std::thread::hardware_concurrency(), 1u, kPageThreads); }

size_t PageThreads(size_t pages, ExportFormat format) {
  size_t threads = std::min<size_t>(pages, Cores());
  if (format == ExportFormat::Svg) threads = std::min(threads, pages / kSvgPagesPerThread);
  return std::max<size_t>(threads, 1);
}

// Fewer PNG pages than cores: each page is painted on the cores left.
unsigned PaintThreads(size_t pageThreads) {
  return static_cast<unsigned>(std::max<size_t>(1, Cores() / std::max<size_t>(pageThreads, 1)));
}

// Writes all sheets as one PDF to the staged file of `target`.
std::string WritePdfStaged(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                           const std::vector<QRectF>& areas, const std::string& target,
                           Existing existing, const PageOutline* outline, OutputSet& set,
                           WriteProblem& problem) {
  const PageOutline* bookmarks = outline && !outline->pages.empty() ? outline : nullptr;
  const size_t writers = PdfWriters(sheets);
  WriteResult staged;
  if (bookmarks || writers > 1) {
    std::string bytes;
    std::string error = PdfInMemory(sheets, areas, writers, bookmarks, target, bytes);
    staged = error.empty() ? set.Add(target, bytes, existing)
                           : WriteResult::Fail(WriteProblem::System, error);
  } else {
    std::string temporary;
    staged = set.Reserve(target, temporary, existing);
    if (staged) {
      QtOutputFile out(temporary, target);
      if (std::string error = WritePdf(sheets, areas, out); !error.empty())
        staged = WriteResult::Fail(WriteProblem::System, error);
    }
  }
  problem = staged.problem;
  return staged.message;
}

// A page beyond what viewers and printers take, or an image too coarse to
// read, each named with its file and size.
std::vector<std::string> SizeWarnings(const std::vector<QRectF>& areas, ExportFormat format,
                                      const std::vector<std::string>& names) {
  std::vector<std::string> warnings;
  for (size_t i = 0; i < areas.size(); ++i) {
    const QRectF& area = areas[i];
    if (format == ExportFormat::Png) {
      const double dpi = PngDpi(area);
      if (dpi < kLegiblePngDpi)
        warnings.push_back(names[i] + ": drawn at only " + Rounded(dpi, 1) +
                           " dots per inch, too coarse to read");
      continue;
    }
    if (area.width() <= kLargestPageSide && area.height() <= kLargestPageSide) continue;
    const bool pdf = format == ExportFormat::Pdf;
    warnings.push_back(
        names[pdf ? 0 : i] + (pdf ? ": page " + std::to_string(i + 1) + " is " : ": the page is ") +
        Rounded(area.width() / 0.0254, 0) + " by " + Rounded(area.height() / 0.0254, 0) +
        " inches, more than the 200 inches that PDF viewers and printers take");
  }
  return warnings;
}

}  // namespace

ExportFormat FormatOf(const std::string& path) {
  std::string ext = Lower(path.substr(ExtensionStart(path)));
  if (ext == ".svg") return ExportFormat::Svg;
  if (ext == ".pdf") return ExportFormat::Pdf;
  if (ext == ".png") return ExportFormat::Png;
  return ExportFormat::Unknown;
}

std::vector<std::string> ExportFileNames(const std::string& path, ExportFormat format,
                                         size_t sheetCount) {
  if (format == ExportFormat::Pdf || sheetCount == 1) return {path};
  std::vector<std::string> names;
  names.reserve(sheetCount);
  size_t dot = ExtensionStart(path);
  // Numbers of one width, at least two digits, so that the names sort.
  const size_t width = std::max<size_t>(2, std::to_string(sheetCount).size());
  for (size_t i = 1; i <= sheetCount; ++i) {
    std::string number = std::to_string(i);
    number.insert(0, width - number.size(), '0');
    names.push_back(path.substr(0, dot) + "-" + number + path.substr(dot));
  }
  return names;
}

namespace {

// Why `sheets` cannot be written to `path` at all, or "".
std::string ExportProblem(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                          const std::string& path, ExportFormat format) {
  if (format == ExportFormat::Unknown) return path + ": the name must end in .svg, .pdf or .png";
  if (sheets.empty()) return "the document has no sheet to write";
  if (!EnsureGuiApplication())
    return "texts cannot be drawn without a graphical application object";
  return {};
}

// Numbered page files are names the user did not type: an existing file of
// such a name is replaced only when it is a page of an earlier export (its
// first bytes carry the page-file mark: an SVG comment, a PNG text chunk),
// or with --force.
Existing ExistingRule(const std::vector<std::string>& names, const ExportOptions& options) {
  return names.size() == 1 || options.replacePageFiles ? Existing::Replace : Existing::Marked;
}

}  // namespace

// The SVG or PNG page files of one export, one file per sheet: each page is
// made and staged on a page thread, in any order, and the files appear
// together once all are made.
class PageFiles {
 public:
  PageFiles(ExportFormat format, std::vector<std::string> names, Existing existing,
            unsigned paintThreads)
      : format_(format),
        existing_(existing),
        paintThreads_(paintThreads),
        names_(std::move(names)),
        areas_(names_.size()),
        begun_(names_.size(), 0),
        made_(names_.size()),
        set_(kPageFileMark) {
    set_.ExpectFiles(names_.size());
  }

  // Makes and stages page `i`; called once for each page, on any thread.
  // After a failure the pages not yet begun are left, as the set commits
  // nothing then.
  void Make(size_t i, const EmbeddedSheet& sheet, LabelMeasures& measures) {
    if (failed_) return;
    begun_[i] = 1;
    std::string bytes, error;
    try {
      // Found here, on the page threads: finding it walks every symbol and
      // connector.
      areas_[i] = PageArea(sheet);
      if (format_ == ExportFormat::Svg)
        bytes = SvgOfSheet(sheet, areas_[i], &measures);
      else
        bytes = PngOfSheet(sheet, areas_[i], measures, paintThreads_, error);
    } catch (const std::exception& e) {
      error = std::string("the page could not be made: ") + e.what();
    }
    // Each thread stages the pages it makes: writing thousands of files is
    // as large a share of the export as making them.
    made_[i] = error.empty() ? set_.Add(names_[i], bytes, existing_)
                             : WriteResult::Fail(WriteProblem::System, names_[i] + ": " + error);
    if (!made_[i]) failed_ = true;
  }

  // Makes no more pages.
  void Stop() { failed_ = true; }

  // Once every page has been made or left: the first failure in page order
  // of the pages made, else the files committed. Either way the size
  // warnings of every page.
  ExportResult Finish(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets) {
    ExportResult result;
    for (size_t i = 0; i < begun_.size(); ++i)
      if (!begun_[i]) areas_[i] = PageArea(*sheets[i]);
    result.warnings = SizeWarnings(areas_, format_, names_);
    for (const WriteResult& staged : made_) {
      if (staged) continue;
      result.problem = staged.problem;
      result.error = staged.message;
      return result;
    }
    if (WriteResult committed = set_.Commit(); !committed) {
      result.error = committed.message;
      result.problem = committed.problem;
      return result;
    }
    result.files = std::move(names_);  // asked for once, when all is done
    return result;
  }

 private:
  const ExportFormat format_;
  const Existing existing_;
  const unsigned paintThreads_;  // for each PNG page
  std::vector<std::string> names_;
  std::vector<QRectF> areas_;
  std::vector<char> begun_;        // each written by the thread that makes the page
  std::vector<WriteResult> made_;  // how each page file was staged
  std::atomic<bool> failed_{false};
  OutputSet set_;
};

ExportResult ExportSheets(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                          const std::string& path, const ExportOptions& options) {
  ExportResult result;
  const ExportFormat format = FormatOf(path);
  result.error = ExportProblem(sheets, path, format);
  if (!result.error.empty()) return result;
  std::vector<std::string> names = ExportFileNames(path, format, sheets.size());
  const Existing existing = ExistingRule(names, options);
  const size_t threads = PageThreads(sheets.size(), format);
  if (format != ExportFormat::Pdf) {
    // All pages in one go, taken in turn by the threads: none waits for the
    // slowest page of a batch.
    PageFiles files(format, std::move(names), existing, PaintThreads(threads));
    PageMaker(threads, [&](size_t i, LabelMeasures& measures) {
      files.Make(i, *sheets[i], measures);
    }).Run(0, sheets.size());
    return files.Finish(sheets);
  }
  // Each page's area once, found on the page threads: finding it walks
  // every symbol and connector.
  std::vector<QRectF> areas(sheets.size());
  PageMaker(threads, [&](size_t i, LabelMeasures&) {
    areas[i] = PageArea(*sheets[i]);
  }).Run(0, sheets.size());
  result.warnings = SizeWarnings(areas, format, names);
  OutputSet set(kPageFileMark);
  result.error =
      WritePdfStaged(sheets, areas, names[0], existing, options.outline, set, result.problem);
  if (!result.error.empty()) return result;
  if (WriteResult committed = set.Commit(); !committed) {
    result.error = committed.message;
    result.problem = committed.problem;
    return result;
  }
  result.files = names;
  return result;
}

PageFilesAhead::PageFilesAhead(const std::string& path, size_t sheetCount,
                               const ExportOptions& options) {
  const ExportFormat format = FormatOf(path);
  if (format != ExportFormat::Svg && format != ExportFormat::Png) return;
  const size_t threads = PageThreads(sheetCount, format);
  // A chart of few pages is made as fast on one thread after its drawing.
  if (sheetCount < 2 || threads < 2) return;
  // Half as many threads keep up with the drawing of SVG pages; more would
  // take the cores that the drawing needs on a busy machine. PNG pages take
  // far longer to paint than to draw: they have every thread, this one once
  // the drawing is done (no more, as each holds a page's image).
  const size_t helpers = format == ExportFormat::Svg ? (threads + 1) / 2 : threads - 1;
  if (!EnsureGuiApplication()) return;  // the export after the drawing says why
  std::vector<std::string> names = ExportFileNames(path, format, sheetCount);
  const Existing existing = ExistingRule(names, options);
  files_ = std::make_unique<PageFiles>(format, std::move(names), existing, PaintThreads(threads));
  sheets_.resize(sheetCount);
  // The drawing keeps this thread: the others make the pages until it is
  // done, then this one helps.
  maker_ = std::make_unique<PageMaker>(helpers + 1, [this](size_t i, LabelMeasures& measures) {
    files_->Make(i, *sheets_[i], measures);
  });
}

PageFilesAhead::~PageFilesAhead() { Abandon(); }

void PageFilesAhead::SheetDrawn(std::shared_ptr<EmbeddedSheet> sheet) {
  if (!maker_) return;
  if (drawn_ == sheets_.size() || !sheet) {
    Abandon();  // not the chart that was planned
    return;
  }
  sheets_[drawn_++] = std::move(sheet);
  // A few at a time: waking a page thread costs more than a small page
  // takes to make.
  if (drawn_ % kSheetsPerOffer == 0 || drawn_ == sheets_.size()) maker_->Offer(drawn_);
}

std::optional<ExportResult> PageFilesAhead::Finish(
    const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets) {
  if (!maker_ || sheets != sheets_ || drawn_ != sheets_.size()) {
    Abandon();
    return std::nullopt;
  }
  maker_->Wait();
  maker_.reset();
  ExportResult result = files_->Finish(sheets_);
  files_.reset();
  return result;
}

void PageFilesAhead::Abandon() {
  if (files_) files_->Stop();
  maker_.reset();  // waits for the pages begun
  files_.reset();  // what was staged goes
  sheets_.clear();
}

}  // namespace tavlen::host
