#include "host/banded_image.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <string>

#include "host/embedded_host.h"
#include "host/gui_application.h"
#include "host/sheet_renderer.h"
#include "support/temp_folder.h"

namespace tavlen::host {
namespace {

// Curves, a slanting line and a label: the thin lines Qt cuts at an image's
// edge, besides the fills it does not.
const char* kRoundSymbol =
    "<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
    "<rect x=\"-20\" y=\"-20\" width=\"40\" height=\"20\" rx=\"4\" fill=\"#ddeeff\" "
    "stroke=\"#203040\" stroke-width=\"0.3\"/>\n"
    "<ellipse cx=\"-14\" cy=\"-10\" rx=\"3\" ry=\"5\" fill=\"none\" stroke=\"#802020\" "
    "stroke-width=\"0.2\"/>\n"
    "<line x1=\"-19\" y1=\"-1\" x2=\"19\" y2=\"-19\" stroke=\"#208020\" stroke-width=\"0.25\"/>\n"
    "<text x=\"0\" y=\"-10\" font-size=\"3\" font-weight=\"bold\">Name\nTitle</text>\n"
    "</svg>\n";

struct BandCase {
  const char* name;
  double width, height;  // the sheet, metres
  double dpi;
  unsigned threads;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandedImage : public testing::TestWithParam<BandCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnsureGuiApplication());
    folder.Write("Round.sym", kRoundSymbol);
  }
  test::TempFolder folder;
  std::shared_ptr<EmbeddedHost> host = EmbeddedHost::Create(folder.Path());
};

// Boxes at uneven places across the whole sheet, each joined to the one
// before, so that many are cut where bands meet.
TEST_P(BandedImage, GivesThePixelsOfOnePainter) {
  const BandCase& c = GetParam();
  auto document = host->NewDocument();
  auto sheet = document->AddSheet("Bands");
  sheet->Setup()->SetSizeCode(-2);
  sheet->Setup()->SetWidth(c.width);
  sheet->Setup()->SetHeight(c.height);
  const char* names[] = {"Ann Example\rChief of Staff", "Zoë Ångström\rÉquipe", "王小明\r经理",
                         "Bartholomew Fitzgerald-Montgomery\rHead of Lower Ditchling"};
  std::shared_ptr<PlacedSymbol> before;
  for (int i = 0; i < 120; ++i) {
    const double u = std::fmod(i * 0.618034, 1.0), v = std::fmod(i * 0.414214, 1.0);
    auto box =
        sheet->Place(4, "Round.sym", 0.02 + u * (c.width - 0.04), 0.02 + v * (c.height - 0.02));
    box->DrawingObjects()[3]->SetText(names[i % 4]);
    if (before) {
      auto line = sheet->AddConnector();
      line->AttachEnd(0, nullptr, 1, before);
      line->AttachEnd(1, nullptr, 1, box);
    }
    before = box;
  }
  const QRectF area = PageArea(*sheet);
  const QImage one = SheetImage(*sheet, area, c.dpi, nullptr, 1);
  const QImage banded = SheetImage(*sheet, area, c.dpi, nullptr, c.threads);
  ASSERT_FALSE(one.isNull());
  ASSERT_EQ(banded.size(), one.size());
  long differing = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) differing += one.pixel(x, y) != banded.pixel(x, y);
  EXPECT_EQ(differing, 0) << "of " << one.width() << " x " << one.height() << " pixels";
}

INSTANTIATE_TEST_SUITE_P(Table, BandedImage,
                         testing::Values(
                             // An upright page: bands of rows, pens over a pixel, labels to read.
                             BandCase{"PageInRows", 0.21, 0.297, 150, 4},
                             // A page on its side: bands of columns.
                             BandCase{"PageInColumns", 0.297, 0.21, 150, 6},
                             // A wide sheet drawn small: bands of columns, pens under a pixel.
                             BandCase{"WideSheetInColumns", 4.0, 0.3, 12, 8},
                             // A tall sheet drawn small: bands of rows, pens under a pixel.
                             BandCase{"TallSheetInRows", 0.3, 4.0, 12, 8},
                             // Labels of a few pixels, on three threads.
                             BandCase{"SmallLabels", 2.0, 0.5, 8, 3}));

}  // namespace
}  // namespace tavlen::host
