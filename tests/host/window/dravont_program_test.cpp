// The dravont program where it cannot show its window, and with a command
// line it does not take: a message and exit code 2, never an abort.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tavlen
