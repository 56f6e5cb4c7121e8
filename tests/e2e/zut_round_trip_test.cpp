// Charts saved as .zut documents and opened again on a host that has no
// symbol files: the sheets export to the same SVG, byte for byte.
#include <gtest/gtest.h>

#include "cli/chart_output.h"
#include "cli/data_tree.h"
#include "cli/sample_source.h"
#include "host/gui_application.h"
#include "host/sheet_export.h"
#include "host/zut_document.h"
#include "layout/hierarchy_map.h"
#include "localization/resource_strings.h"
#include "platform/runtime_paths.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

// Draws a chart, writes it to a document in a temporary folder and opens that document through an
// embedded host. Two tests load a tree and hand it to the fixture's helper, which exports the
// sheets before saving and after reopening and compares the files pairwise. The last test runs the
// real program instead and inspects the opened sheet's contents. Options are set on the fixture
// before the helper runs, because layout and drawing both read them from there.
const std::string kExamples = TAVLEN_TEST_EXAMPLES;
const std::string kTavlen = TAVLEN_TEST_PROGRAM;

class ZutRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(host::EnsureGuiApplication());
    UseShippedDesktopData();
    if (!hResourceLibrary) LoadResourceLibrary(TranslationsFolder(), "tests");
  }

  // Exports the chart's sheets, saves and reopens the document, exports
  // the opened sheets and compares every file.
  void ExpectSameSvgAfterRoundTrip(NodeTree& tree, size_t sheets) {
    LayoutRun layout;
    BuildHierarchyMap(tree, options, layout);
    RecordingMessageService messages;
    cli::DrawnChart chart = cli::DrawChart(tree, options, layout, messages);
    ASSERT_TRUE(chart.complete) << chart.placementError;
    ASSERT_EQ(chart.document->SheetList().size(), sheets);
    host::ExportResult before = host::ExportSheets(chart.document->SheetList(), dir.Path("a.svg"));
    ASSERT_TRUE(before) << before.error;

    host::ZutSaving saved = host::SaveZutDocument(*chart.document, dir.Path("chart.zut"));
    ASSERT_TRUE(saved) << saved.error;
    // This host is given a folder the fixture leaves empty, so the opened sheets cannot lean on
    // symbol files found there.
    auto bare = host::EmbeddedHost::Create(noSymbols.Path());
    host::ZutOpening opened = host::OpenZutDocument(*bare, dir.Path("chart.zut"));
    ASSERT_TRUE(opened) << opened.error;
    host::ExportResult after = host::ExportSheets(opened.document->SheetList(), dir.Path("b.svg"));
    ASSERT_TRUE(after) << after.error;

    // Must hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(after.files.size(), before.files.size());
    for (size_t i = 0; i < before.files.size(); ++i) {
      std::string svg = test::FileBytes(before.files[i]);
      // Without a minimum size, two empty exports would compare equal and pass.
      EXPECT_GT(svg.size(), 1000u);
      // Compared inside EXPECT_TRUE so that a mismatch prints the two file names, not two whole
      // SVG texts.
      EXPECT_TRUE(svg == test::FileBytes(after.files[i]))
          << before.files[i] << " and " << after.files[i];
    }
  }

  ChartOptions options;
  test::TempFolder dir, noSymbols;
};

TEST_F(ZutRoundTrip, TheStaffListExportsTheSameSvg) {
  NodeTree tree;
  MessageLog log;
  cli::DataTreeResult read = cli::ReadDataTree(kExamples + "/staff.csv", options, true, tree, log);
  ASSERT_TRUE(read.ok) << read.error;
  ExpectSameSvgAfterRoundTrip(tree, 1);
}

TEST_F(ZutRoundTrip, TheSampleOverSeveralSheetsExportsTheSameSvg) {
  options.pageRule = PageRule::NewPageAfterLevels;
  options.levels = 2;
  NodeTree tree;
  cli::LoadSampleTree(tree, options);
  ExpectSameSvgAfterRoundTrip(tree, 3);
}

TEST_F(ZutRoundTrip, TheChartCommandSavesTheDocument) {
  // The upper-case extension is deliberate: opening the result below shows that the command still
  // wrote a document.
  test::ProgramRun run =
      test::RunProgram({kTavlen, "chart", kExamples + "/staff.csv", "-o", dir.Path("staff.ZUT")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "tavlen: wrote " + dir.Path("staff.ZUT") + "\n");
  auto bare = host::EmbeddedHost::Create(noSymbols.Path());
  host::ZutOpening opened = host::OpenZutDocument(*bare, dir.Path("staff.ZUT"));
  ASSERT_TRUE(opened) << opened.error;
  ASSERT_EQ(opened.document->SheetList().size(), 1u);
  // The counts fit a single tree: 25 boxes, each but the top one joined to its parent, give 24
  // connectors.
  EXPECT_EQ(opened.document->SheetList()[0]->Symbols().size(), 25u);
  EXPECT_EQ(opened.document->SheetList()[0]->Connectors().size(), 24u);
}

}  // namespace
}  // namespace tavlen
