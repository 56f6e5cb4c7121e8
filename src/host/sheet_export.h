#pragma once
// Writes the sheets of a document as SVG, PDF or PNG, chosen by the
// output's extension (letter case ignored):
//   .pdf  one file, one page per sheet, each page the size of its sheet
//   .svg  one file per sheet; with several sheets "out.svg" becomes
//         "out-01.svg", "out-02.svg", ... (sheet order; numbers padded with
//         zeros to one width, at least two digits, so that the names sort)
//   .png  as .svg, at 150 dots per inch (less for a sheet so large that its
//         image would pass kMaxPngPixels)
// PDF and PNG are painted with QPainter (QPdfWriter, QImage), and PNG
// images encoded by our own writer (EncodePng); SVG is written from the
// same picture of the sheet by our own writer, which is several times faster
// than QSvgGenerator on large charts and refers to each symbol element once.
// SVG and PNG page files are made on several threads (PageMaker). Texts stay
// real text in SVG and PDF. A page shows its sheet,
// grown where the drawing runs past the sheet's edge (PageArea).
// All files go through one OutputSet: they appear together or not at all,
// and a failure leaves the files that were there before as they were.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/embedded_host.h"
#include "hostif/page_outline.h"
#include "platform/output_writer.h"

namespace tavlen::host {

enum class ExportFormat { Unknown, Svg, Pdf, Png };
constexpr double kPngDpi = 150;
constexpr double kMaxPngPixels = 64e6;
constexpr double kPdfDpi = 1200;
// Below this an image is too coarse to read; beyond this page side common
// viewers and printers refuse a page. Export warns of either.
constexpr double kLegiblePngDpi = 100;
constexpr double kLargestPageSide = 200 * 0.0254;  // metres

ExportFormat FormatOf(const std::string& path);

// The files that writing `sheetCount` sheets to `path` makes, in sheet order.
std::vector<std::string> ExportFileNames(const std::string& path, ExportFormat format,
                                         size_t sheetCount);

struct ExportOptions {
  // The numbered page files ("out-1.svg", ...) replace existing files of
  // those names only when this is set: the user named "out.svg", not them.
  bool replacePageFiles = false;
  // When given and not empty: the PDF's bookmarks and link areas.
  const PageOutline* outline = nullptr;
};

struct ExportResult {
  std::vector<std::string> files;             // written, in order; empty after a failure
  std::string error;                          // empty on success
  WriteProblem problem = WriteProblem::None;  // what kept the files from being written
  std::vector<std::string> warnings;          // pages too large, images too coarse
  explicit operator bool() const { return error.empty(); }
};

ExportResult ExportSheets(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                          const std::string& path, const ExportOptions& options = {});

class PageFiles;
class PageMaker;

// The SVG or PNG page files of a chart of many sheets, made while the chart
// is still being drawn: the drawing hands over each sheet once nothing more
// is drawn on it, and the page threads make its file meanwhile, so that
// only the last pages and the commit are left when the drawing ends. The
// file names come from the sheet count planned up front. What comes of it
// is what ExportSheets gives for the same sheets; a chart that ends with
// other sheets than planned (or none, after a failed drawing) commits
// nothing that was made ahead.
class PageFilesAhead {
 public:
  // Starts nothing (Started() is false) for PDF, for a chart of too few
  // pages to pay for a second page thread, or without the application
  // object that texts need: such a chart is exported after its drawing.
  // Made on the thread that draws, before it draws: the application object
  // is made (or waited for) here when there is none yet.
  PageFilesAhead(const std::string& path, size_t sheetCount, const ExportOptions& options = {});
  // Removes what was staged and not committed.
  ~PageFilesAhead();
  PageFilesAhead(const PageFilesAhead&) = delete;
  PageFilesAhead& operator=(const PageFilesAhead&) = delete;

  bool Started() const { return maker_ != nullptr; }
  // The next sheet of the chart, in order, finished: nothing more is drawn
  // on it or on what it holds. One sheet too many stops the early pages.
  void SheetDrawn(std::shared_ptr<EmbeddedSheet> sheet);
  // Once the drawing is done: the export of `sheets`, when they are the
  // sheets handed over, all of them; otherwise nothing, and nothing made
  // ahead is kept (the caller exports them after all).
  std::optional<ExportResult> Finish(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets);

 private:
  void Abandon();

  std::unique_ptr<PageFiles> files_;
  std::vector<std::shared_ptr<EmbeddedSheet>> sheets_;  // sized up front, filled in order
  size_t drawn_ = 0;
  // Last, so that its threads stop before what they work on goes.
  std::unique_ptr<PageMaker> maker_;
};

}  // namespace tavlen::host
