// The sample chart drawn end to end: tree, layout, chart builder and the
// embedded host, checked on the host's document; and `tavlen sample`.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "cli/chart_output.h"
#include "hierarchy/key_record.h"
#include "hierarchy/sample_tree.h"
#include "host/embedded_host.h"
#include "layout/hierarchy_map.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "platform/runtime_paths.h"
#include "platform/symbol_location.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

// The sample's layout: every box's place in the page frame (metres).
const std::map<std::string, std::pair<double, double>> kSampleLayout = {
    {"Root", {0.0508, 0.0896544}},     {"Manager 1", {-0.0254, 0.0448272}},
    {"Manager 2", {0.127, 0.0448272}}, {"Position 1", {-0.0762, 0}},
    {"Position 2", {-0.0254, 0}},      {"Position 3", {0.0254, 0}},
    {"Position 4", {0.0762, 0}},       {"Position 5", {0.127, 0}},
    {"Position 6", {0.1778, 0}},
};
// A4 landscape, and where a page head's insertion point goes on it.
constexpr double kW = 0.297, kH = 0.210;
constexpr double kHeadX = kW / 2, kHeadY = kH - 0.0515544;

std::string SheetName(int page) {
  return ResourceText(kTextSheetBase) + " 1 " + ResourceText(kTextSheetPage) + " " +
         std::to_string(page);
}

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int PdfPages(const std::string& path) {
  std::string pdf = Slurp(path);
  std::regex page("/Type /Page\\b[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), {}));
}

// The box outline of a placed symbol: its first member.
QRectF Box(const host::PlacedSymbol& s) {
  double x0, y0, x1, y1;
  s.Members()[0].Range(x0, y0, x1, y1);
  return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

class SampleChart : public testing::Test {
 protected:
  void SetUp() override {
    UseShippedDesktopData();
    if (!hResourceLibrary) LoadResourceLibrary(TranslationsFolder(), "tests");
  }
  cli::DrawnChart Draw(PageRule rule, const std::string& symbolFolder) {
    LoadEmptyTree(tree, symbolFolder);
    options.pageRule = rule;
    BuildHierarchyMap(tree, options, layout);
    return cli::DrawChart(tree, options, layout, messages);
  }
  // The node drawn as `symbol` on `sheet`.
  const Node* NodeOf(const host::EmbeddedSheet& sheet, const HostDrawingObject* symbol) {
    for (const auto& s : sheet.Symbols())
      if (s.get() == symbol) return drawnAs.at(&sheet).at(s->Index());
    return nullptr;
  }
  // Checks that every connector of the sheet runs from the bottom mark of
  // the parent's box to the top mark of a child's box.
  void ExpectLinks(const host::EmbeddedSheet& sheet, size_t count) {
    ASSERT_EQ(sheet.Connectors().size(), count);
    for (const auto& c : sheet.Connectors()) {
      ASSERT_TRUE(c->Joined());
      auto parent = std::dynamic_pointer_cast<host::PlacedSymbol>(c->EndAt(0).symbol);
      auto child = std::dynamic_pointer_cast<host::PlacedSymbol>(c->EndAt(1).symbol);
      ASSERT_TRUE(c->EndAt(0).connectPoint && c->EndAt(1).connectPoint);
      const Node* p = NodeOf(sheet, parent.get());
      const Node* k = NodeOf(sheet, child.get());
      ASSERT_TRUE(p && k);
      EXPECT_EQ(k->Parent(), p) << k->Text();
      QRectF pb = Box(*parent), kb = Box(*child);
      EXPECT_NEAR(c->EndPoint(0).x(), pb.center().x(), 1e-9);
      EXPECT_NEAR(c->EndPoint(0).y(), pb.top(), 1e-9);  // the box's bottom edge (y up)
      EXPECT_NEAR(c->EndPoint(1).x(), kb.center().x(), 1e-9);
      EXPECT_NEAR(c->EndPoint(1).y(), kb.bottom(), 1e-9);  // the box's top edge
    }
  }
  // Which node each symbol of each sheet shows, by the order of drawing:
  // the builder places page by page, and a node's Key holds the index of
  // its last placement.
  void MapDrawnNodes(const cli::DrawnChart& chart,
                     const std::vector<std::vector<std::string>>& texts) {
    for (size_t i = 0; i < texts.size(); ++i) {
      const auto& sheet = chart.document->SheetList().at(i);
      ASSERT_EQ(sheet->Symbols().size(), texts[i].size()) << sheet->Name();
      for (size_t j = 0; j < texts[i].size(); ++j) {
        const Node* node = nullptr;
        for (const Node& n : tree)
          if (n.Text() == texts[i][j]) node = &n;
        ASSERT_TRUE(node) << texts[i][j];
        drawnAs[sheet.get()][static_cast<int32_t>(j + 1)] = node;
      }
    }
  }

  NodeTree tree;
  ChartOptions options;
  LayoutRun layout;
  RecordingMessageService messages;
  std::map<const host::EmbeddedSheet*, std::map<int32_t, const Node*>> drawnAs;
  test::TempFolder folder;
};

TEST_F(SampleChart, OnePageShowsNineBoxesAtTheirPlacesJoinedByEightConnectors) {
  ASSERT_EQ(FindSymbolLocation(), HostSymbolFolder());
  cli::DrawnChart chart = Draw(PageRule::IgnorePageSize, FindSymbolLocation());
  ASSERT_TRUE(chart.complete);
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(chart.document->SheetList().size(), 1u);
  const auto& sheet = chart.document->SheetList()[0];
  EXPECT_EQ(sheet->Name(), SheetName(1));
  EXPECT_EQ(sheet->SetupValues().SizeCode(), 13);
  EXPECT_DOUBLE_EQ(sheet->SetupValues().Width(), kW);
  EXPECT_DOUBLE_EQ(sheet->SetupValues().Height(), kH);

  ASSERT_EQ(sheet->Symbols().size(), 9u);
  // The head goes to its place at the top middle; the rest keeps its
  // distance from the head.
  const auto [rootX, rootY] = kSampleLayout.at("Root");
  std::string label = ResourceText(kTextSampleLabel1) + "\r" + ResourceText(kTextSampleLabel2);
  for (const Node& node : tree) {
    const auto& symbol = sheet->Symbols().at(static_cast<size_t>(GetSymbolIndex(node) - 1));
    drawnAs[sheet.get()][symbol->Index()] = &node;
    const auto [x, y] = kSampleLayout.at(node.Text());
    EXPECT_NEAR(symbol->Origin().x(), kHeadX + x - rootX, 1e-9) << node.Text();
    EXPECT_NEAR(symbol->Origin().y(), kHeadY + y - rootY, 1e-9) << node.Text();
    EXPECT_EQ(symbol->Label(), label);
    std::string file = node.Depth() == 0   ? "Executive.sym"
                       : node.Depth() == 1 ? "Manager.sym"
                                           : "Position.sym";
    EXPECT_EQ(symbol->File(), HostSymbolFolder() + "/" + file);
  }
  ExpectLinks(*sheet, 8);

  // No two boxes touch.
  for (const auto& a : sheet->Symbols())
    for (const auto& b : sheet->Symbols())
      if (a != b) {
        EXPECT_FALSE(Box(*a).intersects(Box(*b)));
      }
}

TEST_F(SampleChart, NewPageAfterTwoLevelsDrawsEachPageHeadAgainOnItsOwnSheet) {
  cli::DrawnChart chart = Draw(PageRule::NewPageAfterLevels, FindSymbolLocation());
  ASSERT_TRUE(chart.complete);
  const auto& sheets = chart.document->SheetList();
  ASSERT_EQ(sheets.size(), 3u);
  for (int p = 1; p <= 3; ++p) {
    EXPECT_EQ(sheets[p - 1]->Name(), SheetName(p));
    EXPECT_EQ(sheets[p - 1]->SetupValues().SizeCode(), 13);
  }
  MapDrawnNodes(chart, {{"Root", "Manager 1", "Manager 2"},
                        {"Manager 1", "Position 1", "Position 2", "Position 3"},
                        {"Manager 2", "Position 4", "Position 5", "Position 6"}});
  ExpectLinks(*sheets[0], 2);
  for (int p = 2; p <= 3; ++p) {
    const auto& sheet = *sheets[p - 1];
    // The head at the top middle of its own sheet, its three people a row
    // below, side by side.
    EXPECT_NEAR(sheet.Symbols()[0]->Origin().x(), kHeadX, 1e-9);
    EXPECT_NEAR(sheet.Symbols()[0]->Origin().y(), kHeadY, 1e-9);
    for (int i = 1; i <= 3; ++i) {
      EXPECT_NEAR(sheet.Symbols()[i]->Origin().x(), kHeadX + (i - 2) * 0.0508, 1e-9);
      EXPECT_NEAR(sheet.Symbols()[i]->Origin().y(), kHeadY - 0.0448272, 1e-9);
    }
    ExpectLinks(sheet, 3);
  }
}

TEST_F(SampleChart, ASymbolFileThatCannotBePlacedStopsTheChartAndNamesTheFile) {
  for (const char* name : {"Executive.sym", "Manager.sym"})
    std::filesystem::copy_file(HostSymbolFolder() + "/" + name, folder.Path() + "/" + name);
  folder.Write("Position.sym", "<svg><rect width=\"x\"/></svg>");
  cli::DrawnChart chart = Draw(PageRule::IgnorePageSize, folder.Path());
  EXPECT_FALSE(chart.complete);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            ResourceText(kTextSymbolNotPlaced) + ": " + folder.Path() + "/Position.sym");
  EXPECT_NE(chart.placementError.find("bad width"), std::string::npos);
  // The head and both managers stay, joined; the first position's connector
  // hangs from its manager.
  const auto& sheet = chart.document->SheetList().at(0);
  EXPECT_EQ(sheet->Symbols().size(), 3u);
  ASSERT_EQ(sheet->Connectors().size(), 3u);
  EXPECT_TRUE(sheet->Connectors()[1]->Joined());
  EXPECT_FALSE(sheet->Connectors()[2]->Joined());
}

struct ProgramCase {
  std::vector<std::string> rule;
  std::string output;
  std::vector<std::string> written;  // file names expected in the folder
  int pdfPages;                      // pages of a PDF written, 0 otherwise
};

void PrintTo(const ProgramCase& c, std::ostream* os) { *os << c.output; }

class SampleProgram : public testing::TestWithParam<ProgramCase> {};

TEST_P(SampleProgram, WritesAndNamesItsFiles) {
  test::TempFolder folder;
  const ProgramCase& c = GetParam();
  std::vector<std::string> args = {TAVLEN_PROGRAM, "sample", "-o", folder.Path() + "/" + c.output};
  args.insert(args.end(), c.rule.begin(), c.rule.end());
  test::ProgramRun run = test::RunProgram(args);
  ASSERT_EQ(run.status, 0) << run.err;
  for (const std::string& name : c.written) {
    std::string path = folder.Path() + "/" + name;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << name;
    EXPECT_NE(run.err.find("wrote " + path), std::string::npos) << run.err;
    if (c.pdfPages) {
      EXPECT_EQ(PdfPages(path), c.pdfPages);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SampleProgram,
    testing::Values(
        // One page.
        ProgramCase{{}, "sample.pdf", {"sample.pdf"}, 1},
        // One page per sheet.
        ProgramCase{{"--new-page-after", "2"}, "sample.pdf", {"sample.pdf"}, 3},
        // One file per sheet.
        ProgramCase{{"--new-page-after", "2"}, "s.svg", {"s-01.svg", "s-02.svg", "s-03.svg"}, 0},
        // A single sheet keeps the name.
        ProgramCase{{"--fit"}, "s.png", {"s.png"}, 0}));

TEST(SampleProgramRefusals, AnUnknownKindOfOutputIsAUsageError) {
  test::TempFolder folder;
  test::ProgramRun run =
      test::RunProgram({TAVLEN_PROGRAM, "sample", "-o", folder.Path() + "/s.jpg"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(".svg, .pdf, .png or .zut"), std::string::npos);
  EXPECT_EQ(test::RunProgram({TAVLEN_PROGRAM, "sample"}).status, 2);
}

// Qt ends a program whose display cannot be reached; drawing into files
// needs no display.
TEST(SampleProgramDisplay, ADisplayThatCannotBeReachedDoesNotStopTheExport) {
  test::TempFolder folder;
  std::vector<std::string> environment = {"DISPLAY=:99"};
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0)
      environment.push_back(entry);
  }
  test::ProgramRun run =
      test::RunProgram({TAVLEN_PROGRAM, "sample", "-o", folder.Path() + "/s.pdf"}, environment);
  EXPECT_EQ(run.status, 0) << run.err;
}

}  // namespace
}  // namespace tavlen
