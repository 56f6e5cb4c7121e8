#include "host/sheet_export.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "host/gui_application.h"
#include "host/pdf_outline.h"
#include "host/sheet_renderer.h"
#include "host/svg_writer.h"
#include "platform/output_writer.h"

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

int Pixels(double metres, double dpi) {
  return std::max(1, static_cast<int>(std::ceil(metres / 0.0254 * dpi)));
}

std::string WriteSvg(const EmbeddedSheet& sheet, const std::string& file) {
  std::string text = SvgOfSheet(sheet, PageArea(sheet));
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return file + ": cannot be written";
  bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  written = std::fclose(out) == 0 && written;
  return written ? std::string() : file + ": cannot be written";
}

// The resolution of a sheet's image: kPngDpi, less for a sheet so large
// that its image would pass kMaxPngPixels or 30,000 pixels a side.
double PngDpi(const QRectF& area) {
  double inches2 = (area.width() / 0.0254) * (area.height() / 0.0254);
  double dpi = std::min(kPngDpi, std::sqrt(kMaxPngPixels / inches2));
  return std::min(dpi, 30000.0 / (std::max(area.width(), area.height()) / 0.0254));
}

std::string WritePng(const EmbeddedSheet& sheet, const std::string& file) {
  QRectF area = PageArea(sheet);
  double dpi = PngDpi(area);
  QImage image(Pixels(area.width(), dpi), Pixels(area.height(), dpi),
               QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return file + ": the image is too large";
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    // Fonts follow the image's resolution, which is whole dots per metre.
    RenderSheet(painter, sheet, area, image.dotsPerMeterY() * 0.0254);
  }
  if (!image.save(QString::fromStdString(file), "PNG")) return file + ": cannot be written";
  return {};
}

QPageSize PageSizeOf(const QRectF& area) {
  return QPageSize(QSizeF(area.width() * 1000, area.height() * 1000), QPageSize::Millimeter,
                   QString(), QPageSize::ExactMatch);
}

std::string WritePdf(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                     const std::string& file, const PageOutline* outline) {
  // With bookmarks the file is drawn into memory, finished by AddOutline
  // and written through the output writer.
  const bool withOutline = outline && !outline->pages.empty();
  QBuffer drawn;
  if (withOutline) drawn.open(QIODevice::WriteOnly);
  QPdfWriter pdf = withOutline ? QPdfWriter(&drawn) : QPdfWriter(QString::fromStdString(file));
  pdf.setResolution(static_cast<int>(kPdfDpi));
  pdf.setCreator(QStringLiteral("Tavlen"));
  pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
  std::vector<QRectF> areas;
  for (const auto& s : sheets) areas.push_back(PageArea(*s));
  if (!areas.empty()) pdf.setPageSize(PageSizeOf(areas[0]));
  if (!sheets.empty()) pdf.setTitle(QString::fromStdString(sheets[0]->Name()));
  QPainter painter;
  if (!painter.begin(&pdf)) return file + ": cannot be written";
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (i > 0) {
      pdf.setPageSize(PageSizeOf(areas[i]));
      pdf.newPage();
    }
    RenderSheet(painter, *sheets[i], areas[i], kPdfDpi);
  }
  painter.end();
  if (!withOutline) return {};
  const QByteArray& bytes = drawn.data();
  std::string finished;
  std::string problem = AddOutline(std::string(bytes.constData(), static_cast<size_t>(bytes.size())),
                                   *outline, areas, finished);
  if (!problem.empty()) return file + ": " + problem;
  WriteResult written = WriteWholeFile(file, finished);
  return written ? std::string() : written.message;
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
                          const std::string& path, const PageOutline* outline) {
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
  if (format != ExportFormat::Png) {
    for (size_t i = 0; i < sheets.size(); ++i) {
      const QRectF area = PageArea(*sheets[i]);
      if (area.width() <= kLargestPageSide && area.height() <= kLargestPageSide) continue;
      result.warnings.push_back(
          names[format == ExportFormat::Pdf ? 0 : i] +
          (format == ExportFormat::Pdf ? ": page " + std::to_string(i + 1) + " is " : ": the page is ") +
          Rounded(area.width() / 0.0254, 0) + " by " + Rounded(area.height() / 0.0254, 0) +
          " inches, more than the 200 inches that PDF viewers and printers take");
    }
  }
  if (format == ExportFormat::Pdf) {
    result.error = WritePdf(sheets, path, outline);
    if (result.error.empty()) result.files.push_back(path);
    return result;
  }
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (format == ExportFormat::Png) {
      const double dpi = PngDpi(PageArea(*sheets[i]));
      if (dpi < kLegiblePngDpi)
        result.warnings.push_back(names[i] + ": drawn at only " + Rounded(dpi, 1) +
                                  " dots per inch, too coarse to read");
    }
    result.error = format == ExportFormat::Svg ? WriteSvg(*sheets[i], names[i])
                                               : WritePng(*sheets[i], names[i]);
    if (!result.error.empty()) return result;
    result.files.push_back(names[i]);
  }
  return result;
}

}  // namespace tavlen::host
