// The path helpers, the new text data file and where symbol files are found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "datasource/path_helpers.h"
#include "datasource/symbol_path.h"
#include "datasource/text_file_template.h"
#include "hostif/error_reporter.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

using test::TempFolder;

// One row of the table below: calling helper with argument must give result.
struct PathCase {
  std::string (*helper)(std::string_view);
  const char* argument;
  const char* result;
};

// PathCase holds a pointer to a function of one argument, so these wrappers fix the separator at a
// backslash.
std::string FileNameBackslash(std::string_view s) { return StripFileName(s, '\\'); }
std::string PathBackslash(std::string_view s) { return StripPath(s, '\\'); }
std::string Extension(std::string_view s) { return GetExtension(s); }
std::string WithoutExtension(std::string_view s) { return StripExtension(s); }

class PathHelpers : public ::testing::TestWithParam<PathCase> {};

// Runs once for each PathCase. The helper's std::string is compared with result by its characters,
// and a failure prints the argument to show which row broke.
TEST_P(PathHelpers, SplitAtTheLastSeparator) {
  EXPECT_EQ(GetParam().helper(GetParam().argument), GetParam().result) << GetParam().argument;
}

// The rows pin the edges. The extension is what follows the last dot, even a dot in a folder name:
// "D:\my.data\staff" gives "data\staff". Without a dot, WithoutExtension gives empty text and not
// the name, as for "README".
INSTANTIATE_TEST_SUITE_P(
    Table, PathHelpers,
    ::testing::Values(PathCase{FileNameBackslash, "D:\\Data\\staff.csv", "D:\\Data"},
                      PathCase{FileNameBackslash, "D:\\staff.csv", "D:"},  // no trailing separator
                      PathCase{FileNameBackslash, "staff.csv", ""},
                      PathCase{PathBackslash, "D:\\Data\\staff.csv", "staff.csv"},
                      PathCase{PathBackslash, "D:\\Data\\", ""},
                      PathCase{PathBackslash, "staff.csv", "staff.csv"},
                      PathCase{WithoutExtension, "staff.list.csv", "staff.list"},
                      PathCase{WithoutExtension, "README", ""},
                      PathCase{Extension, "D:\\Data\\staff.CSV", "CSV"},  // case unchanged
                      PathCase{Extension, "D:\\my.data\\staff", "data\\staff"},
                      PathCase{Extension, "staff.", ""}, PathCase{Extension, "", ""}));

// With no separator given, a backslash is an ordinary character, so the Windows path comes back
// from StripPath whole.
TEST(PathHelpersHere, SplitAtTheSlashByDefault) {
  EXPECT_EQ(StripFileName("/data/staff.csv"), "/data");
  EXPECT_EQ(StripPath("/data/staff.csv"), "staff.csv");
  EXPECT_EQ(StripPath("D:\\Data\\staff.csv"), "D:\\Data\\staff.csv");
}

// Binary mode keeps "\r\n" as it is on disk. A file that cannot be opened reads as empty text.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(PrepareTextfile, WritesExactlyTheHeaderOverAnyOldContent) {
  TempFolder folder;
  // The old content is far longer than the header, so any of it left behind would show in the text
  // and the size.
  std::string path = folder.Write("old.csv", std::string(5000, 'x'));
  EXPECT_TRUE(TextFileHasContent(path));
  ASSERT_TRUE(PrepareTextfile(path));
  EXPECT_EQ(Read(path), "Name,Reports To,Position,Department,Telephone,Symbol\r\n");
  // The six names with their five commas take 52 bytes, and CR and LF make 54.
  EXPECT_EQ(std::filesystem::file_size(path), 54u);
  std::string fresh = folder.Path("new.csv");
  EXPECT_FALSE(TextFileHasContent(fresh));
  ASSERT_TRUE(PrepareTextfile(fresh));
  EXPECT_EQ(std::filesystem::file_size(fresh), 54u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder()), {}),
            2);  // no leftovers
}

TEST(PrepareTextfile, AFailureIsReportedAndLeavesTheOldFileWhole) {
  TempFolder folder;
  ScopedErrorCapture capture;
  EXPECT_FALSE(PrepareTextfile(folder.Path("missing/new.csv")));
  // A folder with something in it stands where the file should go, so no file can take its name.
  std::filesystem::create_directory(folder.Path("dir.csv"));
  std::filesystem::create_directory(folder.Path("dir.csv/sub"));
  EXPECT_FALSE(PrepareTextfile(folder.Path("dir.csv")));
  // One report for each of the two failed calls.
  EXPECT_EQ(capture.CountFrom("zutTavlen.frmWizard:PrepareTextfile"), 2);
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path("dir.csv/sub")));
  // The iterator does not descend, so only dir.csv is counted; a temporary file left beside it
  // would make 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder()), {}), 1);
}

TEST(PrepareTextfile, AWriteThatFailsHalfwayLeavesTheOldListWhole) {
  TempFolder folder;
  const std::string path = folder.Write("staff.csv", "Name,Reports To\r\nAda,\r\n");
  ScopedErrorCapture capture;
  {
    // The inner block ends the limit's lifetime before the results are checked.
    test::FileSizeLimit limit(10);  // the header needs 54 bytes
    EXPECT_FALSE(PrepareTextfile(path));
  }
  // ASSERT stops the test here, since reports[0] below must exist.
  ASSERT_EQ(capture.reports.size(), 1u);
  EXPECT_EQ(capture.reports[0].description,
            "Path/File access error: " + path + ": cannot be written: File too large");
  EXPECT_EQ(Read(path), "Name,Reports To\r\nAda,\r\n");
  // The one entry is staff.csv itself; a half-written file left beside it would make 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Folder()), {}), 1);
}

TEST(SymbolPath, BesideTheDataThenTheHostFolderThenAsWritten) {
  TempFolder data, host;
  data.Write("Local.sym", "<svg/>");
  // Manager.sym lies in both folders, so the result shows which one is searched first.
  data.Write("Manager.sym", "<svg/>");
  host.Write("Manager.sym", "<svg/>");
  host.Write("Executive.sym", "<svg/>");
  host.Write("Position.sym", "<svg/>");
  const std::string d = data.Folder().string(), h = host.Folder().string();
  EXPECT_EQ(ResolveSymbolPath(std::string("Local.sym"), d, h), data.Path("Local.sym"));
  EXPECT_EQ(ResolveSymbolPath(std::string("Manager.sym"), d, h),
            data.Path("Manager.sym"));  // the data's own
  EXPECT_EQ(ResolveSymbolPath(std::string("Executive.sym"), d, h), host.Path("Executive.sym"));
  // The folder in the cell does not exist here; the name after the last backslash is found in the
  // host folder.
  EXPECT_EQ(ResolveSymbolPath(std::string("C:\\Syms\\Executive.sym"), d, h),
            host.Path("Executive.sym"));
  EXPECT_EQ(ResolveSymbolPath(std::string("/abs/Box.sym"), d, h), "/abs/Box.sym");
  // A name found in neither folder comes back unchanged, not as an empty path.
  EXPECT_EQ(ResolveSymbolPath(std::string("Nowhere.sym"), d, h), "Nowhere.sym");
  // A null cell and an empty one both fall back to Position.sym.
  EXPECT_EQ(ResolveSymbolPath(std::nullopt, d, h), host.Path("Position.sym"));
  EXPECT_EQ(ResolveSymbolPath(std::string(), d, h), host.Path("Position.sym"));
}

TEST(SymbolResolver, ForgivesLetterCaseAndAMissingExtensionButNotAMisspelling) {
  TempFolder data, host;
  data.Write("Local.sym", "<svg/>");
  host.Write("Manager.sym", "<svg/>");
  host.Write("Executive.sym", "<svg/>");
  host.Write("notes.txt", "");
  SymbolResolver resolver(data.Folder().string(), host.Folder().string());
  // An empty file means that nothing may be found; ResolveSymbolPath, by contrast, hands back the
  // text as written.
  struct Case {
    const char* cell;
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {"executive.SYM", host.Path("Executive.sym")},  // the host's, any letter case
      {"Manager", host.Path("Manager.sym")},          // a bare name tries ".sym"
      {"Local", data.Path("Local.sym")},              // beside the data first
      {"Manger.sym", std::nullopt},                   // misspelt: nothing
      {"/abs/Box.sym", std::nullopt},                 // a path that is no file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_EQ(resolver.Resolve(std::string(c.cell)), c.file);
  }
  // The names of both folders come as one sorted list, with Local.sym from the data folder between
  // the host's two; notes.txt is left out.
  EXPECT_EQ(resolver.Available(),
            (std::vector<std::string>{"Executive.sym", "Local.sym", "Manager.sym"}));
}

}  // namespace
}  // namespace tavlen
