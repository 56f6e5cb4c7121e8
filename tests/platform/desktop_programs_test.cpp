// The desktop's default programs, on a desktop of the test's own: a text
// editor that writes down the arguments it was started with.
#include "platform/desktop_programs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

namespace fs = std::filesystem;

// GIO reads the desktop's folders once per process, so the one desktop of
// this program is made before the first look-up and kept for every test.
class FakeDesktop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder = new test::TempFolder;
    const fs::path root = folder->Folder();
    fs::create_directories(root / "share/applications");
    fs::create_directories(root / "config");
    const std::string editor = folder->Write(
        "editor", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    ::chmod(editor.c_str(), 0755);
    folder->Write("share/applications/fake-editor.desktop",
                  "[Desktop Entry]\nType=Application\nName=Fake Editor\nExec=" + editor +
                      " %f\nMimeType=text/plain;\n");
    folder->Write("config/mimeapps.list",
                  "[Default Applications]\ntext/plain=fake-editor.desktop\n");
    ::setenv("XDG_DATA_DIRS", (root / "share").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (root / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  }
  static void TearDownTestSuite() { delete folder; }
  static test::TempFolder* folder;
};
test::TempFolder* FakeDesktop::folder = nullptr;

TEST_F(FakeDesktop, NamesTheDefaultProgramOfAKindOfFile) {
  EXPECT_EQ(DefaultProgramName(kTextFileType), "Fake Editor");
  EXPECT_EQ(DefaultProgramName(kWorkbookFileType), std::nullopt);
}

TEST_F(FakeDesktop, StartsTheProgramWithThePathAsOneArgument) {
  // Blanks, quotes and shell words stay inside the one argument.
  const std::string path = folder->Write("my staff; echo 'x' $(id).csv", "Name\n");
  const fs::path args = folder->Folder() / "editor.args";
  ProgramLaunch launch = OpenWithDefaultProgram(kTextFileType, path);
  ASSERT_TRUE(launch.started) << launch.error;
  EXPECT_EQ(launch.program, "Fake Editor");
  for (int i = 0; i < 200 && !fs::exists(args); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(test::FileBytes(args.string()), path + "\n");
}

TEST_F(FakeDesktop, SaysWhyWhenNoProgramIsSetUp) {
  ProgramLaunch launch = OpenWithDefaultProgram(kWorkbookFileType, folder->Path("x.xls"));
  EXPECT_FALSE(launch.started);
  EXPECT_NE(launch.error.find(kWorkbookFileType), std::string::npos) << launch.error;
}

}  // namespace
}  // namespace tavlen
