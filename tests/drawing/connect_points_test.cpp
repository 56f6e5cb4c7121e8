#include "drawing/connect_points.h"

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

}  // namespace
}  // namespace tavlen
