/*
 * Feeds small SVG texts and temporary files to the symbol reader and checks the elements it
 * builds, the errors it reports and the distances measured to them. Text goes through
 * ParseSymbolText, files through ReadSymbolFile, and both give a result that tests true on success
 * and otherwise carries an error string. Inputs are in millimetres with y down, while expected
 * values are in metres with y up, so a literal on one side has to be converted before it is
 * compared with the other.
 */
#include "host/symbol_file.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/symbol_fixtures.h"
#include "support/temp_folder.h"

namespace tavlen::host {
namespace {

TEST(SymbolFile, TopLevelElementsBecomeMembersInOrderWithYUp) {
  SymbolReadResult r = ParseSymbolText(R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg">
  <title>Box</title>
  <rect x="-20" y="-10" width="40" height="10" data-attribute-sets="Outline, Frame"/>
  <script>alert(1)</script>
  <text x="0" y="-5" font-size="4" font-weight="bold" fill="#fff">Line one</text>
  <g><circle cx="0" cy="-10" r="1" data-attribute-sets="_ConnectPoint"/><g/></g>
  <path d="M 0 0 l 5 5 h 5 v -5 Z"/>
</svg>)");
  ASSERT_TRUE(r) << r.error;
  const auto& e = r.symbol->elements;
  // Fatal, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(e.size(), 4u);  // title and script are not drawn
  EXPECT_EQ(e[0].kind, ElementKind::Graphic);
  EXPECT_EQ(e[1].kind, ElementKind::Text);
  EXPECT_EQ(e[2].kind, ElementKind::Group);
  EXPECT_EQ(e[3].kind, ElementKind::Graphic);
  // Millimetres with y down become metres with y up.
  EXPECT_DOUBLE_EQ(e[0].bounds.left(), -0.020);
  // The rectangle covers y -10 to 0 in the file, which flips to 0 to 0.010. QRectF calls the
  // smaller y top, so top is the lower edge of the drawing here.
  EXPECT_DOUBLE_EQ(e[0].bounds.top(), 0.0);
  EXPECT_DOUBLE_EQ(e[0].bounds.bottom(), 0.010);
  // The list is split at the comma and the blank after it is dropped, so the second name is
  // "Frame", not " Frame".
  ASSERT_EQ(e[0].attributeSets.size(), 2u);
  EXPECT_EQ(e[0].attributeSets[1]->Name(), "Frame");
  EXPECT_FALSE(e[0].IsConnectPoint());
  EXPECT_EQ(e[1].text, "Line one");
  EXPECT_DOUBLE_EQ(e[1].anchor.y(), 0.005);
  EXPECT_DOUBLE_EQ(e[1].fontSize, 0.004);
  EXPECT_TRUE(e[1].bold);
  // The empty nested group counts as a member beside the circle.
  ASSERT_EQ(e[2].members.size(), 2u);
  EXPECT_TRUE(e[2].members[0].IsConnectPoint());
  // The relative commands visit (0,0), (5,5), (10,5) and (10,0), so file y 0 to 5 becomes -0.005
  // to 0.
  EXPECT_DOUBLE_EQ(e[3].bounds.bottom(), 0.0);
  EXPECT_DOUBLE_EQ(e[3].bounds.top(), -0.005);
  EXPECT_DOUBLE_EQ(r.symbol->bounds.right(), 0.020);
}

struct MalformedCase {
  const char* text;
  const char* error;  // part of the error text
};

// GoogleTest finds this by argument-dependent lookup and labels a failing case with its expected
// error instead of raw bytes.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.error; }

class MalformedSymbol : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedSymbol, IsRefusedWithItsLine) {
  SymbolReadResult r = ParseSymbolText(GetParam().text);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find(GetParam().error), std::string::npos) << r.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedSymbol,
    testing::Values(
        // Not well-formed XML.
        MalformedCase{"<svg>\n<rect x=\"1\"", "line 2"},
        // Another root element.
        MalformedCase{"<html/>", "root element is not <svg>"},
        // A rectangle without its height.
        MalformedCase{"<svg>\n\n<rect width=\"4\"/></svg>", "line 3: <rect> needs height"},
        // A length that is not a number.
        MalformedCase{"<svg><circle r=\"2cm\"/></svg>", "bad r \"2cm\""},
        // Transforms are outside the subset.
        MalformedCase{"<svg><rect width=\"1\" height=\"1\" transform=\"scale(2)\"/></svg>",
                      "transforms are not supported"},
        // Also on a group, whose members it would move.
        MalformedCase{
            "<svg><g transform=\"translate(5)\"><rect width=\"1\" height=\"1\"/></g></svg>",
            "<g> transforms are not supported"},
        // Arcs are outside the subset.
        MalformedCase{"<svg><path d=\"M0 0 A 5 5 0 0 1 10 0\"/></svg>", "'A' is not supported"},
        // A path whose command lacks numbers.
        MalformedCase{"<svg><path d=\"M0 0 L 5\"/></svg>", "needs a number"},
        // Groups nested beyond the limit.
        MalformedCase{"<svg><g><g><g><g><g><g><g><g><g><g><g><g><g><g><g><g><g/>"
                      "</g></g></g></g></g></g></g></g></g></g></g></g></g></g></g></g></svg>",
                      "nest too deep"},
        // A negative size.
        MalformedCase{"<svg><rect width=\"-1\" height=\"1\"/></svg>", "negative size"}));

TEST(SymbolFile, EntitiesAreNotExpanded) {
  SymbolReadResult r = ParseSymbolText(
      "<!DOCTYPE svg [<!ENTITY leak SYSTEM \"file:///etc/passwd\">]>"
      "<svg><text>&leak;</text></svg>");
  // Either outcome passes: a refusal, or a text element without the file's content, recognised by
  // the "root:" that a passwd file normally holds.
  if (r) {
    ASSERT_EQ(r.symbol->elements.size(), 1u);
    EXPECT_EQ(r.symbol->elements[0].text.find("root:"), std::string::npos);
  }
}

TEST(SymbolFile, ReadingIsBounded) {
  test::TempFolder folder;
  // The tags add 11 characters to the bound. Blanks inside the root are valid XML, so size is the
  // sole ground for refusal.
  std::string big = "<svg>" + std::string(kMaxSymbolFileBytes, ' ') + "</svg>";
  SymbolReadResult tooLarge = ReadSymbolFile(folder.Write("big.sym", big));
  EXPECT_FALSE(tooLarge);
  EXPECT_NE(tooLarge.error.find("larger than"), std::string::npos);
  SymbolReadResult missing = ReadSymbolFile(folder.Path() + "/none.sym");
  EXPECT_FALSE(missing);
  EXPECT_TRUE(ReadSymbolFile(folder.Write("box.sym", test::BoxSymbol())));
  // A file of exactly the bound is read whole.
  std::string atBound = test::BoxSymbol();
  // Newlines after the root element are legal XML, so the padding changes the size but not the
  // symbol.
  atBound.resize(kMaxSymbolFileBytes, '\n');
  EXPECT_TRUE(ReadSymbolFile(folder.Write("full.sym", atBound)));
}

TEST(SymbolFile, DistanceIsZeroInsideAClosedShapeAndToTheOutlineOutside) {
  SymbolReadResult r = ParseSymbolText(
      "<svg><circle cx=\"0\" cy=\"0\" r=\"1\" fill=\"none\"/><line x1=\"0\" y1=\"0\" x2=\"10\" "
      "y2=\"0\"/></svg>");
  ASSERT_TRUE(r) << r.error;
  QPointF nearest;
  // The point lies 0.2 mm from the centre of a 1 mm circle, and counts as inside even though the
  // fill is "none".
  EXPECT_DOUBLE_EQ(DistanceToGraphic(r.symbol->elements[0], QPointF(0.0002, 0), nearest), 0);
  // 3 mm from the centre, off the axes: the curve is measured, not a chord.
  const double diagonal = 0.003 / std::sqrt(2.0);
  // 3 mm less the 1 mm radius leaves 0.002. A chord between the axis points would pass 0.71 mm
  // from the centre and give about 0.0023, far beyond the tolerance.
  EXPECT_NEAR(DistanceToGraphic(r.symbol->elements[0], QPointF(diagonal, diagonal), nearest), 0.002,
              1e-5);
  EXPECT_NEAR(DistanceToGraphic(r.symbol->elements[1], QPointF(0.005, 0.002), nearest), 0.002,
              1e-12);
  // Each call shares this output point, so it now holds the foot of the perpendicular on the line,
  // (0.005, 0).
  EXPECT_NEAR(nearest.x(), 0.005, 1e-12);
}

}  // namespace
}  // namespace tavlen::host
