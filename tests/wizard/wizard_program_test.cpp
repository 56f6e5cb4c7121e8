// `tavlen wizard` starts the window program, which needs a display.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tavlen::test {
namespace {

struct NoDisplayCase {
  const char* name;
  std::vector<std::string> environment;  // besides HOME and PATH
  const char* says;
};

class WizardWithoutDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

TEST_P(WizardWithoutDisplay, SaysSoAndEndsWithUsage) {
  TempFolder folder;
  std::vector<std::string> environment = {"HOME=" + folder.Path(), "PATH=/usr/bin:/bin"};
  for (const std::string& e : GetParam().environment) environment.push_back(e);
  const std::string out = folder.Path("chart.pdf");
  ProgramRun run = RunProgram({TAVLEN_TEST_PROGRAM, "wizard", "-o", out}, environment);
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find(GetParam().says), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Environments, WizardWithoutDisplay,
    ::testing::Values(
        // neither an X nor a Wayland display
        NoDisplayCase{"NoDisplay", {}, "no display"},
        // a platform that shows nothing would leave the window waiting for ever
        NoDisplayCase{"Offscreen", {"QT_QPA_PLATFORM=offscreen"}, "shows no window"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WizardCommand, RefusesAnOutputItCannotWrite) {
  ProgramRun run = RunProgram({TAVLEN_TEST_PROGRAM, "wizard", "-o", "chart.doc"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("chart.doc"), std::string::npos) << run.err;
  run = RunProgram({TAVLEN_TEST_PROGRAM, "wizard"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("needs -o"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace tavlen::test
