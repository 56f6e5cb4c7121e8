// What `tavlen` says and does with staff lists that lose people, lists
// with several heads or one person, headers in other letter case, symbol
// cells that name no file, and the command line's own conventions: each
// case runs the program on a small list of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "xlsx_builder.h"

namespace tavlen {
namespace {

const std::string kTavlen = TAVLEN_TEST_PROGRAM;

struct CliCase {
  const char* name;
  std::string csv;                // written as list.csv; "" for none
  std::vector<std::string> args;  // "LIST" stands for the list, "OUT" for out.svg
  int exitCode;
  std::vector<std::string> inErr;  // each must be in what it says on stderr
  std::vector<std::string> inOut;  // each must be on stdout, or in OUT when it was written
  std::vector<std::string> notInErr = {};
};

class TavlenSays : public ::testing::TestWithParam<CliCase> {};

TEST_P(TavlenSays, WhatTheCaseNeeds) {
  const CliCase& c = GetParam();
  test::TempFolder dir;
  const std::string list = c.csv.empty() ? "" : dir.Write("list.csv", c.csv);
  const std::string out = dir.Path("out.svg");
  std::vector<std::string> argv = {kTavlen};
  for (const std::string& a : c.args) argv.push_back(a == "LIST" ? list : a == "OUT" ? out : a);
  test::ProgramRun run = test::RunProgram(argv);
  EXPECT_EQ(run.status, c.exitCode) << run.err;
  for (const std::string& text : c.inErr)
    EXPECT_NE(run.err.find(text), std::string::npos) << text << "\n" << run.err;
  for (const std::string& text : c.notInErr)
    EXPECT_EQ(run.err.find(text), std::string::npos) << text << "\n" << run.err;
  const std::string written = std::filesystem::exists(out) ? test::FileBytes(out) : run.out;
  for (const std::string& text : c.inOut) EXPECT_NE(written.find(text), std::string::npos) << text;
  // Nothing is written when the run fails.
  if (c.exitCode != 0) {
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

// A chain under Tomás with its first link written otherwise.
std::string ChainUnder(const std::string& written) {
  return "Name,Reports To,Department\nAnn,,Board\nTomás,Ann,Sales\nBob," + written +
         ",Sales\nCy,Bob,IT\nDi,Cy,IT\n";
}

const char* kTwoHeads = "Name,Reports To\nAnn,\nBob,Ann\nZoe,\nYi,Zoe\nXu,Zoe\n";
const char* kSymbols =
    "Name,Reports To,Symbol\nAnn,,executive.SYM\nBob,Ann,Manager\nCy,Bob,Manger.sym\n"
    "Di,Bob,Manger.sym\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TavlenSays,
    ::testing::Values(
        // one letter missing: the row, the closest name, who is lost, the count; exit 0
        CliCase{"OneLetterMissing",
                ChainUnder("Toms"),
                {"chart", "LIST", "-o", "OUT"},
                0,
                {"list.csv row 4: \"Bob\" reports to \"Toms\", who is not in the list; left out "
                 "of the chart with the 2 people under them. Closest name: \"Tomás\".",
                 "2 of 5 people charted"},
                {">Ann<"},
                {"\"Cy\"", "\"Di\""}},
        // --strict: any loss is an error and nothing is written
        CliCase{"StrictStops",
                ChainUnder("Toms"),
                {"chart", "LIST", "-o", "OUT", "--strict"},
                1,
                {"--strict: 3 people left out; nothing written"},
                {}},
        // accents, a trailing blank, letter case: near misses, named as such
        CliCase{"AccentIsANearMiss",
                ChainUnder("Tomas"),
                {"chart", "LIST", "-o", "OUT"},
                0,
                {"\"Tomas\" matches \"Tomás\" only when letter case, blanks and accents are "
                 "ignored",
                 "give --match loose"},
                {}},
        CliCase{"TrailingBlankIsANearMiss",
                "Name,Reports To\nHead,\nAnn Lee,Head \nBo,ann lee\n",
                {"chart", "LIST", "-o", "OUT"},
                0,
                {"\"Head \" matches \"Head\" only when",
                 "\"ann lee\" matches \"Ann Lee\" only when", "1 of 3 people charted"},
                {}},
        // --match loose links them and says each link
        CliCase{"LooseMatchLinks",
                "Name,Reports To\nHead,\nAnn Lee,Head \nBo,ann lee\n",
                {"chart", "LIST", "-o", "OUT", "--match=loose"},
                0,
                {"row 3: \"Ann Lee\" reports to \"Head \"; linked to \"Head\"",
                 "row 4: \"Bo\" reports to \"ann lee\"; linked to \"Ann Lee\""},
                {">Bo<"},
                {"people charted"}},
        // two heads: both named with their head counts, and the way out
        CliCase{"TwoHeads",
                kTwoHeads,
                {"chart", "LIST", "-o", "OUT"},
                0,
                {"\"Ann\" (row 2, 2 people), \"Zoe\" (row 4, 3 people); only the organisation "
                 "under \"Ann\" is charted",
                 "2 of 5 people charted", "give --top NAME to chart one of them, or --all"},
                {}},
        CliCase{"AllChartsEveryHead",
                kTwoHeads,
                {"chart", "LIST", "-o", "OUT", "--all"},
                0,
                {"out-01.svg", "out-02.svg"},
                {},
                {"people charted"}},
        // one person, and --top on someone without reports: their box is drawn
        CliCase{"OnePerson",
                "Name,Reports To,Department\nAnn,,Board\n",
                {"chart", "LIST", "-o", "OUT"},
                0,
                {"wrote"},
                {">Ann<", ">Board<"}},
        CliCase{"TopWithoutReports",
                kTwoHeads,
                {"chart", "LIST", "-o", "OUT", "--top", "Yi"},
                0,
                {"wrote"},
                {">Yi<"}},
        // a header in other letter case: its columns fill the boxes, and it is said
        CliCase{"LowerCaseHeader",
                "name,reports to,department\nAnn,,Board\nBob,Ann,Sales\n",
                {"chart", "LIST", "-o", "OUT"},
                0,
                {"the boxes show the columns \"name\", \"department\""},
                {">Bob<", ">Sales<"}},
        // --columns with blanks after the comma, given as --columns=...
        CliCase{"ColumnsTrimmed",
                "Name,Reports To,Position\nAnn,,Chair\nBob,Ann,Clerk\n",
                {"chart", "LIST", "-o", "OUT", "--columns=Name, Position"},
                0,
                {},
                {">Clerk<"}},
        // symbol cells: letter case and a missing ".sym" are forgiven, a misspelling
        // is listed once with its rows and the symbols there are; nothing drawn
        CliCase{"MisspeltSymbolStops",
                kSymbols,
                {"chart", "LIST", "-o", "OUT"},
                1,
                {"list.csv rows 4, 5: no symbol file \"Manger.sym\"",
                 "\"Executive.sym\", \"Manager.sym\", \"PageText.sym\" and \"Position.sym\"",
                 "give --missing-symbol default"},
                {},
                {"executive.SYM", "\"Manager\""}},
        CliCase{"MissingSymbolDefault",
                kSymbols,
                {"chart", "LIST", "-o", "OUT", "--missing-symbol", "default"},
                0,
                {"the default box is drawn instead"},
                {">Di<"}},
        // -o -: one sheet of SVG on standard output
        CliCase{"SvgToStandardOutput",
                "Name,Reports To\nAnn,\nBob,Ann\n",
                {"chart", "LIST", "-o", "-"},
                0,
                {},
                {"<svg", ">Bob<"},
                {"wrote"}},
        // tree FILE: levels and head counts of the charted tree
        CliCase{
            "TreeOfAFile",
            "Name,Reports To\nAnn,\nBob,Ann\nCy,Bob\nDi,Ann\n",
            {"tree", "LIST"},
            0,
            {},
            {"level  people  name\n    1       4  Ann\n    2       2    Bob\n    3       1      "
             "Cy\n    2       1    Di\n"}},
        // help and version go to stdout and exit 0
        CliCase{"Help", "", {"--help"}, 0, {}, {"Page rules", "--new-page-after N", "default"}},
        CliCase{
            "HelpOfACommand", "", {"help", "chart"}, 0, {}, {"usage: tavlen chart", "--strict"}},
        CliCase{"CommandHelp", "", {"tree", "--help"}, 0, {}, {"usage: tavlen tree"}},
        CliCase{"Version", "", {"--version"}, 0, {}, {"tavlen "}},
        // failures without the program's own sources, unless --verbose
        CliCase{"QuietFailure",
                "",
                {"new-text-file", "/nonexistent-folder/x.csv"},
                1,
                {"tavlen: "},
                {},
                {"zutTavlen."}},
        CliCase{"VerboseFailure",
                "",
                {"new-text-file", "/nonexistent-folder/x.csv", "--verbose"},
                1,
                {"zutTavlen.frmWizard:PrepareTextfile"},
                {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A workbook's XML gives its sheet names as they are, bytes that are not
// UTF-8 included (a lone 0x9B starts a command on an 8-bit terminal): the
// message that lists them shows such bytes escaped.
TEST(TavlenSaysOfAWorkbook, SheetNamesThatAreNotUtf8AreEscaped) {
  test::TempFolder dir;
  const std::string book = dir.Path("book.xlsx");
  ASSERT_TRUE(testing::WriteZip(
      book, testing::XlsxParts({{"Notes\x9b"
                                 "31m",
                                 {{"Name"}}},
                                {"Staff", {{"Name", "Reports To"}, {"Ann", ""}}}})));
  const test::ProgramRun run =
      test::RunProgram({kTavlen, "chart", book, "-o", dir.Path("out.svg")});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("\"Notes\\x9b31m\" and \"Staff\""), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find('\x9b'), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tavlen
