/*
 * Places single boxes through PlaceNode on an embedded host and checks where they land, what text
 * they carry and how each failure is told. The fixture makes a current sheet and a one-mark box
 * symbol. Each test then adds a node whose key carries two labels and a symbol file and whose Tag
 * carries the coordinates, and passes it on with offsets, a page number and a head flag. A symbol
 * that cannot be placed gives a message, while a thrown failure gives an error report; both return
 * null. The placers defined here replace the pass-through one in run.objSymbolPlacer to show that
 * step on its own.
 */
#include "drawing/node_placement.h"

#include "drawing_fixture.h"
#include "hierarchy/node_tree.h"
#include "hostif/error_reporter.h"
#include "hostif/trap.h"
#include "localization/text_ids.h"

namespace tavlen {
namespace {

// The four values all differ, so a result shows which pair was read and whether x and y were
// swapped.
constexpr const char* kTag = "FirstX=0.1FirstY=0.05SecondX=0.2SecondY=0.07";

class PlaceNodeTest : public test::DrawingFixture {
 protected:
  // The base SetUp has to run first: it creates the document that Sheet() adds to. Sheet() also
  // stores the new sheet in run.objSheet, so PlaceNode must not be called before it.
  void SetUp() override {
    DrawingFixture::SetUp();
    sheet = Sheet();
    box = folder.Write("Box.sym", test::BoxSymbol(test::Mark(0, 0)));
  }
  Node& Add(const std::string& key) {
    Node& node = tree.Add(key, "text");
    node.SetTag(kTag);
    return node;
  }
  std::shared_ptr<host::EmbeddedSheet> sheet;
  std::string box;
  NodeTree tree;
  RecordingMessageService messages;
};

struct WhereCase {
  int16_t page;
  bool pageHead;
  double x, y;  // page coordinates expected, before the offsets
};

void PrintTo(const WhereCase& c, std::ostream* os) {
  *os << "page " << c.page << (c.pageHead ? " head" : "");
}

class PlaceNodeWhere : public PlaceNodeTest, public testing::WithParamInterface<WhereCase> {};

TEST_P(PlaceNodeWhere, UsesTheCoordinatesOfThePage) {
  Node& node = Add("1;A^B^" + box);
  auto symbol = PlaceNode(run, messages, node, 0.01, 0.02, GetParam().page, GetParam().pageHead);
  ASSERT_TRUE(symbol);
  auto placed = std::dynamic_pointer_cast<host::PlacedSymbol>(symbol);
  // The offsets are added to the chosen pair: the head of page 2 is expected at x = 0.2 + 0.01 =
  // 0.21 and y = 0.07 + 0.02 = 0.09. The tolerance only absorbs rounding in the sums.
  EXPECT_NEAR(placed->Origin().x(), GetParam().x + 0.01, 1e-12);
  EXPECT_NEAR(placed->Origin().y(), GetParam().y + 0.02, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Table, PlaceNodeWhere,
                         testing::Values(
                             // The head flag has no effect on page 1.
                             WhereCase{1, true, 0.1, 0.05},
                             // The head of a later page stands at its second-page place.
                             WhereCase{2, true, 0.2, 0.07},
                             // Every other box of a later page is on its first page.
                             WhereCase{2, false, 0.1, 0.05}));

TEST_F(PlaceNodeTest, WritesBothLinesIntoTheFirstTextObjectOnly) {
  folder.Write("Two.sym",
               "<svg><rect width=\"4\" height=\"2\"/><text>keep 1</text><text>keep 2</text></svg>");
  // The key names the file without a folder; the host was created on the test folder, where
  // Two.sym was written.
  auto symbol = PlaceNode(run, messages, Add("1;Ann^Chief^Two.sym"), 0, 0, 1, true);
  ASSERT_TRUE(symbol);
  auto members = symbol->DrawingObjects();
  // Member 0 is the rectangle, so the first text object is member 1. Its old text is replaced, not
  // extended.
  EXPECT_EQ(members[1]->Text(), "Ann\rChief");
  EXPECT_EQ(members[2]->Text(), "keep 2");
  // Two lines are written, but the symbol counts a single update.
  EXPECT_EQ(std::dynamic_pointer_cast<host::PlacedSymbol>(symbol)->Updates(), 1);

  auto empty = PlaceNode(run, messages, Add("2;^^" + box), 0, 0, 1, false);
  // Empty labels still leave the separator, and the symbol's earlier text does not survive.
  EXPECT_EQ(empty->DrawingObjects()[1]->Text(), "\r");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PlaceNodeTest, ASymbolNotPlacedIsToldWithItsFile) {
  ScopedErrorCapture errors;
  std::string missing = folder.Path() + "/Missing.sym";
  EXPECT_EQ(PlaceNode(run, messages, Add("1;A^B^" + missing), 0, 0, 1, true), nullptr);
  // A key without "^" names no file at all.
  EXPECT_EQ(PlaceNode(run, messages, Add("no labels"), 0, 0, 1, true), nullptr);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text, ResourceText(kTextSymbolNotPlaced) + ": " + missing);
  EXPECT_EQ(messages.shown[0].title, ResourceText(kTextTitle));
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::None);
  EXPECT_EQ(messages.shown[1].text, ResourceText(kTextSymbolNotPlaced) + ": ");
  EXPECT_TRUE(errors.reports.empty());
  // Neither failed call leaves a partly placed symbol on the sheet.
  EXPECT_EQ(sheet->Symbols().size(), 0u);
}

// Hands back a symbol of its own instead of the one placed.
class SwappingPlacer : public SymbolPlacer {
 public:
  explicit SwappingPlacer(std::shared_ptr<HostDrawingObject> other) : other_(std::move(other)) {}
  void Place(std::shared_ptr<HostContext>& context, std::string& file,
             std::shared_ptr<HostDrawingObject>& symbol) override {
    sawApplication = context && context->VexApplication() != nullptr;
    sawFile = file;
    symbol = other_;
  }
  bool sawApplication = false;
  std::string sawFile;

 private:
  std::shared_ptr<HostDrawingObject> other_;
};

class FailingPlacer : public SymbolPlacer {
 public:
  void Place(std::shared_ptr<HostContext>&, std::string&,
             std::shared_ptr<HostDrawingObject>&) override {
    throw Failure(5, "the placer failed");
  }
};

TEST_F(PlaceNodeTest, GoesOnWithTheSymbolThePlacerHandsBack) {
  // This symbol is placed directly on the sheet, before PlaceNode runs, so it differs from the one
  // PlaceNode places itself.
  auto other = sheet->Place(4, box, 0, 0);
  auto placer = std::make_shared<SwappingPlacer>(other);
  run.objSymbolPlacer = placer;
  auto symbol = PlaceNode(run, messages, Add("1;Ann^Chief^" + box), 0, 0, 1, true);
  EXPECT_EQ(symbol, other);
  // The labels go into the symbol handed back, so the placer has to run before the text is
  // written.
  EXPECT_EQ(other->DrawingObjects()[1]->Text(), "Ann\rChief");
  EXPECT_TRUE(placer->sawApplication);
  EXPECT_EQ(placer->sawFile, box);
}

TEST_F(PlaceNodeTest, APlacerFailureIsReportedAndGivesNoSymbol) {
  run.objSymbolPlacer = std::make_shared<FailingPlacer>();
  ScopedErrorCapture errors;
  EXPECT_EQ(PlaceNode(run, messages, Add("1;A^B^" + box), 0, 0, 1, true), nullptr);
  // The exception does not leave PlaceNode: it becomes one report under this source, and the
  // caller sees only the null result.
  EXPECT_EQ(errors.CountFrom("zutTavlen.frmWizard:PlaceNode"), 1);
  EXPECT_EQ(sheet->Symbols().size(), 1u);  // the host placed it all the same
}

TEST_F(PlaceNodeTest, InsertTextReportsAMissingSymbol) {
  ScopedErrorCapture errors;
  std::shared_ptr<HostDrawingObject> none;
  InsertText(none, "a", "b");
  EXPECT_EQ(errors.CountFrom("zutTavlen.frmWizard:InsertText()"), 1);
}

}  // namespace
}  // namespace tavlen
