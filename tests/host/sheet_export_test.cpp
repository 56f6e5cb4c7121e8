#include "host/sheet_export.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>

#include "host/gui_application.h"
#include "host/label_fit.h"
#include "host/sheet_picture.h"
#include "host/sheet_renderer.h"
#include "host/symbol_fixtures.h"
#include "support/temp_folder.h"

namespace tavlen::host {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct NamingCase {
  const char* path;
  size_t sheets;
  std::vector<std::string> files;
};

void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.path << " x" << c.sheets; }

class ExportNaming : public testing::TestWithParam<NamingCase> {};

TEST_P(ExportNaming, OneFilePerSheetExceptPdf) {
  const NamingCase& c = GetParam();
  EXPECT_EQ(ExportFileNames(c.path, FormatOf(c.path), c.sheets), c.files);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExportNaming,
    testing::Values(
        // A single sheet keeps the name.
        NamingCase{"out.svg", 1, {"out.svg"}},
        // Several sheets are numbered before the extension, with two digits.
        NamingCase{"a.b/out.PNG", 3, {"a.b/out-01.PNG", "a.b/out-02.PNG", "a.b/out-03.PNG"}},
        // Past 99 sheets every number takes as many digits as the last.
        NamingCase{"out.svg", 100,
                   [] {
                     std::vector<std::string> names;
                     for (int i = 1; i <= 100; ++i)
                       names.push_back((i < 10    ? "out-00"
                                        : i < 100 ? "out-0"
                                                  : "out-") +
                                       std::to_string(i) + ".svg");
                     return names;
                   }()},
        // PDF holds every sheet as a page.
        NamingCase{"out.pdf", 3, {"out.pdf"}}));

TEST(ExportFormat, ComesFromTheExtension) {
  EXPECT_EQ(FormatOf("x/chart.Pdf"), ExportFormat::Pdf);
  EXPECT_EQ(FormatOf("chart.svg"), ExportFormat::Svg);
  EXPECT_EQ(FormatOf("a.svg/chart"), ExportFormat::Unknown);
  EXPECT_EQ(FormatOf("chart.jpg"), ExportFormat::Unknown);
}

class SheetExport : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnsureGuiApplication());
    folder.Write("Box.sym", test::BoxSymbol());
    document = host->NewDocument();
    first = document->AddSheet("First");
    auto symbol = first->Place(4, "Box.sym", 0.1485, 0.1);
    symbol->DrawingObjects()[1]->SetText("Ann Example\rChief of Staff");
    second = document->AddSheet("Second");
    second->Setup()->SetSizeCode(-2);
    second->Setup()->SetWidth(0.5);
    second->Setup()->SetHeight(0.1);
  }
  test::TempFolder folder;
  std::shared_ptr<EmbeddedHost> host = EmbeddedHost::Create(folder.Path());
  std::shared_ptr<EmbeddedDocument> document;
  std::shared_ptr<EmbeddedSheet> first, second;
};

TEST_F(SheetExport, SvgKeepsLabelsAsText) {
  ExportResult r = ExportSheets(document->SheetList(), folder.Path() + "/chart.svg");
  ASSERT_TRUE(r) << r.error;
  ASSERT_EQ(r.files.size(), 2u);
  std::string svg = Slurp(r.files[0]);
  EXPECT_NE(svg.find("width=\"297"), std::string::npos);
  EXPECT_NE(svg.find(">Ann Example</text>"), std::string::npos);
  EXPECT_NE(svg.find(">Chief of Staff</text>"), std::string::npos);
  EXPECT_NE(Slurp(r.files[1]).find("width=\"500"), std::string::npos);
}

TEST_F(SheetExport, PdfHasOnePageOfItsOwnSizePerSheet) {
  ExportResult r = ExportSheets(document->SheetList(), folder.Path() + "/chart.pdf");
  ASSERT_TRUE(r) << r.error;
  std::string pdf = Slurp(r.files.at(0));
  std::regex page("/Type /Page\\b[^s]");
  EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), {}), 2);
  // A4 landscape and 500 x 100 mm, in points.
  EXPECT_NE(pdf.find("/MediaBox [0 0 842.000000 595.000000]"), std::string::npos);
  EXPECT_NE(pdf.find("/MediaBox [0 0 1417.000000 283.000000]"), std::string::npos);
}

TEST_F(SheetExport, PngIsDrawnAt150DotsPerInch) {
  ExportResult r = ExportSheets({first}, folder.Path() + "/chart.png");
  ASSERT_TRUE(r) << r.error;
  QImage image(QString::fromStdString(r.files.at(0)));
  EXPECT_EQ(image.width(), 1754);   // 297 mm
  EXPECT_EQ(image.height(), 1241);  // 210 mm
  // The box is filled where it was placed; the sheet around it is white.
  EXPECT_EQ(image.pixelColor(820, 632).rgb(), QColor("#ddeeff").rgb());
  EXPECT_EQ(image.pixelColor(10, 10).rgb(), QColor(Qt::white).rgb());
}

TEST_F(SheetExport, ThePageGrowsWhereTheDrawingRunsPastTheSheet) {
  EXPECT_EQ(PageArea(*second), QRectF(0, 0, 0.5, 0.1));
  second->Place(4, "Box.sym", -0.01, 0.05);
  QRectF area = PageArea(*second);
  EXPECT_NEAR(area.left(), -0.03 - kOverflowMargin, 1e-12);
  EXPECT_DOUBLE_EQ(area.right(), 0.5);
  EXPECT_DOUBLE_EQ(area.bottom(), 0.1);
}

// The labels of a sheet drawn at a resolution where their font size is
// `pixels` device pixels (the fixture's box has 3 mm text).
struct TinyLabelCase {
  const char* name;
  double pixels;
  bool laidOut;  // whether the image's picture still holds the lines
};

void PrintTo(const TinyLabelCase& c, std::ostream* os) { *os << c.name; }

class TinyLabels : public SheetExport, public testing::WithParamInterface<TinyLabelCase> {};

// A picture for an image leaves out labels too small to cover a pixel;
// the image must come out exactly as when they are drawn.
TEST_P(TinyLabels, LeftOutOfAnImageOnlyWhereTheyDrawNothing) {
  const TinyLabelCase& c = GetParam();
  auto sheet = document->AddSheet("Tiny");
  const char* labels[] = {"Ann Example\rChief of Staff", "Zoë Ångström\rÉquipe", "王小明\r经理",
                          "سارة أحمد\rمديرة",
                          "Bartholomew Fitzgerald-Montgomery of Lower Ditchling"};
  for (int i = 0; i < 40; ++i)
    sheet->Place(4, "Box.sym", 0.03 + i * 0.0413, 0.03 + (i % 3) * 0.0217)
        ->DrawingObjects()[1]
        ->SetText(labels[i % 5]);
  const QRectF area = PageArea(*sheet);
  const double dpi = c.pixels / 0.003 * 0.0254;
  const QImage image = SheetImage(*sheet, area, dpi);
  ASSERT_FALSE(image.isNull());
  QImage drawn(image.size(), image.format());
  drawn.setDotsPerMeterX(image.dotsPerMeterX());
  drawn.setDotsPerMeterY(image.dotsPerMeterY());
  drawn.fill(Qt::white);
  const double imageDpi = image.dotsPerMeterY() * 0.0254;
  const SheetPicture all = PictureOf(*sheet, area, imageDpi, &drawn);
  ASSERT_FALSE(all.lines.empty());
  {
    QPainter painter(&drawn);
    PaintPicture(painter, all);
  }
  EXPECT_TRUE(image == drawn);
  const SheetPicture shown = PictureOf(*sheet, area, imageDpi, &drawn, nullptr, PictureFor::Pixels);
  EXPECT_EQ(shown.lines.size(), c.laidOut ? all.lines.size() : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, TinyLabels,
                         testing::Values(
                             // Far below a pixel: left out.
                             TinyLabelCase{"Twentieth", 0.05, false},
                             // Just below the bound that is left out.
                             TinyLabelCase{"JustBelowTheBound", kUnseenTextSize * 0.98, false},
                             // Above the bound but still rounded to no pixel: laid out and drawn.
                             TinyLabelCase{"JustAboveTheBound", kUnseenTextSize * 1.05, true},
                             // Rounded up to one pixel: laid out and drawn.
                             TinyLabelCase{"SixTenths", 0.6, true},
                             // Rounded up to a pixel: the labels leave marks.
                             TinyLabelCase{"Two", 2, true}));

TEST_F(SheetExport, ALongLabelShrinksThenIsCutToTheWidth) {
  QImage device(10, 10, QImage::Format_ARGB32);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(10);
  FittedLine shortLine = FitLine(QStringLiteral("Ann"), font, 200, &device);
  EXPECT_EQ(shortLine.text, QStringLiteral("Ann"));
  EXPECT_DOUBLE_EQ(shortLine.font.pointSizeF(), 10);
  QString longName = QStringLiteral("Bartholomew Fitzgerald-Montgomery of Lower Ditchling");
  double full = QFontMetricsF(font, &device).horizontalAdvance(longName);
  FittedLine shrunk = FitLine(longName, font, full * 0.8, &device);
  EXPECT_EQ(shrunk.text, longName);
  EXPECT_LT(shrunk.font.pointSizeF(), 10);
  EXPECT_LE(shrunk.width, full * 0.8);
  FittedLine cut = FitLine(longName, font, full * 0.3, &device);
  EXPECT_TRUE(cut.text.endsWith(QChar(0x2026)));
  EXPECT_LE(cut.width, full * 0.3);
}

struct LabelCase {
  const char* name;
  const char* label;           // the text object's text
  std::vector<QString> lines;  // the lines drawn; "…" at the end: cut
  bool fullSize;               // every line at the symbol's font size
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LabelFitting : public SheetExport, public testing::WithParamInterface<LabelCase> {};

TEST_P(LabelFitting, WrapsThenShrinksThenCutsInsideTheBox) {
  const LabelCase& c = GetParam();
  auto sheet = document->AddSheet("Labels");
  auto symbol = sheet->Place(4, "Box.sym", 0.1, 0.1);
  symbol->DrawingObjects()[1]->SetText(c.label);
  QImage device(1, 1, QImage::Format_ARGB32);
  device.setDotsPerMeterX(3780);
  device.setDotsPerMeterY(3780);
  const double dpi = device.dotsPerMeterY() * 0.0254;
  SheetPicture picture = PictureOf(*sheet, PageArea(*sheet), dpi, &device);
  ASSERT_EQ(picture.lines.size(), c.lines.size());
  const QRectF box = symbol->Bounds();
  const double fullPoints = 0.003 * picture.scale * 72 / device.logicalDpiY();
  for (size_t i = 0; i < c.lines.size(); ++i) {
    const PlacedLine& line = picture.lines[i];
    if (c.lines[i].endsWith(QChar(0x2026)))
      EXPECT_TRUE(line.text.endsWith(QChar(0x2026))) << line.text.toStdString();
    else
      EXPECT_EQ(line.text, c.lines[i]);
    // Inside the box, centred on it, never below 70 % of the size.
    EXPECT_LE(line.bounds.width(), box.width() * picture.scale);
    EXPECT_NEAR(line.baselineStart.x() + line.bounds.width() / 2,
                (box.center().x()) * picture.scale, 0.5);
    EXPECT_GE(line.font.pointSizeF(), fullPoints * kSmallestShrink - 0.01);
    if (c.fullSize) {
      EXPECT_NEAR(line.font.pointSizeF(), fullPoints, 0.01);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LabelFitting,
    testing::Values(
        // Lines that fit stay as they are.
        LabelCase{"Fits", "Ann Example\rChief of Staff", {"Ann Example", "Chief of Staff"}, true},
        // A line ends at a CR LF, an LF or a CR; breaks at the end show nothing.
        LabelCase{"LineEnds",
                  "Ann Example\r\nChief\nStaff\r\n\r",
                  {"Ann Example", "Chief", "Staff"},
                  true},
        // A long name wraps at the blank that balances its two lines, at full size.
        LabelCase{"Wraps",
                  "Bartholomew Fitzgerald-Montgomery\rFinance",
                  {"Bartholomew", "Fitzgerald-Montgomery", "Finance"},
                  true},
        // A long word cannot wrap: it shrinks, then is cut.
        LabelCase{"NoBlankIsCut",
                  "Fitzgerald-Montgomery-Lowerditchling-Upperbeeding\rFinance",
                  {"Fitzgerald…", "Finance"},
                  false},
        // Both lines wrap where the box has the height for four lines.
        LabelCase{"BothWrap",
                  "Bartholomew Fitzgerald-Montgomery\rResearch and Development, Europe",
                  {"Bartholomew", "Fitzgerald-Montgomery", "Research and", "Development, Europe"},
                  true}),
    [](const testing::TestParamInfo<LabelCase>& info) { return std::string(info.param.name); });

TEST_F(SheetExport, SvgCentresTextOnTheBoxAndNamesAFontList) {
  ExportResult r = ExportSheets({first}, folder.Path() + "/chart.svg");
  ASSERT_TRUE(r) << r.error;
  const std::string svg = Slurp(r.files.at(0));
  EXPECT_NE(svg.find("text-anchor=\"middle\""), std::string::npos);
  // The box's middle lies 148.5 mm from the left: 561.33 px at 3,780 dots a metre.
  EXPECT_NE(svg.find("<text x=\"561.33\""), std::string::npos) << svg;
  std::smatch family;
  ASSERT_TRUE(std::regex_search(svg, family, std::regex("font-family=\"([^\"]*)\"")));
  EXPECT_TRUE(family[1].str().find("sans-serif") != std::string::npos) << family[1];
}

struct WarningCase {
  const char* name;
  double width, height;  // of the sheet, metres
  const char* file;
  const char* warning;  // a part of the one warning expected; "" for none
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.name; }

class ExportWarnings : public SheetExport, public testing::WithParamInterface<WarningCase> {};

TEST_P(ExportWarnings, NameThePageTooLargeOrTheImageTooCoarse) {
  const WarningCase& c = GetParam();
  second->Setup()->SetWidth(c.width);
  second->Setup()->SetHeight(c.height);
  ExportResult r = ExportSheets({first, second}, folder.Path() + "/" + c.file);
  ASSERT_TRUE(r) << r.error;
  if (std::string(c.warning).empty()) {
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    return;
  }
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_NE(r.warnings[0].find(c.warning), std::string::npos) << r.warnings[0];
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExportWarnings,
    testing::Values(
        // Paper sizes pass silently.
        WarningCase{"A3Pdf", 0.42, 0.297, "c.pdf", ""},
        // A PDF page beyond 200 inches is named with its size.
        WarningCase{"WidePdf", 6.0, 0.2, "c.pdf", "page 2 is 236 by 8 inches"},
        // So is a tall SVG page, in its own file.
        WarningCase{"TallSvg", 0.2, 5.2, "c.svg", "c-02.svg: the page is 8 by 205 inches"},
        // A long sheet is drawn coarsely in PNG (30,000 pixels at most a side).
        WarningCase{"CoarsePng", 10.0, 0.05, "c.png", "c-02.png: drawn at only 76.2 dots"}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

// Page files made while a chart is drawn: sheets handed over one by one as
// they are finished, while the next ones are still being drawn.
// SVG pages pay for a second page thread from 128 pages on.
constexpr size_t kPlanned = 130;

class PagesAhead : public SheetExport {
 protected:
  // Page k of the chart: a manager over one report, joined, with labels;
  // page 8 too wide for PDF viewers when `wide`, for a size warning.
  std::shared_ptr<EmbeddedSheet> DrawSheet(size_t k, bool wide = false) {
    auto sheet = document->AddSheet("Sheet " + std::to_string(document->SheetList().size() + 1));
    if (wide && k == 7) {
      sheet->Setup()->SetSizeCode(-2);
      sheet->Setup()->SetWidth(6.0);
    }
    auto boss = sheet->Place(4, "Box.sym", 0.15, 0.15);
    auto report = sheet->Place(4, "Box.sym", 0.1 + 0.001 * static_cast<double>(k), 0.05);
    boss->DrawingObjects()[1]->SetText("Boss " + std::to_string(k) + "\rBoard");
    report->DrawingObjects()[1]->SetText("Report " + std::to_string(k) + "\rSales");
    auto joint = sheet->AddConnector();
    joint->AttachEnd(0, nullptr, 1, boss);
    joint->AttachEnd(1, nullptr, 1, report);
    return sheet;
  }

  // Whether the page threads have staged a file in `out` beside the
  // `already` there, waiting up to ten seconds for it.
  bool Staged(size_t already) const {
    for (int wait = 0; wait < 1000; ++wait) {
      if (out.Names().size() > already) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  test::TempFolder out;
};

TEST_F(PagesAhead, GiveTheFilesOfTheExportAfterTheDrawing) {
  // PNG pages pay for a second thread from two pages on.
  for (const auto& [kind, planned] : {std::pair{"svg", kPlanned}, std::pair{"png", size_t{3}}}) {
    const std::string path = out.Path(std::string("ahead.") + kind);
    PageFilesAhead ahead(path, planned);
    if (!ahead.Started()) GTEST_SKIP() << "one core: the pages are made after the drawing";
    std::vector<std::shared_ptr<EmbeddedSheet>> drawn;
    for (size_t k = 0; k < planned; ++k) {
      drawn.push_back(DrawSheet(k, std::string(kind) == "svg"));
      ahead.SheetDrawn(drawn.back());
    }
    EXPECT_TRUE(Staged(out.Names().size())) << "nothing made before the drawing ended";
    std::optional<ExportResult> early = ahead.Finish(drawn);
    ASSERT_TRUE(early) << kind;
    ASSERT_TRUE(*early) << early->error;
    const ExportResult after = ExportSheets(drawn, out.Path(std::string("after.") + kind));
    ASSERT_TRUE(after) << after.error;
    ASSERT_EQ(early->files.size(), planned);
    ASSERT_EQ(after.files.size(), planned);
    for (size_t k = 0; k < planned; ++k)
      ASSERT_EQ(Slurp(early->files[k]), Slurp(after.files[k])) << early->files[k];
    std::vector<std::string> warnings = early->warnings;
    for (std::string& w : warnings) w.replace(w.find("ahead"), 5, "after");
    EXPECT_EQ(warnings, after.warnings);
    EXPECT_EQ(warnings.size(), std::string(kind) == "svg" ? 1u : 0u);
  }
}

struct AheadCase {
  const char* name;
  size_t drawn;          // sheets drawn and handed over of the kPlanned
  bool finished;         // the drawing ended and asked for the files
  const char* inTheWay;  // a file of a page's name there before, not a page; "" for none
  const char* error;     // what Finish says; "" when it leaves the export to the caller
};

void PrintTo(const AheadCase& c, std::ostream* os) { *os << c.name; }

class PagesAheadLeft : public PagesAhead, public testing::WithParamInterface<AheadCase> {};

TEST_P(PagesAheadLeft, LeaveNoFileOrTemporaryBehind) {
  const AheadCase& c = GetParam();
  // The fixture's symbol file, read as an input, is no concern of these
  // rows: only the page files are.
  ForgetInputs();
  const std::string theirs = *c.inTheWay ? out.Write(c.inTheWay, "their drawing") : "";
  {
    PageFilesAhead ahead(out.Path("chart.svg"), kPlanned);
    if (!ahead.Started()) GTEST_SKIP() << "one core: the pages are made after the drawing";
    std::vector<std::shared_ptr<EmbeddedSheet>> drawn;
    for (size_t k = 0; k < c.drawn; ++k) {
      drawn.push_back(DrawSheet(k));
      ahead.SheetDrawn(drawn.back());
      // Pages are staged before the drawing ends (a page in the way may
      // stop them all first).
      if (k + 1 == std::min(c.drawn, kPlanned) && !*c.inTheWay) {
        ASSERT_TRUE(Staged(0));
      }
    }
    if (c.finished) {
      std::optional<ExportResult> early = ahead.Finish(drawn);
      if (!*c.error) {
        EXPECT_FALSE(early);
      } else {
        ASSERT_TRUE(early);
        EXPECT_EQ(early->error, theirs + c.error);
        EXPECT_EQ(early->problem, WriteProblem::Exists);
        EXPECT_TRUE(early->files.empty());
      }
    }
  }
  EXPECT_EQ(out.Names(),
            *c.inTheWay ? std::vector<std::string>{c.inTheWay} : std::vector<std::string>{});
  if (*c.inTheWay) {
    EXPECT_EQ(Slurp(theirs), "their drawing");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, PagesAheadLeft,
                         testing::Values(
                             // The drawing stopped part of the way: the chart is not exported.
                             AheadCase{"DrawingStopped", 60, true, "", ""},
                             // More sheets than planned: left to the export after the drawing.
                             AheadCase{"OneSheetTooMany", kPlanned + 1, true, "", ""},
                             // Given up before the end (a failure on the way out).
                             AheadCase{"NeverFinished", kPlanned, false, "", ""},
                             // A page file's name taken by another file: the export's own failure.
                             AheadCase{"AFileInTheWay", kPlanned, true, "chart-005.svg",
                                       ": not written: a file of that name exists"}),
                         [](const testing::TestParamInfo<AheadCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(SheetExport, PdfOutlineHasOneEntryPerPageNestedAndLinksLeadToTheirPages) {
  auto third = document->AddSheet("Third");
  PageOutline outline;
  outline.pages = {{"Ann", 0}, {"Bob", 1}, {"Cy, Di", 2}};
  outline.links = {{1, 0.10, 0.09, 0.20, 0.11, 2}, {3, 0.01, 0.01, 0.05, 0.02, 2}};
  ExportResult r =
      ExportSheets(document->SheetList(), folder.Path() + "/chart.pdf", {false, &outline});
  ASSERT_TRUE(r) << r.error;
  QPDF pdf;
  pdf.processFile(r.files.at(0).c_str());
  QPDFOutlineDocumentHelper outlines(pdf);
  std::vector<QPDFOutlineObjectHelper> top = outlines.getTopLevelOutlines();
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].getTitle(), "Ann");
  ASSERT_EQ(top[0].getKids().size(), 1u);
  EXPECT_EQ(top[0].getKids()[0].getTitle(), "Bob");
  ASSERT_EQ(top[0].getKids()[0].getKids().size(), 1u);
  EXPECT_EQ(top[0].getKids()[0].getKids()[0].getTitle(), "Cy, Di");
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(top[0].getDestPage().getObjGen(), pages[0].getObjGen());
  // The link of page 1 covers its area, in points, and leads to page 2.
  QPDFObjectHandle annots = pages[0].getKey("/Annots");
  ASSERT_TRUE(annots.isArray());
  ASSERT_EQ(annots.getArrayNItems(), 1);
  QPDFObjectHandle link = annots.getArrayItem(0);
  EXPECT_EQ(link.getKey("/Subtype").getName(), "/Link");
  EXPECT_NEAR(link.getKey("/Rect").getArrayItem(0).getNumericValue(), 0.10 / 0.0254 * 72, 0.01);
  EXPECT_NEAR(link.getKey("/Rect").getArrayItem(3).getNumericValue(), 0.11 / 0.0254 * 72, 0.01);
  EXPECT_EQ(link.getKey("/Dest").getArrayItem(0).getObjGen(), pages[1].getObjGen());
  EXPECT_EQ(pages[2].getKey("/Annots").getArrayNItems(), 1);
  EXPECT_EQ(pages[1].getKey("/Annots").getArrayNItems(), 0);
}

}  // namespace
}  // namespace tavlen::host
