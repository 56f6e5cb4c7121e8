// A staff list charted end to end: what the embedded host holds after the
// build (every box, its two label lines, its symbol and its connector), and
// what the `tavlen` command writes and says.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "biff_workbook.h"
#include "cli/chart_output.h"
#include "cli/data_tree.h"
#include "datasource/data_source.h"
#include "host/embedded_host.h"
#include "host/host_objects.h"
#include "hostif/message_service.h"
#include "layout/hierarchy_map.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

namespace fs = std::filesystem;
const std::string kExamples = TAVLEN_TEST_EXAMPLES;
const std::string kTavlen = TAVLEN_TEST_PROGRAM;

struct Person {
  std::string name, manager, department, symbol;
};

// The staff list as its own rows say it.
std::vector<Person> Staff(const std::string& path) {
  DataFileOpening opening = OpenDataFile(path);
  EXPECT_TRUE(opening.result) << opening.result.Describe(path);
  std::vector<Person> people;
  if (!opening.records) return people;
  RecordSet& r = *opening.records;
  for (r.MoveFirst(); !r.Eof(); r.MoveNext()) {
    people.push_back({r.Field("Name").value_or(""), r.Field("Reports To").value_or(""),
                      r.Field("Department").value_or(""),
                      r.Field("Symbol").value_or("Position.sym")});
  }
  return people;
}

class StaffChart : public ::testing::TestWithParam<const char*> {
 protected:
  static void SetUpTestSuite() { qputenv("QT_QPA_PLATFORM", "offscreen"); }
};

TEST_P(StaffChart, EveryPersonHasTheirBoxLabelsSymbolAndConnector) {
  const std::string path = kExamples + "/" + GetParam();
  std::vector<Person> staff = Staff(path);
  ASSERT_EQ(staff.size(), 25u);

  ChartOptions options;
  NodeTree tree;
  MessageLog log;
  cli::DataTreeResult read = cli::ReadDataTree(path, options, true, tree, log);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_TRUE(log.Empty());
  EXPECT_EQ(options.displayColumns, (std::vector<std::string>{"Name", "Department"}));
  LayoutRun layout;
  BuildHierarchyMap(tree, options, layout);
  RecordingMessageService messages;
  cli::DrawnChart chart = cli::DrawChart(tree, options, layout, messages);
  ASSERT_TRUE(chart.complete) << chart.placementError;
  EXPECT_TRUE(messages.shown.empty());

  // One sheet fitted to the whole organisation.
  ASSERT_EQ(chart.document->SheetList().size(), 1u);
  const host::EmbeddedSheet& sheet = *chart.document->SheetList()[0];
  ASSERT_EQ(sheet.Symbols().size(), staff.size());

  // Each box by the name on its first label line.
  std::map<std::string, const host::PlacedSymbol*> boxes;
  for (const auto& symbol : sheet.Symbols()) {
    std::string label = symbol->Label();
    boxes[label.substr(0, label.find('\r'))] = symbol.get();
  }
  for (const Person& p : staff) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(boxes.count(p.name));
    const host::PlacedSymbol& box = *boxes[p.name];
    EXPECT_EQ(box.Label(), p.name + "\r" + p.department);
    EXPECT_EQ(fs::path(box.File()).filename(), p.symbol);
  }

  // One connector per person with a manager, from the manager's bottom
  // to the person's top.
  ASSERT_EQ(sheet.Connectors().size(), staff.size() - 1);
  std::map<std::pair<const void*, const void*>, const host::EmbeddedConnector*> joins;
  for (const auto& c : sheet.Connectors()) {
    ASSERT_TRUE(c->Joined());
    joins[{c->EndAt(0).symbol.get(), c->EndAt(1).symbol.get()}] = c.get();
  }
  for (const Person& p : staff) {
    if (p.manager.empty()) continue;
    SCOPED_TRACE(p.name);
    auto it = joins.find({boxes[p.manager], boxes[p.name]});
    ASSERT_NE(it, joins.end());
    QRectF top = boxes[p.manager]->Bounds(), bottom = boxes[p.name]->Bounds();
    QPointF from = it->second->EndPoint(0), to = it->second->EndPoint(1);
    // y is up: the manager's box stands above the person's.
    EXPECT_GT(top.top(), bottom.bottom());
    EXPECT_NEAR(from.y(), std::min(top.top(), top.bottom()), 1e-3);
    EXPECT_NEAR(to.y(), std::max(bottom.top(), bottom.bottom()), 1e-3);
    EXPECT_NEAR(from.x(), top.center().x(), 1e-3);
    EXPECT_NEAR(to.x(), bottom.center().x(), 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, StaffChart, ::testing::Values("staff.csv", "staff.xlsx"),
                         [](const auto& info) {
                           return std::string(info.param) == "staff.csv" ? "csv" : "xlsx";
                         });

// Runs the `tavlen` program with `args`.
test::ProgramRun Tavlen(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kTavlen};
  argv.insert(argv.end(), args.begin(), args.end());
  return test::RunProgram(argv);
}

TEST(TavlenChart, DrawsTheExampleOnOnePage) {
  test::TempFolder dir;
  test::ProgramRun run = Tavlen({"chart", kExamples + "/staff.csv", "-o", dir.Path("staff.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  std::ifstream in(dir.Path("staff.pdf"), std::ios::binary);
  std::string pdf((std::istreambuf_iterator<char>(in)), {});
  ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
  size_t pages = 0;
  for (size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    if (pdf.compare(at, 12, "/Type /Pages") != 0) ++pages;
  }
  EXPECT_EQ(pages, 1u);
}

TEST(TavlenChart, BadInputNamesTheFileRowAndColumn) {
  test::TempFolder dir;
  struct Case {
    const char* file;
    const char* text;
    std::vector<std::string> extra;
    int exitCode;
    const char* inMessage;
  };
  const Case cases[] = {
      // a quote that never closes: where it opened
      {"quote.csv", "Name,Reports To\nAnn,\nBob,\"Ann\n", {}, 1, "quote.csv: row 3, column 2"},
      // the column that the chart needs
      {"nomanager.csv", "Name,Manager\nAnn,\n", {}, 1, "no column \"Reports To\""},
      // a display column the list does not have
      {"cols.csv",
       "Name,Reports To\nAnn,\n",
       {"--columns", "Name,Phone"},
       1,
       "no column \"Phone\""},
      // a top manager nobody is named
      {"top.csv",
       "Name,Reports To\nAnn,\nBob,Ann\n",
       {"--top", "Zed"},
       1,
       "nobody in the list is named \"Zed\""},
      // people left out are named, and the rest is drawn
      {"stray.csv",
       "Name,Reports To\nAnn,\nBob,Ann\nEve,Zed\n",
       {},
       0,
       "row 4: \"Eve\" reports to \"Zed\""},
      // values beyond the header are named, not silently dropped
      {"ragged.csv",
       "Name,Reports To\nAnn,\nBob,Ann,extra\n",
       {},
       0,
       "ragged.csv: row 3 holds more fields"},
      // no output named: usage
      {"usage.csv",
       "Name,Reports To\nAnn,\n",
       {"--only-levels", "1"},
       2,
       "--only-levels takes a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::vector<std::string> args = {"chart", dir.Write(c.file, c.text), "-o",
                                     dir.Path(std::string(c.file) + ".svg")};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    test::ProgramRun run = Tavlen(args);
    EXPECT_EQ(run.status, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.inMessage), std::string::npos) << run.err;
  }
  test::ProgramRun missing = Tavlen({"chart", dir.Path("nobody.csv"), "-o", "x.svg"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nobody.csv: no such file"), std::string::npos) << missing.err;
}

TEST(TavlenManagers, ListsTheCandidatesWithTheirDepartments) {
  test::ProgramRun run = Tavlen({"managers", kExamples + "/staff.xlsx"});
  EXPECT_EQ(run.status, 0);
  QStringList lines = QString::fromStdString(run.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[0], "Margaret Okafor\tFinance");  // the department of the first person under her
  EXPECT_EQ(lines[3], "Priya Raman\tEngineering");
}

// The table of a workbook: its range "Employee Database", the one named
// with --sheet, or its only sheet; else the list of what it has.
TEST(TavlenWorkbookTables, ReadsTheChosenTableOrNamesThemAll) {
  const std::string fixtures = TAVLEN_TEST_FIXTURES;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* out;    // all of stdout
    const char* inErr;  // part of stderr
  };
  const Case cases[] = {
      // the range, without the cells around it
      {{"managers", fixtures + "/range_gnumeric.xls"}, 0, "Eva\tFinance\nFinn\t\n", ""},
      // a range named with --sheet
      {{"managers", fixtures + "/range_libreoffice.xls", "--sheet", "Employee Database"},
       0,
       "Ann\tSales\nBob\t7\n",
       ""},
      // a name the workbook lacks: what it has instead
      {{"managers", fixtures + "/range_libreoffice.xls", "--sheet", "Staff"},
       1,
       "",
       "range_libreoffice.xls: the workbook has no sheet or range named \"Staff\"; it has the "
       "sheets \"Notes\" and \"People\" and the ranges \"Employee Database\" and \"Offices\""},
      // the only sheet, and a word that it was taken
      {{"managers", fixtures + "/lowercase_sheet.xls"},
       0,
       "",
       "lowercase_sheet.xls: no sheet or range is named \"Employee Database\"; read the only "
       "sheet, \"employee database\""},
      // --sheet without its name
      {{"managers", fixtures + "/staff.xls", "--sheet"}, 2, "", "--sheet needs a sheet or range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    test::ProgramRun run = Tavlen(c.args);
    EXPECT_EQ(run.status, c.exitCode) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
  }
}

TEST(TavlenWorkbookTables, SheetNamesReachTheTerminalWithoutTheirControlCharacters) {
  test::TempFolder dir;
  // A sheet whose name would clear the screen.
  biff::Book book{{{"\x1b[2JStaff", {}, {}}, {"Notes", {}, {}}}, {}, {}, false};
  std::string error;
  const std::string path =
      dir.Write("escape.xls", biff::CompoundFile(biff::WorkbookStream(book), error));
  test::ProgramRun run = Tavlen({"managers", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the sheets \"\\x1b[2JStaff\" and \"Notes\""), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
}

TEST(TavlenNewTextFile, RefusesToReplaceContentWithoutForce) {
  test::TempFolder dir;
  std::string path = dir.Write("list.csv", "Name,Reports To\nAnn,\n");
  EXPECT_EQ(Tavlen({"new-text-file", path}).status, 1);
  EXPECT_EQ(fs::file_size(path), 21u);
  EXPECT_EQ(Tavlen({"new-text-file", path, "--force"}).status, 0);
  EXPECT_EQ(fs::file_size(path), 54u);
  std::string fresh = dir.Path("fresh.csv");
  EXPECT_EQ(Tavlen({"new-text-file", fresh}).status, 0);
  EXPECT_EQ(fs::file_size(fresh), 54u);
}

}  // namespace
}  // namespace tavlen
