// The dravont program where it cannot show its window, and with a command
// line it does not take: a message and exit code 2, never an abort.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

struct StartCase {
  const char* name;
  std::vector<std::string> environment;  // besides PATH and HOME
  std::vector<std::string> args;
  const char* says;
};

class DravontStart : public testing::TestWithParam<StartCase> {};

TEST_P(DravontStart, SaysWhyAndExitsWithTwo) {
  const StartCase& c = GetParam();
  test::TempFolder home;
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=" + home.Path()};
  env.insert(env.end(), c.environment.begin(), c.environment.end());
  std::vector<std::string> args = {TAVLEN_DRAVONT};
  args.insert(args.end(), c.args.begin(), c.args.end());
  test::ProgramRun run = test::RunProgram(args, env);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DravontStart,
    testing::Values(
        // Neither a display nor a platform is set.
        StartCase{"NoDisplay", {}, {}, "dravont: no display"},
        // A display is named but nothing answers there.
        StartCase{"UnreachableDisplay", {"DISPLAY=:93"}, {}, "dravont: no display"},
        // Two drawings at once.
        StartCase{"TwoFiles", {"QT_QPA_PLATFORM=offscreen"}, {"a.zut", "b.zut"}, "usage: dravont"},
        // An option it does not know.
        StartCase{"Option", {"QT_QPA_PLATFORM=offscreen"}, {"--bogus"}, "usage: dravont"}),
    [](const auto& info) { return std::string(info.param.name); });

// The file manager opens a drawing with the program the build tree's
// desktop entry names: the dravont built, whose bin folder lies beside the
// host's symbol folder.
TEST(DravontRegistration, NamesTheBuiltProgramAsTheOpenerOfDrawings) {
  namespace fs = std::filesystem;
  std::ifstream entry(TAVLEN_BUILD_SHARE_DIR "/applications/dravont.desktop");
  ASSERT_TRUE(entry);
  std::stringstream text;
  text << entry.rdbuf();
  const std::string program = fs::canonical(TAVLEN_DRAVONT).string();
  EXPECT_NE(text.str().find("\nExec=" + program + " %f\n"), std::string::npos) << text.str();
  EXPECT_NE(text.str().find("\nMimeType=application/x-zut;\n"), std::string::npos);
  EXPECT_TRUE(fs::is_directory(fs::path(program).parent_path().parent_path() / "Symbols"));
}

}  // namespace
}  // namespace tavlen
