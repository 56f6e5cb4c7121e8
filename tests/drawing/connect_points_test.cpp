#include "drawing/connect_points.h"

#include <set>

#include "drawing_fixture.h"
#include "hostif/error_reporter.h"

namespace tavlen {
namespace {

// A 40 x 20 mm box and the marks of the case (each mark's second attribute
// set names it), placed with its bottom middle at (0.1, 0.1).
struct MarkCase {
  std::string marks;
  std::string name;      // the reference point asked for
  std::string expected;  // the name of the mark returned, "" for none
};

std::string M(double x, double y, const char* id, const char* set = "_ConnectPoint") {
  return "<circle cx=\"" + std::to_string(x) + "\" cy=\"" + std::to_string(y) +
         "\" r=\"0.5\" fill=\"none\" data-attribute-sets=\"" + set + " " + id + "\"/>";
}

std::string Line(double y, const char* id) {
  return "<line x1=\"-1\" x2=\"1\" y1=\"" + std::to_string(y) + "\" y2=\"" + std::to_string(y) +
         "\" data-attribute-sets=\"_ConnectPoint " + id + "\"/>";
}

const std::string kTop = M(0, -20, "top");
const std::string kBottom = M(0, 0, "bottom");
const std::string kLeft = M(-20, -10, "left");

void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name << " -> " << c.expected; }

class ClosestMark : public test::DrawingFixture, public testing::WithParamInterface<MarkCase> {};

TEST_P(ClosestMark, IsFoundByTheRules) {
  auto sheet = Sheet();
  folder.Write("S.sym", "<svg><rect x=\"-20\" y=\"-20\" width=\"40\" height=\"20\"/>" +
                            GetParam().marks + "</svg>");
  auto symbol = sheet->Place(4, "S.sym", 0.1, 0.1);
  ASSERT_TRUE(symbol) << sheet->LastPlacementError();
  ScopedErrorCapture errors;
  auto mark = GetConnectPointObject(run, symbol, GetParam().name);
  std::string found = mark ? mark->AttributeSets().at(1)->Name() : "";
  EXPECT_EQ(found, GetParam().expected);
  EXPECT_TRUE(errors.reports.empty());
  EXPECT_FALSE(run.objGeometryService);  // held only while searching
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosestMark,
    testing::Values(
        // One mark is the answer for every name, whatever its distance.
        MarkCase{kLeft, "TopPoint", "left"}, MarkCase{kLeft, "BottomPoint", "left"},
        MarkCase{kLeft, "RightPoint", "left"},
        // The top and the bottom middle find their own marks.
        MarkCase{(kBottom + kTop), "TopPoint", "top"},
        MarkCase{(kTop + kBottom), "BottomPoint", "bottom"},
        // Equal distances keep the earlier mark.
        MarkCase{Line(-5, "first") + Line(-5, "second"), "BottomPoint", "first"},
        // A mark within a micrometre of the point ends the search, even
        // though a later mark lies exactly on it.
        MarkCase{(Line(-0.0005, "near") + Line(0, "on")), "BottomPoint", "near"},
        // Any other name measures from the sheet's point (0, 0).
        MarkCase{(kTop + kBottom), "Centre", "bottom"},
        // Only the exact set name makes a mark.
        MarkCase{M(0, 0, "lower", "_connectpoint"), "BottomPoint", ""},
        // Marks directly inside a group are found...
        MarkCase{("<g>" + kLeft + "</g>"), "TopPoint", "left"},
        // ...marks two group levels down are not.
        MarkCase{("<g><g>" + kLeft + "</g></g>"), "TopPoint", ""},
        // The marks before a group stay in the list.
        MarkCase{(kTop + "<g>" + kLeft + "</g>"), "TopPoint", "top"}));

using ConnectPoints = test::DrawingFixture;

TEST_F(ConnectPoints, OnlySymbolsAndGroupsHaveConnectPoints) {
  auto sheet = Sheet();
  folder.Write("G.sym", "<svg><text>t</text><g>" + M(0, 0, "inner") + "</g></svg>");
  auto symbol = sheet->Place(4, "G.sym", 0, 0);
  auto members = symbol->DrawingObjects();
  EXPECT_EQ(GetConnectPointObject(run, members[0], "TopPoint"), nullptr);  // a text object
  auto inner = GetConnectPointObject(run, members[1], "TopPoint");         // a group
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->AttributeSets().at(1)->Name(), "inner");
  run.aConnectPoints.clear();
  EXPECT_EQ(FindClosestConnectPointIndex(run, 0, 0), 0);

  ScopedErrorCapture errors;
  EXPECT_EQ(GetConnectPointObject(run, nullptr, "TopPoint"), nullptr);
  EXPECT_EQ(errors.CountFrom("zutTavlen.frmWizard:GetConnectPointObject"), 1);
}

// What a full search over the symbol's marks finds, asked directly.
std::shared_ptr<HostDrawingObject> FullSearch(DrawingRun& run,
                                              const std::shared_ptr<HostDrawingObject>& symbol,
                                              double x, double y) {
  FindAllConnectPoints(run, symbol);
  const int i = FindClosestConnectPointIndex(run, x, y);
  return i == 0 ? nullptr : run.aConnectPoints[static_cast<size_t>(i - 1)].pointObject;
}

// Boxes of one symbol file get their mark from what the first box's search
// found, but only where rounding cannot change the choice: on a tie (the
// left point halfway between a top and a bottom mark) every box is
// searched anew, and each must get what its own search finds.
TEST_F(ConnectPoints, EveryBoxGetsWhatItsOwnSearchFinds) {
  auto sheet = Sheet();
  folder.Write("Tie.sym", "<svg><rect x=\"-20\" y=\"-20\" width=\"40\" height=\"20\"/>" + kTop +
                              kBottom + "</svg>");
  folder.Write("Box.sym", "<svg><rect x=\"-20\" y=\"-20\" width=\"40\" height=\"20\"/>" + kTop +
                              kBottom + kLeft + "</svg>");
  ScopedErrorCapture errors;
  std::set<std::string> tieAnswers;
  for (int k = 0; k < 400; ++k) {
    // Irregular places, some far out on a wide sheet.
    const double x = 0.0137 * k * k + (k % 7) * 311.3, y = 0.0291 * k + (k % 5) * 0.7;
    for (const char* file : {"Tie.sym", "Box.sym"}) {
      auto symbol = sheet->Place(4, file, x, y);
      ASSERT_TRUE(symbol);
      double xmin, ymin, xmax, ymax;
      symbol->Range(xmin, ymin, xmax, ymax);
      const struct {
        const char* name;
        double x, y;
      } points[] = {{"TopPoint", (xmin + xmax) / 2, ymax},
                    {"BottomPoint", (xmin + xmax) / 2, ymin},
                    {"LeftPoint", xmin, (ymin + ymax) / 2}};
      for (const auto& p : points) {
        auto found = GetConnectPointObject(run, symbol, p.name);
        ASSERT_EQ(found, FullSearch(run, symbol, p.x, p.y)) << file << " " << p.name << " " << k;
        if (file == std::string("Tie.sym") && p.name == std::string("LeftPoint"))
          tieAnswers.insert(found->AttributeSets().at(1)->Name());
      }
    }
  }
  EXPECT_EQ(tieAnswers.size(), 2u);  // rounding picks either mark of the tie
  EXPECT_TRUE(errors.reports.empty());
}

}  // namespace
}  // namespace tavlen
