#include "drawing/chart_builder.h"

#include "drawing_fixture.h"
#include "hierarchy/key_record.h"
#include "hierarchy/tag_record.h"
#include "hostif/error_reporter.h"
#include "layout/extents.h"
#include "layout/hierarchy_map.h"
#include "layout/layout_constants.h"
#include "localization/text_ids.h"

namespace tavlen {
namespace {

// Replaces "{T}" and "{S}" with texts 1021 and 1022.
std::string Names(std::string text) {
  for (auto [mark, id] : {std::pair{"{T}", kTextSheetBase}, std::pair{"{S}", kTextSheetPage}}) {
    for (size_t at; (at = text.find(mark)) != std::string::npos;)
      text.replace(at, 3, ResourceText(id));
  }
  return text;
}

struct NameCase {
  std::vector<std::string> sheets;  // names already in the document
  std::string baseName;             // the run's base name before the call
  std::string expected;
  std::string expectedBase;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.expected; }

class SheetName : public test::DrawingFixture, public testing::WithParamInterface<NameCase> {};

TEST_P(SheetName, TakesTheFirstFreeNumbers) {
  for (const auto& s : GetParam().sheets) document->AddSheet(Names(s));
  run.vChartBaseName = Names(GetParam().baseName);
  EXPECT_EQ(CreateUniqueSheetName(run, *document), Names(GetParam().expected));
  EXPECT_EQ(run.vChartBaseName, Names(GetParam().expectedBase));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SheetName,
    testing::Values(
        // A document without charts.
        NameCase{{}, "", "{T} 1 {S} 1", "{T} 1"},
        // A chart of an earlier run takes base number 1.
        NameCase{{"{T} 1 {S} 1", "{T} 1 {S} 2"}, "", "{T} 2 {S} 1", "{T} 2"},
        // A name that merely begins with the candidate takes it: "12" takes 1.
        NameCase{{"{T} 12 {S} 1"}, "", "{T} 2 {S} 1", "{T} 2"},
        // Later sheets of a run keep its base name.
        NameCase{{"{T} 1 {S} 1", "Notes"}, "{T} 1", "{T} 1 {S} 2", "{T} 1"},
        // A long number takes each of its beginnings, large ones too.
        NameCase{{"{T} 1 {S} 1", "{T} 1 {S} 2000000", "Notes"}, "{T} 1", "{T} 1 {S} 3", "{T} 1"},
        // The comparison heeds letter case.
        NameCase{{"x{T} 1 {S} 1"}, "", "{T} 1 {S} 1", "{T} 1"}));

// The numbers are remembered between calls; names added in between, by the
// run or by anyone else, still count, and another document is read anew.
TEST_F(SheetName, KeepsTheRuleAsTheDocumentGrows) {
  auto next = [&](HostDocument& d) { return CreateUniqueSheetName(run, d); };
  EXPECT_EQ(next(*document), Names("{T} 1 {S} 1"));
  document->AddSheet(Names("{T} 1 {S} 1"));
  document->AddSheet(Names("{T} 1 {S} 23"));  // takes 2 and 23
  EXPECT_EQ(next(*document), Names("{T} 1 {S} 3"));
  document->AddSheet(Names("{T} 1 {S} 3"));
  EXPECT_EQ(next(*document), Names("{T} 1 {S} 4"));  // 23 is beyond the count of 3
  for (int i = 4; i <= 22; ++i) document->AddSheet(Names("{T} 1 {S} " + std::to_string(i)));
  document->AddSheet("Notes");
  EXPECT_EQ(next(*document), Names("{T} 1 {S} 24"));  // 23 sheets: now 23 counts
  auto other = host->NewDocument();
  EXPECT_EQ(next(*other), Names("{T} 1 {S} 1"));
}

class BuildOrgChartTest : public test::DrawingFixture {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    box = folder.Write("Box.sym", test::BoxSymbol(test::Mark(0, -20) + test::Mark(0, 0)));
  }
  Node& Add(const std::string& label, Node* parent, const std::string& file = "") {
    Node& n = tree.Add(
        std::to_string(tree.Count() + 1) + ";" + label + "^line 2^" + (file.empty() ? box : file),
        label);
    if (parent) tree.SetParent(n, parent);
    return n;
  }
  std::shared_ptr<host::EmbeddedSheet> SheetAt(size_t i) { return document->SheetList().at(i); }
  static std::shared_ptr<host::PlacedSymbol> Placed(const std::shared_ptr<HostDrawingObject>& o) {
    return std::dynamic_pointer_cast<host::PlacedSymbol>(o);
  }

  std::string box;
  NodeTree tree;
  ChartOptions options;
  LayoutRun layout;
  RecordingMessageService messages;
};

TEST_F(BuildOrgChartTest, DrawsEveryBoxAtItsPlaceAndJoinsEveryLink) {
  Node& root = Add("Root", nullptr);
  Add("A", &root);
  Node& b = Add("B", &root);
  Add("B1", &b);
  options.pageRule = PageRule::IgnorePageSize;
  BuildHierarchyMap(tree, options, layout);
  ScopedErrorCapture errors;
  ASSERT_TRUE(BuildOrgChart(tree, options, layout, run, messages));
  EXPECT_TRUE(errors.reports.empty());
  EXPECT_FALSE(run.objSheet);

  ASSERT_EQ(document->SheetList().size(), 1u);
  auto sheet = SheetAt(0);
  EXPECT_EQ(sheet->Name(), Names("{T} 1 {S} 1"));
  EXPECT_EQ(sheet->SetupValues().SizeCode(), 13);
  EXPECT_EQ(sheet->SetupValues().Flag(), -1);
  EXPECT_FALSE(sheet->SheetFlag());
  ASSERT_EQ(sheet->Symbols().size(), 4u);
  // The head's placement point lies mid-width, a fixed drop below the top.
  double dx = 0.297 / 2 - GetNodeFirstX(root.Tag());
  double dy = 0.210 - kPageHeadDrop - GetNodeFirstY(root.Tag());
  for (Node& node : tree) {
    auto symbol = sheet->Symbols().at(static_cast<size_t>(GetSymbolIndex(node) - 1));
    EXPECT_NEAR(symbol->Origin().x(), GetNodeFirstX(node.Tag()) + dx, 1e-12) << node.Text();
    EXPECT_NEAR(symbol->Origin().y(), GetNodeFirstY(node.Tag()) + dy, 1e-12) << node.Text();
    EXPECT_EQ(symbol->Label(), node.Text() + "\rline 2");
  }
  ASSERT_EQ(sheet->Connectors().size(), 3u);
  for (const auto& c : sheet->Connectors()) {
    EXPECT_EQ(c->Setting(1), 0.005);
    EXPECT_EQ(c->Setting(2), 0.005);
    auto parent = Placed(c->EndAt(0).symbol);
    auto child = Placed(c->EndAt(1).symbol);
    ASSERT_TRUE(parent && child);
    // From the parent's bottom mark to the child's top mark.
    EXPECT_EQ(c->EndAt(0).connectPoint, parent->DrawingObjects()[3]);
    EXPECT_EQ(c->EndAt(1).connectPoint, child->DrawingObjects()[2]);
    EXPECT_EQ(c->EndAt(0).mode, 1);
  }
}

TEST_F(BuildOrgChartTest, FitsTheOnlySheetToTheDrawing) {
  Node& root = Add("Root", nullptr);
  Add("A", &root);
  Add("B", &root);
  options.pageRule = PageRule::AutoScale;
  BuildHierarchyMap(tree, options, layout);
  ASSERT_TRUE(BuildOrgChart(tree, options, layout, run, messages));
  auto sheet = SheetAt(0);
  SheetSize size = SheetSizeForExtents(layout);
  EXPECT_EQ(sheet->SetupValues().SizeCode(), -2);
  EXPECT_DOUBLE_EQ(sheet->SetupValues().Width(), size.width);
  EXPECT_DOUBLE_EQ(sheet->SetupValues().Height(), size.height);
  EXPECT_EQ(host->ViewState().Fits(), 1);
  DrawingOffsets o = CentredOffsets(layout, size.width, size.height);
  EXPECT_NEAR(sheet->Symbols()[0]->Origin().x(), GetNodeFirstX(root.Tag()) + o.dOffsetX, 1e-12);
  EXPECT_NEAR(sheet->Symbols()[0]->Origin().y(), GetNodeFirstY(root.Tag()) + o.dOffsetY, 1e-12);
}

TEST_F(BuildOrgChartTest, AChartOfOnePersonDrawsTheirBox) {
  Add("Alone", nullptr);
  options.pageRule = PageRule::AutoScale;
  BuildHierarchyMap(tree, options, layout);
  ASSERT_EQ(layout.iPageCount, 1);
  EXPECT_TRUE(BuildOrgChart(tree, options, layout, run, messages));
  ASSERT_EQ(document->SheetList().size(), 1u);
  ASSERT_EQ(SheetAt(0)->Symbols().size(), 1u);
  EXPECT_EQ(Placed(SheetAt(0)->Symbols()[0])->Label(), "Alone\rline 2");
  EXPECT_TRUE(SheetAt(0)->Connectors().empty());
}

// A build whose layout counted no page still adds and sets up its first sheet.
TEST_F(BuildOrgChartTest, AChartWithoutPagesLeavesOneEmptySheet) {
  Add("Alone", nullptr);
  options.pageRule = PageRule::IgnorePageSize;
  layout.iPageCount = 0;
  EXPECT_TRUE(BuildOrgChart(tree, options, layout, run, messages));
  ASSERT_EQ(document->SheetList().size(), 1u);
  EXPECT_EQ(SheetAt(0)->SetupValues().SizeCode(), 13);
  EXPECT_TRUE(SheetAt(0)->Symbols().empty());
}

// Page numbers are 16-bit: a chart that would take a document beyond 32,767
// sheets is refused before its first sheet, and the document keeps what it
// held. A chart alone never gets there (it has fewer pages than people).
TEST_F(BuildOrgChartTest, AChartBeyondTheDocumentsSheetLimitIsRefusedBeforeItsFirstSheet) {
  Node& root = Add("Root", nullptr);
  for (const char* manager : {"A", "B"}) Add("Report", &Add(manager, &root));
  options.pageRule = PageRule::NewPageAfterLevels;
  options.levels = 2;
  BuildHierarchyMap(tree, options, layout);
  ASSERT_EQ(layout.iPageCount, 3);
  for (long i = 0; i + layout.iPageCount <= kMaxChartPages; ++i)
    document->AddSheet("Earlier " + std::to_string(i));
  ScopedErrorCapture errors;
  EXPECT_FALSE(BuildOrgChart(tree, options, layout, run, messages));
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].description,
            "the chart would take 3 pages beside the document's 32,765 sheets; a document takes "
            "at most 32,767 (a new document has room for it)");
  EXPECT_EQ(document->SheetList().size(), 32765u);
}

TEST_F(BuildOrgChartTest, StopsAtASymbolThatIsNotPlacedAndKeepsWhatWasDrawn) {
  Node& root = Add("Root", nullptr);
  Add("A", &root);
  Add("B", &root, folder.Path() + "/Gone.sym");
  Add("C", &root);
  options.pageRule = PageRule::IgnorePageSize;
  BuildHierarchyMap(tree, options, layout);
  ScopedErrorCapture errors;
  EXPECT_FALSE(BuildOrgChart(tree, options, layout, run, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            ResourceText(kTextSymbolNotPlaced) + ": " + folder.Path() + "/Gone.sym");
  EXPECT_TRUE(errors.reports.empty());
  auto sheet = SheetAt(0);
  EXPECT_EQ(run.objSheet, sheet);
  EXPECT_EQ(sheet->Symbols().size(), 2u);
  ASSERT_EQ(sheet->Connectors().size(), 2u);
  EXPECT_TRUE(sheet->Connectors()[0]->Joined());
  EXPECT_TRUE(sheet->Connectors()[1]->EndAt(0).symbol);  // attached at its parent end only
  EXPECT_FALSE(sheet->Connectors()[1]->EndAt(1).symbol);
}

// One manager over everyone on one sheet, the largest chart the model
// allows: every symbol index stays within 16 bits and everything is drawn.
// The Tags are set by hand to keep the test to the builder.
TEST_F(BuildOrgChartTest, TheLargestChartDrawsCompletelyOnOneSheet) {
  Node& root = Add("Root", nullptr);
  root.SetTag(
      "FirstPageLevel=1SecondPageLevel=0SyblingNumber=1FirstPageNumber=1FirstPagePosition=1FirstX="
      "0FirstY=0."
      "0448272");
  for (int i = 1; i < 32767; ++i)
    Add("P", &root)
        .SetTag(
            "FirstPageLevel=2SecondPageLevel=0SyblingNumber=1FirstPageNumber=1FirstPagePosition="
            "1FirstX=0FirstY="
            "0");
  options.pageRule = PageRule::IgnorePageSize;
  layout.iPageCount = 1;
  ScopedErrorCapture errors;
  EXPECT_TRUE(BuildOrgChart(tree, options, layout, run, messages));
  for (const auto& r : errors.reports) ADD_FAILURE() << r.procedureSource << ": " << r.description;
  auto sheet = SheetAt(0);
  EXPECT_EQ(sheet->Symbols().size(), 32767u);
  EXPECT_EQ(sheet->Connectors().size(), 32766u);
  EXPECT_EQ(GetSymbolIndex(tree.Item(tree.Count())), 32767);
}

// Hands on every symbol after the first behind a view whose "Index" is
// shifted.
class IndexShiftingPlacer : public SymbolPlacer {
 public:
  class Shifted : public HostDrawingObject {
   public:
    Shifted(std::shared_ptr<HostDrawingObject> o, int32_t shift)
        : o_(std::move(o)), shift_(shift) {}
    int32_t Type() const override { return o_->Type(); }
    int32_t Index() const override { return o_->Index() + shift_; }
    std::vector<std::shared_ptr<HostDrawingObject>> DrawingObjects() override {
      return o_->DrawingObjects();
    }
    std::string Text() const override { return o_->Text(); }
    void SetText(const std::string& t) override { o_->SetText(t); }
    void UpdateGraphics() override { o_->UpdateGraphics(); }
    void Range(double& a, double& b, double& c, double& d) const override { o_->Range(a, b, c, d); }
    std::vector<std::shared_ptr<HostAttributeSet>> AttributeSets() override {
      return o_->AttributeSets();
    }
    std::shared_ptr<HostGeometry> GetGeometry() override { return o_->GetGeometry(); }

   private:
    std::shared_ptr<HostDrawingObject> o_;
    int32_t shift_;
  };
  explicit IndexShiftingPlacer(int32_t shift) : shift_(shift) {}
  void Place(std::shared_ptr<HostContext>&, std::string&,
             std::shared_ptr<HostDrawingObject>& symbol) override {
    if (++calls_ > 1) symbol = std::make_shared<Shifted>(symbol, shift_);
  }

 private:
  int32_t shift_;
  int calls_ = 0;
};

TEST_F(BuildOrgChartTest, ASymbolIndexBeyond16BitsStopsTheBuild) {
  Node& root = Add("Root", nullptr);
  Add("A", &root);
  Add("B", &root);
  options.pageRule = PageRule::IgnorePageSize;
  BuildHierarchyMap(tree, options, layout);
  run.makeSymbolPlacer = [] { return std::make_shared<IndexShiftingPlacer>(32766); };
  ScopedErrorCapture errors;
  EXPECT_FALSE(BuildOrgChart(tree, options, layout, run, messages));
  ASSERT_EQ(errors.CountFrom(" zutTavlen.frmWizard:BuildOrgChart"), 1);
  EXPECT_EQ(errors.reports[0].number, 6);
  EXPECT_EQ(SheetAt(0)->Symbols().size(), 2u);  // the root and A (index 32768) stay
  EXPECT_EQ(GetSymbolIndex(root), 1);
}

}  // namespace
}  // namespace tavlen
