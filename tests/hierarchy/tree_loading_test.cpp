// Building the chart's tree from staff rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "datasource/text_reader.h"
#include "hierarchy/key_record.h"
#include "hierarchy/tree_loading.h"
#include "hierarchy/tree_split.h"
#include "hostif/error_reporter.h"

namespace tavlen {
namespace {

// The source that LoadTree's error reports must carry.
constexpr const char* kLoad = "zutTavlen.frmWizard:LoadTree";

// The outcome of one load, kept together so that a test can ask about the tree, the log and the
// error reports afterwards. Pointers returned by Named point into the tree held here, so they must
// not outlive this object.
struct Loaded {
  bool ok = false;
  NodeTree tree;
  MessageLog log;
  std::vector<ErrorReport> reports;

  // Every node's full path, in collection order.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const Node& n : tree) paths.push_back(n.FullPath());
    return paths;
  }
  // Returns the first match in collection order, or null when the tree has nobody of that name.
  const Node* Named(const std::string& text) const {
    for (const Node& n : tree) {
      if (n.Text() == text) return &n;
    }
    return nullptr;
  }
  std::vector<std::string> ChildrenOf(const std::string& text) const {
    std::vector<std::string> names;
    // The name must be in the tree, since the result of Named is used without a check.
    for (const Node* c : Named(text)->Children()) names.push_back(c->Text());
    return names;
  }
  // The log entry that mentions `text`, or "".
  std::string LogLine(const std::string& text) const {
    // Searches in log order and returns the whole entry, so a test can look for further words in
    // the same finding. Because "" stands for no match, tests compare with it both to require a
    // finding and to rule one out.
    for (const LogEntry& e : log.Entries()) {
      if (e.text.find(text) != std::string::npos) return e.text;
    }
    return "";
  }
};

// The whole organisation with the names in the boxes.
ChartOptions Names() {
  ChartOptions o;
  // One display column leaves the second label empty and does without a Department column, which
  // the default options ask for. Most lists below can therefore have just a name and a manager.
  o.displayColumns = {"Name"};
  return o;
}

void Load(Loaded& out, const std::string& csv, ChartOptions options = Names(),
          LoadReport* report = nullptr) {
  RecordSet records;
  // A fatal failure leaves only this helper, with out.ok still false, which is why callers check
  // ok before they look at the tree.
  ASSERT_TRUE(ReadTextTable(csv, records));
  // Opened after the text has been read, so that the reports kept in `out` are those of LoadTree
  // alone.
  ScopedErrorCapture capture;
  // "staff.csv" is the name that appears in the log and the reports, and "/host/Symbols" is the
  // folder of the default symbol for rows that name none.
  out.ok =
      LoadTree(records, options, {"staff.csv", "", "/host/Symbols"}, out.tree, out.log, report);
  out.reports = capture.reports;
}

ChartOptions Below(const std::string& manager) {
  ChartOptions o = Names();
  // Both settings are needed: the manager's name is given, and charting the whole organisation is
  // switched off.
  o.wholeOrganisation = false;
  o.topManager = manager;
  return o;
}

TEST(LoadTree, KeysCarryTheRecordNumberLabelsAndSymbol) {
  Loaded l;
  Load(l,
       "Name,Reports To,Department,Symbol\n"
       "Ann,,Board,/s/Exec.sym\n"
       ",,,\n"  // no name: no node, but the record counts
       "Bob,Ann,Sales,\n",
       ChartOptions{});
  ASSERT_TRUE(l.ok);
  ASSERT_EQ(l.tree.Count(), 2);
  // Ann has no manager, so her key has no number. Bob is record 3 because the empty row counts as
  // record 2. Log lines count rows with the header included, so Ann, record 1, is reported as row
  // 2.
  EXPECT_EQ(l.tree.Item(1).Key(), "Ann^Board^/s/Exec.sym");
  EXPECT_EQ(l.tree.Item(2).Key(), "3;Bob^Sales^/host/Symbols/Position.sym");  // the default box
  EXPECT_TRUE(l.tree.Item(1).expanded && l.tree.Item(1).selected);
  EXPECT_EQ(l.LogLine("no name"), "");  // an empty row is not worth a word
  // The symbol file named is not there: said once, with its row.
  EXPECT_NE(l.LogLine("staff.csv row 2: no symbol file \"/s/Exec.sym\""), "");
}

struct ColumnsCase {
  std::vector<std::string> columns;
  const char* label1;
  const char* label2;
};

class DisplayColumns : public ::testing::TestWithParam<ColumnsCase> {};

// Too few columns are not an error: the load succeeds, nothing is reported, and the missing labels
// read back as empty.
TEST_P(DisplayColumns, FewerThanTwoGiveEmptyLabels) {
  Loaded l;
  ChartOptions o;
  o.displayColumns = GetParam().columns;
  Load(l, "Name,Reports To,Department\nAnn,,Board\nBob,Ann,Sales\n", o);
  ASSERT_TRUE(l.ok);
  EXPECT_TRUE(l.reports.empty());
  const Node* bob = l.Named("Bob");
  EXPECT_EQ(GetAttrib1(bob->Key()), GetParam().label1);
  EXPECT_EQ(GetAttrib2(bob->Key()), GetParam().label2);
}

// The order of the columns decides which label a value becomes. In the last case the empty first
// entry leaves both labels empty, although a second column is named.
INSTANTIATE_TEST_SUITE_P(Cases, DisplayColumns,
                         ::testing::Values(ColumnsCase{{"Name", "Department"}, "Bob", "Sales"},
                                           ColumnsCase{{"Department", "Name"}, "Sales", "Bob"},
                                           ColumnsCase{{"Name"}, "Bob", ""},  // one column
                                           ColumnsCase{{}, "", ""},           // none
                                           ColumnsCase{{"", "Department"}, "", ""}
                                           // first entry empty
                                           ));

// Cy reports to Bob, who is linked to Ann, so he stays, although his row comes after the two that
// are left out.
TEST(LoadTree, APersonWhoseManagerIsNamedNowhereIsLeftOutWithTheirPeople) {
  Loaded l;
  Load(l,
       "Name,Reports To\n"
       "Ann,\n"
       "Bob,Ann\n"
       "Eve,Zed\n"  // Zed is in no row
       "Fay,Eve\n"
       "Cy,Bob\n");
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(l.Paths(), (std::vector<std::string>{"Ann", "Ann\\Bob", "Ann\\Bob\\Cy"}));
  EXPECT_NE(l.LogLine("\"Eve\" reports to \"Zed\", who is not in the list").find("staff.csv row 4"),
            std::string::npos);
  // Fay, under Eve, is lost with her: one finding for the cause, not a line each.
  EXPECT_NE(l.LogLine("\"Eve\" reports to \"Zed\"").find("with the 1 person under them"),
            std::string::npos);
  EXPECT_EQ(l.LogLine("\"Fay\""), "");
}

TEST(LoadTree, ACircleOfManagersIsLeftOutAndTheRestLoads) {
  Loaded l;
  Load(l,
       "Name,Reports To\n"
       "Ann,\n"
       "Al,Bo\n"
       "Bo,Al\n"
       "Cid,Al\n"  // under the circle
       "Dee,Ann\n"
       "Sam,Sam\n");  // reports to himself: no manager
  ASSERT_TRUE(l.ok);
  EXPECT_TRUE(l.reports.empty());
  // Sam counts as a person without a manager and becomes a second top-level node, whereas Al and
  // Bo have no way up to a head and are dropped together with Cid.
  EXPECT_EQ(l.Paths(), (std::vector<std::string>{"Ann", "Ann\\Dee", "Sam"}));
  EXPECT_EQ(l.Named("Sam")->Key(), "Sam^^/host/Symbols/Position.sym");  // keyed as a head
  // One finding for the circle, counting Cid under it.
  EXPECT_NE(l.LogLine("rows 3, 4: \"Al\" and \"Bo\" are in a circle of managers (Al -> Bo -> Al)")
                .find("with the 1 person under them"),
            std::string::npos);
  EXPECT_NE(l.LogLine("\"Sam\" reports to themselves"), "");
  // The head counts include the head: Ann and Dee make 2, Sam alone makes 1. Sam is in the tree
  // even though only Ann's part is charted.
  EXPECT_NE(l.LogLine("\"Ann\" (row 2, 2 people), \"Sam\" (row 7, 1 person); only the "
                      "organisation under \"Ann\" is charted"),
            "");
}

// Neither head would normally have a number in the key, and with Department as the only column
// both keys would be the same. The second head therefore gets its record number, "2;", which keeps
// keys unique and is not part of the label read back.
TEST(LoadTree, TwoHeadsWithTheSameLabelsAndSymbolBothLoad) {
  Loaded l;
  ChartOptions o;
  o.displayColumns = {"Department"};
  Load(l, "Name,Reports To,Department\nAnn,,Board\nAnna,,Board\n", o);
  ASSERT_TRUE(l.ok);
  ASSERT_EQ(l.tree.Count(), 2);
  EXPECT_EQ(l.tree.Item(1).Key(), "Board^^/host/Symbols/Position.sym");
  EXPECT_EQ(l.tree.Item(2).Key(), "2;Board^^/host/Symbols/Position.sym");
  EXPECT_EQ(GetAttrib1(l.tree.Item(2).Key()), "Board");
}

TEST(LoadTree, ADuplicateNameCountsByItsLastRowAndTheEarlierIsLeftOut) {
  Loaded l;
  Load(l,
       "Name,Reports To,Department\n"
       "Bob,Ann,Old\n"
       "Ann,,Board\n"
       "Cy,Ann,IT\n"
       "Bob,Cy,New\n"
       "Di,Bob,IT\n",
       ChartOptions{});
  ASSERT_TRUE(l.ok);
  // Bob's row 5 wins over row 2, so he stands under Cy and not directly under Ann. Di, who names
  // Bob, follows him there, and his department is "New".
  EXPECT_EQ(l.Paths(),
            (std::vector<std::string>{"Ann", "Ann\\Cy", "Ann\\Cy\\Bob", "Ann\\Cy\\Bob\\Di"}));
  EXPECT_EQ(GetAttrib2(l.Named("Bob")->Key()), "New");
  std::string line = l.LogLine("\"Bob\" is named again in row 5");
  // The finding points at the row that was dropped, row 2, and names the row that replaced it, row
  // 5.
  EXPECT_NE(line.find("staff.csv row 2"), std::string::npos) << line;
}

struct LevelsCase {
  int levels;
  std::vector<std::string> paths;
};

class OnlyLevels : public ::testing::TestWithParam<LevelsCase> {};

// Level 1 is the head. With 2 levels P1, P2 and Q go, with 3 only Q goes, and 9 is more than the
// four levels there are, so everybody stays.
TEST_P(OnlyLevels, KeepsExactlyLevelsOneToN) {
  Loaded l;
  ChartOptions o = Names();
  o.pageRule = PageRule::OnlyLevels;
  o.levels = GetParam().levels;
  Load(l, "Name,Reports To\nCEO,\nM,CEO\nP1,M\nP2,M\nQ,P2\nN,CEO\n", o);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(l.Paths(), GetParam().paths);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OnlyLevels,
    ::testing::Values(
        LevelsCase{2, {"CEO", "CEO\\M", "CEO\\N"}},
        LevelsCase{3, {"CEO", "CEO\\M", "CEO\\M\\P1", "CEO\\M\\P2", "CEO\\N"}},
        LevelsCase{9, {"CEO", "CEO\\M", "CEO\\M\\P1", "CEO\\M\\P2", "CEO\\M\\P2\\Q", "CEO\\N"}}));

// The name, the department and the symbol paths contain the marks that separate the parts of a
// key. They must come back exactly as written, and a "SymbolIndex=" inside a label or path must
// not pass for a stored index.
TEST(LoadTree, LabelsAndSymbolPathsWithTheKeysOwnMarksReadBackExactly) {
  Loaded l;
  ChartOptions o;
  o.displayColumns = {"Name", "Department"};
  Load(l,
       "Name,Reports To,Department,Symbol\n"
       "\"R;D ^Lead\",,\"100% SymbolIndex=3\",/s/a;b^c%53.sym\n"
       "Bob,\"R;D ^Lead\",x^y;z,/s/SymbolIndex=9.sym\n",
       o);
  ASSERT_TRUE(l.ok);
  const Node* boss = l.Named("R;D ^Lead");
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(GetAttrib1(boss->Key()), "R;D ^Lead");
  EXPECT_EQ(GetAttrib2(boss->Key()), "100% SymbolIndex=3");
  EXPECT_EQ(GetMasterShape(boss->Key()), "/s/a;b^c%53.sym");
  // Named returns a pointer to const, but the tree in `l` is not const, so casting it away here is
  // well defined.
  Node& bob = const_cast<Node&>(*l.Named("Bob"));
  EXPECT_EQ(bob.Parent(), boss);
  EXPECT_EQ(GetSymbolIndex(bob), 1);
  // Writing the index changes the key, so the labels and the path are read again afterwards: index
  // 12 must not disturb the "SymbolIndex=9" that belongs to the file name.
  SetSymbolIndex(l.tree, bob, 12);
  EXPECT_EQ(GetAttrib1(bob.Key()), "Bob");
  EXPECT_EQ(GetAttrib2(bob.Key()), "x^y;z");
  EXPECT_EQ(GetMasterShape(bob.Key()), "/s/SymbolIndex=9.sym");
  EXPECT_EQ(GetSymbolIndex(bob), 12);
}

// Siblings are listed against the alphabet (Zoe before Max, Bea before Al) so that sorted order
// and row order can be told apart. Ann heads five people and Eli two, and Zoe stands before her
// own manager.
const char* kStaff =
    "Name,Reports To,Department\n"
    "Zoe,Ann,Z\n"
    "Ann,,Board\n"
    "Max,Ann,M\n"
    "Bea,Max,B\n"
    "Al,Max,A\n"
    "Eli,,Other\n"
    "Kim,Eli,K\n";

TEST(LoadTree, TheWholeOrganisationHasItsSiblingsInAlphabeticalOrder) {
  Loaded l;
  Load(l, kStaff);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(l.ChildrenOf("Ann"), (std::vector<std::string>{"Max", "Zoe"}));
  EXPECT_EQ(l.ChildrenOf("Max"), (std::vector<std::string>{"Al", "Bea"}));
  // Whichever node is first in the collection, its top is Ann, the first head in the list, and
  // hers is the part that gets charted.
  EXPECT_EQ(l.tree.Item(1).Root()->Text(), "Ann");  // the charted tree
  EXPECT_TRUE(l.Named("Eli")->selected);            // the last head is the top node
  EXPECT_NE(l.LogLine("the list has 2 people without a manager: \"Ann\" (row 3, 5 people), "
                      "\"Eli\" (row 7, 2 people)"),
            "");
  EXPECT_NE(l.LogLine("5 of 7 people charted"), "");
}

TEST(LoadTree, BelowOneManagerOnlyTheirPartInTheOrderOfTheRows) {
  Loaded l;
  Load(l, kStaff, Below("Max"));
  ASSERT_TRUE(l.ok);
  // Bea stays before Al, as in the rows; the same two are sorted the other way round when the
  // whole organisation is loaded.
  EXPECT_EQ(l.Paths(), (std::vector<std::string>{"Max", "Max\\Bea", "Max\\Al"}));
  EXPECT_TRUE(l.Named("Max")->selected);
  // People outside the chosen manager's part were not asked for, so they are not logged as left
  // out.
  EXPECT_TRUE(l.log.Empty());
}

// Each case must fail with exactly one report that names the missing column or person. The default
// options are enough for the Department case, since that is one of the columns they show.
TEST(LoadTree, FailuresAreReportedWithWhatIsMissing) {
  struct Case {
    const char* csv;
    ChartOptions options;
    const char* inReport;
  };
  ChartOptions unknownColumn;
  unknownColumn.displayColumns = {"Name", "Telephone"};
  ChartOptions withDepartment;
  const Case cases[] = {
      {"Person,Reports To\nAnn,\n", Names(), "no column \"Name\" in staff.csv"},
      {"Name,Manager\nAnn,\n", Names(), "no column \"Reports To\""},
      {"Name,Reports To\nAnn,\n", withDepartment, "no column \"Department\""},
      {"Name,Reports To\nAnn,\n", unknownColumn, "no column \"Telephone\""},
      {"Name,Reports To\nAnn,\n", Below("Nobody"), "nobody in the list is named \"Nobody\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inReport);
    Loaded l;
    Load(l, c.csv, c.options);
    EXPECT_FALSE(l.ok);
    // Fatal, because the next lines read the first report.
    ASSERT_EQ(l.reports.size(), 1u);
    EXPECT_EQ(l.reports[0].procedureSource, kLoad);
    EXPECT_NE(l.reports[0].description.find(c.inReport), std::string::npos)
        << l.reports[0].description;
  }
}

TEST(LoadTree, LoadingTwiceGivesTheSameTree) {
  RecordSet records;
  ASSERT_TRUE(ReadTextTable(kStaff, records));
  NodeTree tree;
  MessageLog log;
  ASSERT_TRUE(LoadTree(records, {}, {}, tree, log));
  std::vector<std::string> first;
  for (const Node& n : tree) first.push_back(n.Key() + "|" + n.FullPath());
  // The second load goes into the tree that is already filled. Keys and paths must match in
  // content and order, so nothing of the first load may remain beside the new nodes.
  ASSERT_TRUE(LoadTree(records, {}, {}, tree, log));
  std::vector<std::string> second;
  for (const Node& n : tree) second.push_back(n.Key() + "|" + n.FullPath());
  EXPECT_EQ(first, second);
}

TEST(LoadTree, MoreThanTheModelHoldsIsRefused) {
  std::string csv = "Name,Reports To\nBoss,\n";
  // Boss and 32,767 others make 32,768 people in one chart, one more than the limit.
  for (int i = 1; i <= 32767; ++i) csv += "P" + std::to_string(i) + ",Boss\n";
  Loaded l;
  Load(l, csv);
  EXPECT_FALSE(l.ok);
  ASSERT_EQ(l.reports.size(), 1u);
  EXPECT_NE(l.reports[0].description.find("32,767"), std::string::npos);
}

// One list and what loading it must say and count. The charted and people figures are compared
// with the LoadReport, and `loose` switches on the matching that links near misses.
struct ReportCase {
  const char* name;
  std::string csv;
  std::vector<std::string> inLog;  // each is part of one log line
  long charted, people;
  bool loose = false;
};

class LoadReportCases : public ::testing::TestWithParam<ReportCase> {};

TEST_P(LoadReportCases, OneFindingPerCauseAndTheCountCharted) {
  const ReportCase& c = GetParam();
  ChartOptions options = Names();
  options.looseManagerMatch = c.loose;
  LoadReport report;
  Loaded l;
  Load(l, c.csv, options, &report);
  ASSERT_TRUE(l.ok);
  for (const std::string& text : c.inLog) {
    // The whole log is gathered so that a failing case shows what was said in place of the
    // expected text.
    std::string all;
    for (const LogEntry& e : l.log.Entries()) all += e.text + "\n";
    EXPECT_NE(l.LogLine(text), "") << "missing: " << text << "\nlog:\n" << all;
  }
  EXPECT_EQ(report.charted, c.charted);
  EXPECT_EQ(report.people, c.people);
  // Somebody is left out exactly when fewer people are charted than are in the list, so the case
  // where loose matching links everyone must give 0.
  EXPECT_EQ(report.LeftOut() > 0, c.charted < c.people);
}

// A chain under Ann, and one under a misspelt manager.
std::string ChainUnder(const std::string& written) {
  // The manager's name goes into the CSV as it is, so a case that needs a trailing blank kept
  // brings its own quotes. Bob is row 4 with Cy and Di under him; if he is not linked, Ann and
  // Tomás are left, 2 of 5.
  return "Name,Reports To\nAnn,\nTomás,Ann\nBob," + written + "\nCy,Bob\nDi,Cy\n";
}

// The function at the end turns each case's name into part of the test's name, so names must be
// unique and made of letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadReportCases,
    ::testing::Values(
        // a letter missing: the closest name, everyone lost under it, the count
        ReportCase{"OneLetterMissing",
                   ChainUnder("Toms"),
                   {"staff.csv row 4: \"Bob\" reports to \"Toms\", who is not in the list; left "
                    "out of the chart with the 2 people under them. Closest name: \"Tomás\".",
                    "staff.csv: 2 of 5 people charted"},
                   2,
                   5},
        // accents, letter case and blanks: a near miss, named as such
        ReportCase{"AccentMissing",
                   ChainUnder("Tomas"),
                   {"\"Tomas\" matches \"Tomás\" only when letter case, blanks and accents are "
                    "ignored"},
                   2,
                   5},
        ReportCase{"TrailingBlankAndCase",
                   ChainUnder("\"TOMÁS \""),
                   {"\"TOMÁS \" matches \"Tomás\" only when"},
                   2,
                   5},
        // loose matching links the near miss and says so
        ReportCase{"LooseMatchLinks",
                   ChainUnder("tomas"),
                   {"row 4: \"Bob\" reports to \"tomas\"; linked to \"Tomás\""},
                   5,
                   5,
                   true},
        // two people naming one missing manager: one finding
        ReportCase{"TwoRowsOneCause",
                   "Name,Reports To\nAnn,\nBob,Zed\nCy,Zed\nDi,Cy\n",
                   {"rows 3, 4: \"Bob\" and \"Cy\" report to \"Zed\", who is not in the list; "
                    "left out of the chart with the 1 person under them."},
                   1,
                   4},
        // two heads: both named with their head counts
        ReportCase{"TwoHeads",
                   "Name,Reports To\nAnn,\nBob,Ann\nZoe,\nYi,Zoe\nXu,Zoe\n",
                   {"the list has 2 people without a manager: \"Ann\" (row 2, 2 people), \"Zoe\" "
                    "(row 4, 3 people); only the organisation under \"Ann\" is charted",
                    "2 of 5 people charted"},
                   2,
                   5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadTree, AllTreesChartsEveryHead) {
  ChartOptions options = Names();
  options.allTrees = true;
  LoadReport report;
  Loaded l;
  Load(l, "Name,Reports To\nAnn,\nBob,Ann\nZoe,\nYi,Zoe\n", options, &report);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(report.charted, 4);
  EXPECT_EQ(report.LeftOut(), 0);
  // With every head charted nobody is left out, so one entry is all that is logged, and it is
  // information and not a warning.
  EXPECT_EQ(l.log.Entries().size(), 1u);
  EXPECT_EQ(l.log.Entries()[0].severity, LogSeverity::Info);
}

TEST(TakeOtherTopLevelTrees, LeavesTheChartedTreeAndMovesEachOtherWhole) {
  Loaded l;
  // The three organisations are mixed in the rows, so each tree has to be gathered from scattered
  // places. Zoe's people are records 3, 5 and 7, and these numbers stay in their keys after the
  // move.
  Load(l, "Name,Reports To\nAnn,\nZoe,\nYi,Zoe\nBob,Ann\nXu,Zoe\nKim,\nWu,Xu\n");
  ASSERT_TRUE(l.ok);
  std::vector<std::unique_ptr<NodeTree>> others = TakeOtherTopLevelTrees(l.tree);
  EXPECT_EQ(l.Paths(), (std::vector<std::string>{"Ann", "Ann\\Bob"}));
  ASSERT_EQ(others.size(), 2u);  // in the order of their heads' rows
  std::vector<std::string> zoe;
  for (const Node& n : *others[0]) zoe.push_back(n.FullPath() + "|" + n.Key());
  EXPECT_EQ(zoe, (std::vector<std::string>{"Zoe|Zoe^^/host/Symbols/Position.sym",
                                           "Zoe\\Yi|3;Yi^^/host/Symbols/Position.sym",
                                           "Zoe\\Xu|5;Xu^^/host/Symbols/Position.sym",
                                           "Zoe\\Xu\\Wu|7;Wu^^/host/Symbols/Position.sym"}));
  // Still alphabetical: a person added under Zoe takes their place.
  EXPECT_TRUE(others[0]->Item(1).Sorted());
  // Ada is added last and then attached to Zoe, yet comes out as the first child, before Xu and
  // Yi. This shows that the sorting went with the node into its new tree.
  Node& ada = others[0]->Add("ada", "Ada");
  others[0]->SetParent(ada, &others[0]->Item(1));
  EXPECT_EQ(others[0]->Item(1).FirstChild(), &ada);
  EXPECT_EQ(others[1]->Item(1).Text(), "Kim");
  // Each key is found in the tree that now holds its node, and only there.
  const std::string wu = "7;Wu^^/host/Symbols/Position.sym";
  ASSERT_NE(others[0]->FindByKey(wu), nullptr);
  // Indexes are counted afresh in each tree: Wu is the fourth node of Zoe's tree, and Bob becomes
  // the second of Ann's.
  EXPECT_EQ(others[0]->FindByKey(wu)->Index(), 4);
  EXPECT_EQ(l.tree.FindByKey(wu), nullptr);
  EXPECT_EQ(l.tree.Item(2).Index(), 2);
  EXPECT_EQ(l.tree.Roots().size(), 1u);
  EXPECT_EQ(l.tree.Roots()[0]->SiblingPosition(), 0);
}

// Many heads over a long chain: every node lands in its own head's tree,
// in collection order, and the charted tree keeps only its own.
TEST(TakeOtherTopLevelTrees, SplitsManyHeadsAndALongChain) {
  // A0 to A3000 form one chain of 3,001 people in which each reports to the one before. The last
  // therefore has depth 3,000, with the head at depth 0.
  std::string csv = "Name,Reports To\nA0,\n";
  for (int i = 1; i <= 3000; ++i)
    csv += "A" + std::to_string(i) + ",A" + std::to_string(i - 1) + "\n";
  // Each of the 2,000 heads has one person, so every tree that is split off should hold two nodes.
  for (int i = 0; i < 2000; ++i)
    csv += "H" + std::to_string(i) + ",\nC" + std::to_string(i) + ",H" + std::to_string(i) + "\n";
  Loaded l;
  Load(l, csv);
  ASSERT_TRUE(l.ok);
  std::vector<std::unique_ptr<NodeTree>> others = TakeOtherTopLevelTrees(l.tree);
  EXPECT_EQ(l.tree.Count(), 3001);
  EXPECT_EQ(l.tree.Item(3001).Depth(), 3000);
  ASSERT_EQ(others.size(), 2000u);
  // The step of 999 looks at trees 0, 999 and 1998, a sample from the start, the middle and the
  // end.
  for (size_t i = 0; i < others.size(); i += 999) {
    ASSERT_EQ(others[i]->Count(), 2);
    EXPECT_EQ(others[i]->Item(2).FullPath(), "H" + std::to_string(i) + "\\C" + std::to_string(i));
  }
}

// The limit of 32,767 people counts the chart, not the list.
TEST(LoadTree, ALongerListLoadsWhenThePartChartedFits) {
  // The list holds 32,771 people, more than a chart may have, but only Lead, Q1 and Q2 are charted
  // in the first load.
  std::string csv = "Name,Reports To\nBoss,\nLead,Boss\n";
  for (int i = 1; i <= 32767; ++i) csv += "P" + std::to_string(i) + ",Boss\n";
  csv += "Q1,Lead\nQ2,Q1\n";
  {
    Loaded l;
    Load(l, csv, Below("Lead"));
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.tree.Count(), 3);
  }
  {
    Loaded l;
    ChartOptions twoLevels = Below("Lead");
    twoLevels.pageRule = PageRule::OnlyLevels;
    // Levels are counted from the chosen manager and not from Boss: Lead is level 1 and Q1 level
    // 2, so Q2 is cut off.
    twoLevels.levels = 2;
    Load(l, csv, twoLevels);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.Paths(), (std::vector<std::string>{"Lead", "Lead\\Q1"}));
  }
}

}  // namespace
}  // namespace tavlen
