// The `tavlen` program on inputs that would cost without bound, and on
// names and desktops that used to give the wrong cause: what it says, and
// that a file already there is left as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

const std::string kTavlen = TAVLEN_TEST_PROGRAM;

bool Says(const test::ProgramRun& run, const std::string& text) {
  return run.err.find(text) != std::string::npos;
}

// A staff list whose one head has `managers` reports, each with one report
// of their own.
std::string WideList(int managers) {
  std::string csv = "Name,Reports To,Department\nRoot,,Board\n";
  for (int i = 0; i < managers; ++i) {
    csv += "M" + std::to_string(i) + ",Root,D\n";
    csv += "C" + std::to_string(i) + ",M" + std::to_string(i) + ",D\n";
  }
  return csv;
}

TEST(ChartBounds, ALongLabelIsCutAndTheLogNamesItsRowAndColumn) {
  test::TempFolder folder;
  std::string notes(100000, 'w');
  for (size_t i = 5; i < notes.size(); i += 6) notes[i] = ' ';
  const std::string list = folder.Write("staff.csv", "Name,Reports To,Notes\nAnn,,short\nBob,Ann," +
                                                         notes + "\nCy,Ann," + notes + "\n");
  const std::string out = folder.Path("staff.svg");
  test::ProgramRun run =
      test::RunProgram({kTavlen, "chart", list, "--columns", "Name,Notes", "-o", out});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Says(run,
                   "row 3, column \"Notes\": a label of 100,000 characters is cut to its "
                   "first 300 (2 labels are cut)"))
      << run.err;
  // The drawing holds the cut text only.
  EXPECT_LT(test::FileBytes(out).size(), 20000u);
}

// A drawing file whose writing fails half way (the disk takes its first
// 4 KiB only) leaves the earlier drawing of that name as it was, and no
// part-written file beside it.
TEST(DrawingFileSave, AFailureHalfWayLeavesTheEarlierFileByteForByte) {
  test::TempFolder folder;
  const std::string small = folder.Write("small.csv", WideList(2));
  const std::string big = folder.Write("big.csv", WideList(200));
  const std::string out = folder.Path("chart.zut");
  ASSERT_EQ(test::RunProgram({kTavlen, "chart", small, "-o", out}).status, 0);
  const std::string before = test::FileBytes(out);
  test::ProgramRun run;
  {
    test::FileSizeLimit limit(4096);
    run = test::RunProgram({kTavlen, "chart", big, "-o", out, "--force"});
  }
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_TRUE(Says(run, out + ": cannot be written: File too large")) << run.err;
  EXPECT_EQ(test::FileBytes(out), before);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"big.csv", "chart.zut", "small.csv"}));
}

// A new text data file is comma-separated text: a workbook's name, or no
// extension, would hide what it is.
TEST(NewTextFile, TakesOnlyCsvAndTxtNames) {
  test::TempFolder folder;
  for (const char* name : {"staff.xlsx", "staff.xls", "staff"}) {
    test::ProgramRun run = test::RunProgram({kTavlen, "new-text-file", folder.Path(name)});
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_TRUE(Says(run, "a new text data file is named .csv or .txt")) << run.err;
  }
  EXPECT_TRUE(folder.Names().empty());
  for (const char* name : {"staff.csv", "STAFF.TXT"}) {
    test::ProgramRun run = test::RunProgram({kTavlen, "new-text-file", folder.Path(name)});
    EXPECT_EQ(run.status, 0) << run.err;
  }
}

// A desktop whose default program for ".zut" files is another program: its
// folder holds no symbols of ours.
TEST(SampleSymbols, ADesktopDefaultOfAnotherProgramFallsBackToTheShippedSymbols) {
  test::TempFolder folder;
  for (const char* sub : {"data/mime/packages", "data/applications", "config", "viewer/bin"})
    std::filesystem::create_directories(folder.Path(sub));
  folder.Write("data/mime/packages/zut.xml",
               "<?xml version=\"1.0\"?>\n<mime-info "
               "xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "<mime-type type=\"application/x-zut\"><glob pattern=\"*.zut\"/></mime-type>\n"
               "</mime-info>\n");
  ASSERT_EQ(test::RunProgram({"/usr/bin/update-mime-database", folder.Path("data/mime")}).status,
            0);
  const std::string viewer = folder.Write("viewer/bin/viewer", "#!/bin/sh\nexit 0\n");
  ::chmod(viewer.c_str(), 0755);
  folder.Write("data/applications/viewer.desktop",
               "[Desktop Entry]\nType=Application\nName=Viewer\nExec=" + viewer +
                   " %f\nMimeType=application/x-zut;\n");
  folder.Write("config/mimeapps.list",
               "[Default Applications]\napplication/x-zut=viewer.desktop\n");
  std::vector<std::string> environment = {"HOME=" + folder.Path("home"),
                                          "XDG_DATA_DIRS=" + folder.Path("data"),
                                          "XDG_DATA_HOME=" + folder.Path("home/share"),
                                          "XDG_CONFIG_HOME=" + folder.Path("config"),
                                          "QT_QPA_PLATFORM=offscreen",
                                          "LANG=en_US.UTF-8"};
  for (const char* keep : {"PATH", "TAVLEN_DATA_DIR"})
    if (const char* value = std::getenv(keep))
      environment.push_back(std::string(keep) + "=" + value);
  const std::string out = folder.Path("sample.svg");
  test::ProgramRun run = test::RunProgram({kTavlen, "sample", "-o", out}, environment);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Says(run, "the program registered for .zut drawings has no sample symbols"))
      << run.err;
  EXPECT_FALSE(Says(run, folder.Path("viewer"))) << run.err;
  EXPECT_NE(test::FileBytes(out).find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace tavlen
