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

unsigned Cores() { return std::clamp(std::thread::hardware_concurrency(), 1u, kPageThreads); }

size_t PageThreads(size_t pages, ExportFormat format) {
  size_t threads = std::min<size_t>(pages, Cores());
  if (format == ExportFormat::Svg) threads = std::min(threads, pages / kSvgPagesPerThread);
  return std::max<size_t>(threads, 1);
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

ExportResult ExportSheets(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                          const std::string& path, const ExportOptions& options) {
  ExportResult result;
  ExportFormat format = FormatOf(path);
  if (format == ExportFormat::Unknown) {
    result.error = path + ": the name must end in .svg, .pdf or .png";
    return result;
  }
  if (sheets.empty()) {
    result.error = "the document has no sheet to write";
    return result;
  }
  if (!EnsureGuiApplication()) {
    result.error = "texts cannot be drawn without a graphical application object";
    return result;
  }
  std::vector<std::string> names = ExportFileNames(path, format, sheets.size());
  // Numbered page files are names the user did not type: an existing file of
  // such a name is replaced only when it is a page of an earlier export (its
  // first bytes carry the page-file mark: an SVG comment, a PNG text chunk),
  // or with --force.
  const Existing existing =
      names.size() == 1 || options.replacePageFiles ? Existing::Replace : Existing::Marked;
  const size_t threads = PageThreads(sheets.size(), format);
  // Fewer PNG pages than cores: each page is painted on the cores left.
  const auto paintThreads = static_cast<unsigned>(std::max<size_t>(1, Cores() / threads));
  // Each page's area once, found on the page threads: finding it walks
  // every symbol and connector.
  std::vector<QRectF> areas(sheets.size());
  PageMaker(threads, [&](size_t i, LabelMeasures&) {
    areas[i] = PageArea(*sheets[i]);
  }).Run(0, sheets.size());
  result.warnings = SizeWarnings(areas, format, names);
  OutputSet set(kPageFileMark);
  if (format == ExportFormat::Pdf) {
    result.error =
        WritePdfStaged(sheets, areas, names[0], existing, options.outline, set, result.problem);
    if (!result.error.empty()) return result;
  } else {
    std::vector<WriteResult> made(names.size());  // how each page file was staged
    // All pages in one go, taken in turn by the threads: none waits for the
    // slowest page of a batch. After a failure the pages not yet begun are
    // left, as the set commits nothing then; the failure told is the first
    // in page order of the pages made.
    std::atomic<bool> failed{false};
    // Each thread stages the pages it makes: writing thousands of files is
    // as large a share of the export as making them.
    auto makePage = [&](size_t i, LabelMeasures& measures) {
      if (failed) return;
      std::string bytes, error;
      try {
        if (format == ExportFormat::Svg)
          bytes = SvgOfSheet(*sheets[i], areas[i], &measures);
        else
          bytes = PngOfSheet(*sheets[i], areas[i], measures, paintThreads, error);
      } catch (const std::exception& e) {
        error = std::string("the page could not be made: ") + e.what();
      }
      made[i] = error.empty() ? set.Add(names[i], bytes, existing)
                              : WriteResult::Fail(WriteProblem::System, names[i] + ": " + error);
      if (!made[i]) failed = true;
    };
    PageMaker(threads, makePage).Run(0, names.size());
    for (const WriteResult& staged : made) {
      if (staged) continue;
      result.problem = staged.problem;
      result.error = staged.message;
      return result;
    }
  }
  if (WriteResult committed = set.Commit(); !committed) {
    result.error = committed.message;
    result.problem = committed.problem;
    return result;
  }
  result.files = names;
  return result;
}

}  // namespace tavlen::host
