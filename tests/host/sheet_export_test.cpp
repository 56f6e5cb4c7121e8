#include "host/sheet_export.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <fstream>
#include <regex>
#include <sstream>

#include "host/gui_application.h"
#include "host/label_fit.h"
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
        // Several sheets are numbered before the extension.
        NamingCase{"a.b/out.PNG", 3, {"a.b/out-1.PNG", "a.b/out-2.PNG", "a.b/out-3.PNG"}},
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

}  // namespace
}  // namespace tavlen::host
