// The chart builder on a host that fails part way: each fault is told the
// way its procedure tells it (a message, or a report under the procedure's
// source), the build stops there, and what was drawn before stays drawn.
#include <unistd.h>

#include <functional>

#include "drawing/chart_builder.h"
#include "drawing_fixture.h"
#include "hierarchy/key_record.h"
#include "hostif/error_reporter.h"
#include "layout/hierarchy_map.h"
#include "localization/text_ids.h"
#include "support/faulty_host.h"

namespace tavlen {
namespace {

struct FaultCase {
  const char* what;
  std::function<void(test::HostFaults&)> arm;
  const char* source;     // the procedure that reports the fault; "" for none
  bool message;           // the placement message names the box's file
  size_t symbols;         // boxes drawn before the build stopped
  size_t sheets;          // sheets added before it stopped
  bool complete = false;  // the build still drew everything
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.what; }

class HostFault : public test::DrawingFixture, public testing::WithParamInterface<FaultCase> {
 protected:
  Node& Add(const std::string& label, Node* parent) {
    Node& n = tree.Add(std::to_string(tree.Count() + 1) + ";" + label + "^line 2^" + box, label);
    if (parent) tree.SetParent(n, parent);
    return n;
  }

  std::string box = folder.Write("Box.sym", test::BoxSymbol(test::Mark(0, -20) + test::Mark(0, 0)));
  NodeTree tree;
  LayoutRun layout;
  RecordingMessageService messages;
};

// Root over A and B, B over B1; under "a new page after 2 levels" B heads a
// second page. Placements: Root, A, B (page 1), B, B1 (page 2). Connector
// ends: Root-A 1 and 2, Root-B 3 and 4, B-B1 5 and 6.
TEST_P(HostFault, IsToldByItsProcedureAndKeepsWhatWasDrawn) {
  const FaultCase& c = GetParam();
  Node& root = Add("Root", nullptr);
  Add("A", &root);
  Node& b = Add("B", &root);
  Add("B1", &b);
  ChartOptions options;
  options.pageRule = PageRule::NewPageAfterLevels;
  options.levels = 2;
  BuildHierarchyMap(tree, options, layout);
  auto faults = std::make_shared<test::HostFaults>();
  c.arm(*faults);
  run.objApp = std::make_shared<test::FaultyApplication>(host, faults);
  ScopedErrorCapture errors;
  EXPECT_EQ(BuildOrgChart(tree, options, layout, run, messages), c.complete);

  if (*c.source) {
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_EQ(errors.reports[0].procedureSource, c.source);
  } else {
    EXPECT_TRUE(errors.reports.empty());
  }
  ASSERT_EQ(messages.shown.size(), c.message ? 1u : 0u);
  if (c.message) {
    EXPECT_EQ(messages.shown[0].text, ResourceText(kTextSymbolNotPlaced) + ": " + box);
  }
  ASSERT_EQ(document->SheetList().size(), c.sheets);
  size_t symbols = 0;
  for (const auto& sheet : document->SheetList()) {
    for (const auto& s : sheet->Symbols()) {
      ++symbols;
      EXPECT_EQ(s->Label().substr(s->Label().find('\r')), "\rline 2");  // labelled as drawn
    }
  }
  EXPECT_EQ(symbols, c.symbols);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostFault,
    testing::Values(
        // The host places nothing for B: the message names the file.
        FaultCase{"EmptyPlacement", [](test::HostFaults& f) { f.emptyPlacement = 3; }, "", true, 2,
                  1},
        // The host fails while placing B.
        FaultCase{"FailedPlacement", [](test::HostFaults& f) { f.failedPlacement = 3; },
                  "zutTavlen.frmWizard:PlaceNode", false, 2, 1},
        // Root-B cannot be glued to Root: B is never placed.
        FaultCase{"FailedAttach", [](test::HostFaults& f) { f.failedAttach = 3; },
                  " zutTavlen.frmWizard:BuildOrgChart", false, 2, 1},
        // B-B1 cannot be glued to B1, on the second page.
        FaultCase{"FailedAttachOnTheSecondPage", [](test::HostFaults& f) { f.failedAttach = 6; },
                  " zutTavlen.frmWizard:BuildOrgChart", false, 5, 2},
        // The document takes no sheet at all.
        FaultCase{"NoFirstSheet", [](test::HostFaults& f) { f.failedSheet = 1; },
                  " zutTavlen.frmWizard:BuildOrgChart", false, 0, 0},
        // The first page is drawn; the second sheet cannot be added.
        FaultCase{"NoSecondSheet", [](test::HostFaults& f) { f.failedSheet = 2; },
                  " zutTavlen.frmWizard:BuildOrgChart", false, 3, 1}),
    [](const auto& info) { return std::string(info.param.what); });

// The symbol file goes away after the first box is placed: the host keeps
// what it read of each file for the document's life, so the chart is still
// drawn whole and nothing is reported.
TEST_F(HostFault, ASymbolFileDeletedMidBuildStillDrawsFromWhatTheHostRead) {
  Node& root = Add("Root", nullptr);
  Add("A", &root);
  Add("B", &root);
  ChartOptions options;
  options.pageRule = PageRule::IgnorePageSize;
  BuildHierarchyMap(tree, options, layout);
  auto faults = std::make_shared<test::HostFaults>();
  faults->afterPlacement = [&](int n) {
    if (n == 1) ::unlink(box.c_str());
  };
  run.objApp = std::make_shared<test::FaultyApplication>(host, faults);
  ScopedErrorCapture errors;
  EXPECT_TRUE(BuildOrgChart(tree, options, layout, run, messages));
  EXPECT_TRUE(errors.reports.empty());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(document->SheetList().at(0)->Symbols().size(), 3u);
}

}  // namespace
}  // namespace tavlen
