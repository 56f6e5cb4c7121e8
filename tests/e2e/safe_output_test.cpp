// What the `tavlen` commands write when writing goes wrong: a full disk or
// standard output, an output that is one of the run's own inputs, page
// files over other files; and texts that would break the file or the
// terminal; and a platform setting that no command without a window needs.
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <pugixml.hpp>

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/run_program.h"
#include "support/small_file_system.h"
#include "support/temp_folder.h"

extern char** environ;

namespace tavlen {
namespace {

namespace fs = std::filesystem;
using test::ProgramRun;
using test::RunProgram;
using test::TempFolder;

const std::string kTavlen = TAVLEN_TEST_PROGRAM;
const std::string kStaff = std::string(TAVLEN_TEST_EXAMPLES) + "/staff.csv";
const std::string kPositionSymbol = std::string(TAVLEN_TEST_SYMBOLS) + "/Position.sym";

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// ---- A disk that runs full ----------------------------------------------

enum class Fault { FullDisk, SizeLimit };

struct WriteCase {
  const char* name;
  std::vector<std::string> args;  // "OUT" stands for the output's path
  const char* output;             // its name, an older file of which is there
};
void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.name; }

class FailedWrite : public ::testing::TestWithParam<std::tuple<WriteCase, Fault>> {};

TEST_P(FailedWrite, ExitsWithTheReasonAndLeavesTheOldFileAlone) {
  const auto& [c, fault] = GetParam();
  TempFolder dir;
  std::optional<test::SmallFileSystem> disk;
  if (fault == Fault::FullDisk) {
    disk.emplace(dir.Path());
    if (!disk->Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk->WhyNot();
  }
  const std::string output = dir.Write(c.output, "the good old file");
  if (disk) disk->Fill("filler");
  std::vector<std::string> args{kTavlen};
  for (const std::string& a : c.args) args.push_back(a == "OUT" ? output : a);
  ProgramRun run;
  if (fault == Fault::SizeLimit) {
    test::FileSizeLimit limit(4096);
    run = RunProgram(args);
  } else {
    run = RunProgram(args);
  }
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(Contains(
      run.err, output + ": cannot be written: " +
                   (fault == Fault::FullDisk ? "No space left on device" : "File too large")))
      << run.err;
  EXPECT_FALSE(Contains(run.err, "wrote")) << run.err;
  EXPECT_EQ(test::FileBytes(output), "the good old file");
  std::vector<std::string> expected{c.output};
  if (disk) expected.push_back("filler");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(dir.Names(), expected);
}

const WriteCase kChartPdf{"ChartPdf", {"chart", kStaff, "-o", "OUT"}, "chart.pdf"};
const WriteCase kChartSvg{"ChartSvg", {"chart", kStaff, "-o", "OUT"}, "chart.svg"};
const WriteCase kChartPng{"ChartPng", {"chart", kStaff, "-o", "OUT"}, "chart.png"};
const WriteCase kSamplePdf{"SamplePdf", {"sample", "-o", "OUT"}, "sample.pdf"};
const WriteCase kChartZut{"ChartZut", {"chart", kStaff, "-o", "OUT"}, "chart.zut"};
// 54 bytes: fails only on a disk that is really full.
const WriteCase kNewTextFile{"NewTextFile", {"new-text-file", "OUT", "--force"}, "new.csv"};

std::string FailedWriteName(const ::testing::TestParamInfo<std::tuple<WriteCase, Fault>>& info) {
  return std::string(std::get<0>(info.param).name) +
         (std::get<1>(info.param) == Fault::FullDisk ? "OnAFullDisk" : "BeyondASizeLimit");
}

INSTANTIATE_TEST_SUITE_P(FullDisk, FailedWrite,
                         ::testing::Combine(::testing::Values(kChartPdf, kChartSvg, kChartPng,
                                                              kSamplePdf, kChartZut, kNewTextFile),
                                            ::testing::Values(Fault::FullDisk)),
                         FailedWriteName);
// Runs wherever mounting is not allowed.
INSTANTIATE_TEST_SUITE_P(SizeLimit, FailedWrite,
                         ::testing::Combine(::testing::Values(kChartPdf, kChartSvg, kChartPng,
                                                              kSamplePdf),
                                            ::testing::Values(Fault::SizeLimit)),
                         FailedWriteName);

TEST(FailedWrite, PagesThatDoNotAllFitLeaveNoneBehind) {
  TempFolder dir;
  test::SmallFileSystem disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.WhyNot();
  // Room for two of the ten page files.
  disk.Fill("filler", 8192);
  ProgramRun run =
      RunProgram({kTavlen, "chart", kStaff, "--new-page-after", "2", "-o", dir.Path("page.svg")});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "No space left on device")) << run.err;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"filler"});
}

// Every command that prints, into a device that takes nothing.
class FullStandardOutput : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(FullStandardOutput, ExitsWithTheReason) {
  std::vector<std::string> args{kTavlen};
  args.insert(args.end(), GetParam().begin(), GetParam().end());
  ProgramRun run = RunProgram(args, {}, "/dev/full");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, "standard output: cannot be written: No space left on device"))
      << run.err;
}

INSTANTIATE_TEST_SUITE_P(Commands, FullStandardOutput,
                         ::testing::Values(std::vector<std::string>{"tree", "--sample"},
                                           std::vector<std::string>{"layout", "--sample"},
                                           std::vector<std::string>{"layout", kStaff, "--json"},
                                           std::vector<std::string>{"managers", kStaff}),
                         [](const auto& info) {
                           std::string name =
                               info.param[0] + (info.param.back() == "--json" ? "Json" : "");
                           name[0] = static_cast<char>(std::toupper(name[0]));
                           return name;
                         });

// ---- Never over an input --------------------------------------------------

struct InputCase {
  const char* name;
  // Makes the output in `dir` (where staff.csv and box.svg lie); returns it.
  std::function<std::string(const TempFolder& dir)> output;
  const char* input;  // the file it is
  const char* what;   // "data file" or "symbol file"
};
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

class OutputIsAnInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(OutputIsAnInput, IsRefusedAndBothFilesStayAsTheyWere) {
  TempFolder dir;
  // Every box is the symbol file "box.svg" beside the list.
  const std::string list =
      "Name,Reports To,Department,Symbol\r\nAda,,Board,box.svg\r\nBob,Ada,Sales,box.svg\r\n";
  const std::string data = dir.Write("staff.csv", list);
  const std::string symbol = dir.Write("box.svg", test::FileBytes(kPositionSymbol));
  const std::string output = GetParam().output(dir);
  const std::vector<std::string> before = dir.Names();
  ProgramRun run = RunProgram({kTavlen, "chart", data, "-o", output});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(Contains(run.err, output + ": not written: it is the " + GetParam().what + " " +
                                    dir.Path(GetParam().input) + ", which this run reads"))
      << run.err;
  EXPECT_EQ(test::FileBytes(data), list);
  EXPECT_EQ(test::FileBytes(symbol), test::FileBytes(kPositionSymbol));
  EXPECT_EQ(dir.Names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Chart, OutputIsAnInput,
    ::testing::Values(
        // The symbol file itself, by the name the list gives it.
        InputCase{"TheSymbolFile", [](const TempFolder& d) { return d.Path("box.svg"); }, "box.svg",
                  "symbol file"},
        // A symbolic link to the symbol file.
        InputCase{"ALinkToTheSymbolFile",
                  [](const TempFolder& d) {
                    fs::create_symlink(d.Path("box.svg"), d.Path("chart.svg"));
                    return d.Path("chart.svg");
                  },
                  "box.svg", "symbol file"},
        // A symbolic link to the data file.
        InputCase{"ALinkToTheData",
                  [](const TempFolder& d) {
                    fs::create_symlink(d.Path("staff.csv"), d.Path("chart.pdf"));
                    return d.Path("chart.pdf");
                  },
                  "staff.csv", "data file"},
        // A hard link to the data file.
        InputCase{"AHardLinkToTheData",
                  [](const TempFolder& d) {
                    fs::create_hard_link(d.Path("staff.csv"), d.Path("chart.pdf"));
                    return d.Path("chart.pdf");
                  },
                  "staff.csv", "data file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageFiles, ReplaceOtherFilesOnlyWithForce) {
  TempFolder dir;
  const std::string theirs = dir.Write("page-02.svg", "someone else's drawing");
  const std::vector<std::string> args{
      kTavlen, "chart", kStaff, "--new-page-after", "2", "-o", dir.Path("page.svg")};
  ProgramRun refused = RunProgram(args);
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(Contains(refused.err, theirs +
                                        ": not written: a file of that name exists; give --force "
                                        "to replace it"))
      << refused.err;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"page-02.svg"});
  EXPECT_EQ(test::FileBytes(theirs), "someone else's drawing");

  std::vector<std::string> forced = args;
  forced.push_back("--force");
  ProgramRun replaced = RunProgram(forced);
  EXPECT_EQ(replaced.status, 0) << replaced.err;
  EXPECT_EQ(dir.Names().size(), 10u);
  EXPECT_TRUE(Contains(test::FileBytes(theirs), "<svg"));
}

// A chart whose drawing stops on a later page writes no page at all,
// whether its pages were made while it was being drawn (PNG, from two pages
// on) or were to be made after it (SVG, for so few pages).
TEST(PageFiles, ADrawingThatStopsLeavesNoPageBehind) {
  TempFolder input, dir;
  const std::string broken = input.Write("Broken.sym", "not a symbol");
  const std::string list = input.Write("staff.csv", test::FileBytes(kStaff) +
                                                        "Zed Last,Pierre Dubois,Clerk,Human "
                                                        "Resources,5550000," +
                                                        broken + "\n");
  for (const std::string kind : {"svg", "png"}) {
    ProgramRun run = RunProgram(
        {kTavlen, "chart", list, "--new-page-after", "2", "-o", dir.Path("page." + kind)});
    EXPECT_EQ(run.status, 1) << kind;
    EXPECT_TRUE(Contains(run.err, "the chart was not drawn completely; nothing written"))
        << run.err;
    EXPECT_EQ(dir.Names(), std::vector<std::string>{}) << kind;
  }
}

// Running the same export again replaces its own earlier pages, in SVG and
// PNG, and still keeps a file of a page's name that it did not write.
TEST(PageFiles, AnEarlierExportsPagesAreReplacedWithoutForce) {
  for (const std::string kind : {"svg", "png"}) {
    TempFolder dir;
    const std::vector<std::string> args{
        kTavlen, "chart", kStaff, "--new-page-after", "2", "-o", dir.Path("page." + kind)};
    ASSERT_EQ(RunProgram(args).status, 0) << kind;
    ProgramRun again = RunProgram(args);
    EXPECT_EQ(again.status, 0) << kind << ": " << again.err;

    const std::string theirs = dir.Write("page-03." + kind, "someone else's picture");
    EXPECT_EQ(RunProgram(args).status, 1) << kind;
    EXPECT_EQ(test::FileBytes(theirs), "someone else's picture") << kind;
  }
}

// ---- Texts that would break the file or the terminal --------------------

// Names that hold U+0001, ESC, a newline and U+FFFF.
const std::string kOddList =
    "Name,Reports To,Department\r\n"
    "A\x01"
    "da,,\"Bo\nard\"\r\n"
    "Bob\x1b[2J,A\x01"
    "da,Sa\xEF\xBF\xBFles\r\n";

TEST(OddCharacters, GiveAnSvgThatXmlReadersTake) {
  TempFolder dir;
  const std::string data = dir.Write("odd.csv", kOddList);
  ProgramRun run = RunProgram({kTavlen, "chart", data, "-o", dir.Path("odd.svg")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string svg = test::FileBytes(dir.Path("odd.svg"));

  // Qt's reader checks every character against XML's rules.
  QXmlStreamReader strict(QByteArray::fromStdString(svg));
  while (!strict.atEnd()) strict.readNext();
  EXPECT_FALSE(strict.hasError()) << strict.errorString().toStdString();

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(svg.c_str()));
  std::vector<std::string> texts;
  for (pugi::xpath_node text : doc.select_nodes("//text"))
    texts.push_back(text.node().text().get());
  const std::string replaced = "\xEF\xBF\xBD";  // U+FFFD
  EXPECT_NE(std::find(texts.begin(), texts.end(), "A" + replaced + "da"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Bob" + replaced + "[2J"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Sa" + replaced + "les"), texts.end());
}

class LineOutput : public ::testing::TestWithParam<const char*> {};

TEST_P(LineOutput, EscapesControlCharacters) {
  TempFolder dir;
  const std::string data = dir.Write("odd.csv", kOddList);
  ProgramRun run = RunProgram({kTavlen, GetParam(), data});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(run.out, "A\\x01da")) << run.out;
  EXPECT_EQ(run.out.find_first_of("\x01\x1b"), std::string::npos) << run.out;
  if (std::string(GetParam()) == "managers") {
    EXPECT_EQ(run.out, "A\\x01da\tSa\xEF\xBF\xBFles\n");
  } else {
    EXPECT_TRUE(Contains(run.out, "Bob\\x1b[2J")) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, LineOutput, ::testing::Values("managers", "layout"));

// ---- No window, so no display needed ---------------------------------------

class PlatformSetting : public ::testing::TestWithParam<const char*> {};

TEST_P(PlatformSetting, DoesNotStopACommandThatDrawsNoWindow) {
  // The test's environment without a display and with the case's platform.
  auto unset = [](const std::string& entry) {
    for (const char* name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="})
      if (entry.rfind(name, 0) == 0) return true;
    return false;
  };
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e)
    if (!unset(*e)) environment.push_back(*e);
  environment.push_back(std::string("QT_QPA_PLATFORM=") + GetParam());
  TempFolder dir;
  ProgramRun run = RunProgram({kTavlen, "chart", kStaff, "-o", dir.Path("chart.pdf")}, environment);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Contains(test::FileBytes(dir.Path("chart.pdf")), "%PDF"));
}

INSTANTIATE_TEST_SUITE_P(Environment, PlatformSetting, ::testing::Values("", "xcb", "wayland"),
                         [](const auto& info) {
                           return std::string(*info.param ? info.param : "empty");
                         });

}  // namespace
}  // namespace tavlen
