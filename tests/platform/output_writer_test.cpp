/*
 * Writes real files in a temporary folder and checks what is left after success, refusal and
 * failure. Single files go through WriteWholeFile; groups are staged in an OutputSet with Add or
 * Reserve and take their names only at Commit. Most tests end by comparing the folder's exact list
 * of names, which also shows up a temporary left behind. Inputs declared with DeclareInput are
 * shared by the whole process until ForgetInputs, so tests that declare them must clear them
 * before the next one runs.
 */
#include "platform/output_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/file_bytes.h"
#include "support/file_size_limit.h"
#include "support/small_file_system.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

namespace fs = std::filesystem;
using test::FileSizeLimit;
using test::TempFolder;

class OutputWriter : public ::testing::Test {
 protected:
  // Declared inputs are not tied to a test's folder, so they are dropped here even when an
  // assertion ended the test early.
  void TearDown() override { ForgetInputs(); }
  TempFolder dir;
};

TEST_F(OutputWriter, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
  const std::string path = dir.Path("out.svg");
  ASSERT_TRUE(WriteWholeFile(path, "first"));
  EXPECT_EQ(test::FileBytes(path), "first");
  ::chmod(path.c_str(), 0640);
  // The mode was changed to 0640 after the first write, so a replacement that came with default
  // permissions instead of the old file's would show below.
  ASSERT_TRUE(WriteWholeFile(path, "second"));
  EXPECT_EQ(test::FileBytes(path), "second");
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask drops the file type bits from st_mode and keeps the permission, set-id and sticky
  // bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.svg"});
}

TEST_F(OutputWriter, WritingThroughASymbolicLinkChangesTheFileItPointsAt) {
  const std::string real = dir.Write("real.svg", "old");
  fs::create_symlink(real, dir.Path("link.svg"));
  // A rename onto the link's own name would turn the link into a plain file and leave real.svg
  // old, so the write has to resolve the link first.
  ASSERT_TRUE(WriteWholeFile(dir.Path("link.svg"), "new"));
  EXPECT_TRUE(fs::is_symlink(dir.Path("link.svg")));
  EXPECT_EQ(test::FileBytes(real), "new");
}

TEST_F(OutputWriter, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const std::string path = dir.Write("old.svg", "the good old chart");
  WriteResult result;
  {
    // The content of 100000 bytes passes this limit of 4096 partway, so the write fails after it
    // has begun. The block keeps the limit away from the checks that follow.
    FileSizeLimit limit(4096);
    result = WriteWholeFile(path, std::string(100000, 'x'));
  }
  EXPECT_FALSE(result);
  EXPECT_EQ(result.problem, WriteProblem::System);
  EXPECT_EQ(result.message, path + ": cannot be written: File too large");
  EXPECT_EQ(test::FileBytes(path), "the good old chart");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"old.svg"});
}

TEST_F(OutputWriter, ADeviceIsWrittenStraightIntoAndItsFailureReported) {
  // /dev/full can be opened but refuses every write for lack of space. A device must not be
  // replaced by a renamed temporary, so the check after this one makes sure that it is still a
  // device.
  WriteResult result = WriteWholeFile("/dev/full", "bytes");
  EXPECT_EQ(result.message, "/dev/full: cannot be written: No space left on device");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_TRUE(WriteWholeFile("/dev/null", "bytes"));
}

// A real file system that runs full, where this process may mount one.
TEST_F(OutputWriter, AFullFileSystemLeavesTheOldFileAndNoTemporary) {
  test::SmallFileSystem disk(dir.Path());
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.WhyNot();
  // Written after the mount on the test's folder, so the old file lies on the small disk, where
  // the new content of 256 KiB has to run out of space.
  const std::string path = dir.Write("old.svg", "the good old chart");
  WriteResult result = WriteWholeFile(path, std::string(256 * 1024, 'x'));
  EXPECT_EQ(result.message, path + ": cannot be written: No space left on device");
  EXPECT_EQ(test::FileBytes(path), "the good old chart");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"old.svg"});
}

// Ends in a blank because the path of the data file follows it in the message.
const char* const kIsData = ": not written: it is the data file ";

// Outputs that are refused before anything is written.
struct Refusal {
  // Also becomes the last part of the test's name, so it may hold only letters, digits and
  // underscores and must differ between cases.
  const char* name;
  // Makes the files; returns the output name to write.
  std::function<std::string(const TempFolder&)> prepare;
  Existing existing;
  WriteProblem problem;
  const char* message;  // how the message goes on after the output's own path
};
// GoogleTest finds this by its name and argument types; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedOutput : public ::testing::TestWithParam<Refusal> {
 protected:
  void TearDown() override { ForgetInputs(); }
};

TEST_P(RefusedOutput, LeavesEveryFileAsItWas) {
  TempFolder dir;
  const std::string data = dir.Write("staff.csv", "Name,Reports To\r\nAda,\r\n");
  const std::string symbol = dir.Write("box.svg", "<svg/>");
  DeclareInput(data, "the data file");
  DeclareInput(symbol, "the symbol file");
  // Runs after the inputs exist, since a hard link needs its file, and before the names are
  // listed, so that whatever the case itself makes counts as the state to be kept.
  const std::string output = GetParam().prepare(dir);
  const std::vector<std::string> before = dir.Names();
  WriteResult result = WriteWholeFile(output, "chart", GetParam().existing);
  EXPECT_EQ(result.problem, GetParam().problem);
  // rfind with position 0 matches only at the start, so a case may give just the beginning of a
  // message, as kIsData does by stopping before the data file's path.
  EXPECT_EQ(result.message.rfind(output + GetParam().message, 0), 0u) << result.message;
  EXPECT_EQ(test::FileBytes(data), "Name,Reports To\r\nAda,\r\n");
  EXPECT_EQ(test::FileBytes(symbol), "<svg/>");
  EXPECT_EQ(dir.Names(), before);
}

INSTANTIATE_TEST_SUITE_P(
    OutputWriter, RefusedOutput,
    ::testing::Values(
        // The symbol file that the chart places, named as the output.
        Refusal{"SymbolFileItself", [](const TempFolder& d) { return d.Path("box.svg"); },
                Existing::Replace, WriteProblem::IsInput, ": not written: it is the symbol file"},
        // A symbolic link to the data file.
        Refusal{"SymbolicLinkToTheData",
                [](const TempFolder& d) {
                  fs::create_symlink(d.Path("staff.csv"), d.Path("out.pdf"));
                  return d.Path("out.pdf");
                },
                Existing::Replace, WriteProblem::IsInput, kIsData},
        // A hard link to the data file: another name, the same file.
        Refusal{"HardLinkToTheData",
                [](const TempFolder& d) {
                  // Both names lead to one inode and neither is a link to resolve, so comparing
                  // paths would miss this clash; the files' identity has to be compared.
                  fs::create_hard_link(d.Path("staff.csv"), d.Path("out.pdf"));
                  return d.Path("out.pdf");
                },
                Existing::Replace, WriteProblem::IsInput, kIsData},
        // A page file that would replace a file of another program.
        Refusal{"ExistingFileToKeep",
                [](const TempFolder& d) { return d.Write("out-1.svg", "someone's"); },
                Existing::Keep, WriteProblem::Exists, ": not written: a file of that name exists"},
        // A folder of that name.
        Refusal{"Folder",
                [](const TempFolder& d) {
                  fs::create_directory(d.Path("out.svg"));
                  return d.Path("out.svg");
                },
                Existing::Replace, WriteProblem::NotAFile, ": not written: it is a folder"},
        // A folder that does not exist.
        Refusal{"MissingFolder", [](const TempFolder& d) { return d.Path("no/out.svg"); },
                Existing::Replace, WriteProblem::System,
                ": cannot be written: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutputWriterMessages, AClashNamesTheOutputAndTheInput) {
  TempFolder dir;
  const std::string data = dir.Write("staff.csv", "x");
  DeclareInput(data, "the data file");
  fs::create_hard_link(data, dir.Path("out.pdf"));
  // The whole message is checked here: the output's path, the words of kIsData, the data file's
  // path and the closing words. It names the input by its declared path, not by the link.
  EXPECT_EQ(InputClash(dir.Path("out.pdf")),
            dir.Path("out.pdf") + kIsData + data + ", which this run reads");
  EXPECT_EQ(InputClash(dir.Path("other.pdf")), "");
  // The hard link is still there, so the next answer depends on the list of inputs alone. This
  // test has no fixture to clear the list for it.
  ForgetInputs();
  EXPECT_EQ(InputClash(dir.Path("out.pdf")), "");
}

TEST_F(OutputWriter, ASetWhoseSecondFileFailsCommitsNone) {
  const std::string first = dir.Write("out-1.svg", "old first");
  WriteResult second;
  {
    FileSizeLimit limit(4096);
    OutputSet set;
    ASSERT_TRUE(set.Add(first, "new first"));
    second = set.Add(dir.Path("out-2.svg"), std::string(100000, 'x'));
    // The first file was staged without trouble, but one failed Add is enough to make the whole
    // set refuse to commit.
    EXPECT_FALSE(set.Commit());
  }
  EXPECT_EQ(second.message, dir.Path("out-2.svg") + ": cannot be written: File too large");
  EXPECT_EQ(test::FileBytes(first), "old first");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out-1.svg"});
}

TEST_F(OutputWriter, ASetWhoseRenameFailsPutsTheEarlierFilesBack) {
  const std::string first = dir.Write("out-1.svg", "old first");
  OutputSet set;
  ASSERT_TRUE(set.Add(first, "new first"));
  ASSERT_TRUE(set.Add(dir.Path("out-2.svg"), "new second"));
  ASSERT_TRUE(set.Add(dir.Path("out-3.svg"), "new third"));
  // Between staging and committing, the third name becomes a folder with
  // content, which no rename can replace.
  fs::create_directory(dir.Path("out-3.svg"));
  dir.Write("out-3.svg/inside", "");
  // The first two names can be replaced and the third cannot. Undoing them means two different
  // things: out-1.svg gets its old content back, while out-2.svg, which did not exist before, must
  // be gone.
  WriteResult result = set.Commit();
  EXPECT_EQ(result.problem, WriteProblem::System);
  EXPECT_EQ(test::FileBytes(first), "old first");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"out-1.svg", "out-3.svg"}));
}

TEST_F(OutputWriter, AFileThatAppearsAfterStagingIsPutBackWhenTheSetFails) {
  OutputSet set;
  ASSERT_TRUE(set.Add(dir.Path("out-1.svg"), "new first"));
  ASSERT_TRUE(set.Add(dir.Path("out-2.svg"), "new second"));
  // Both names were free when staged; then another program writes the first
  // and the second becomes a folder that no rename can replace.
  const std::string first = dir.Write("out-1.svg", "theirs");
  fs::create_directory(dir.Path("out-2.svg"));
  dir.Write("out-2.svg/inside", "");
  // The undo has to go by what stood at the name when Commit replaced it. Going by the state at
  // staging, when out-1.svg was free, would delete the other program's file.
  EXPECT_FALSE(set.Commit());
  EXPECT_EQ(test::FileBytes(first), "theirs");
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"out-1.svg", "out-2.svg"}));
}

TEST_F(OutputWriter, ASetOfManyFilesCommitsEveryOne) {
  OutputSet set;
  std::string temporary;
  for (int i = 0; i < 300; ++i)
    ASSERT_TRUE(set.Add(dir.Path("page-" + std::to_string(i) + ".svg"), std::to_string(i)));
  ASSERT_TRUE(set.Reserve(dir.Path("all.pdf"), temporary));
  // The stream is an unnamed object that closes at the end of this statement, so its bytes are in
  // the file before Commit renames it.
  std::ofstream(temporary, std::ios::binary) << "pdf";
  ASSERT_TRUE(set.Commit());
  // The 300 pages and the one reserved file, with no temporaries beside them.
  EXPECT_EQ(dir.Names().size(), 301u);
  EXPECT_EQ(test::FileBytes(dir.Path("page-299.svg")), "299");
  EXPECT_EQ(test::FileBytes(dir.Path("all.pdf")), "pdf");
}

TEST_F(OutputWriter, AReservedTemporaryFilledByItsWriterTakesTheName) {
  const std::string path = dir.Write("out.png", "old");
  OutputSet set;
  std::string temporary;
  ASSERT_TRUE(set.Reserve(path, temporary));
  EXPECT_NE(temporary, path);
  // A rename works only within one file system, so the temporary has to lie in the folder of its
  // target.
  EXPECT_EQ(fs::path(temporary).parent_path(), dir.Folder());
  std::ofstream(temporary, std::ios::binary) << "picture";
  EXPECT_EQ(test::FileBytes(path), "old");
  ASSERT_TRUE(set.Commit());
  EXPECT_EQ(test::FileBytes(path), "picture");
  // Lists the final name given to Reserve, not that of the temporary.
  EXPECT_EQ(set.Targets(), std::vector<std::string>{path});
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.png"});
}

TEST_F(OutputWriter, AFileThatHoldsTheContentAlreadyStaysAndTakesTheTimeOfWriting) {
  const std::string path = dir.Write("out.svg", "same");
  // Access and modification time, both 1000000 seconds after the epoch, so far back that any new
  // write gives a clearly later time.
  const timespec longAgo[2] = {{1000000, 0}, {1000000, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), longAgo, 0);
  struct stat before {};
  ::stat(path.c_str(), &before);
  {
    // A set that fails leaves even the time as it was.
    FileSizeLimit limit(4096);
    OutputSet set;
    // The content is the same, so this Add succeeds, but the new time must wait for Commit: the
    // next Add fails and the old time has to survive.
    ASSERT_TRUE(set.Add(path, "same"));
    EXPECT_FALSE(set.Add(dir.Path("out-2.svg"), std::string(100000, 'x')));
    EXPECT_FALSE(set.Commit());
  }
  struct stat after {};
  ::stat(path.c_str(), &after);
  EXPECT_EQ(after.st_mtim.tv_sec, 1000000);
  ASSERT_TRUE(WriteWholeFile(path, "same"));
  ::stat(path.c_str(), &after);
  // An unchanged inode number shows that the file itself stayed; a renamed temporary would have
  // brought its own.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_GT(after.st_mtim.tv_sec, 1000000);
  // Content of the same size that differs is written anew.
  ASSERT_TRUE(WriteWholeFile(path, "sane"));
  EXPECT_EQ(test::FileBytes(path), "sane");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.svg"});
}

TEST_F(OutputWriter, AMarkedSetReplacesOnlyFilesWithItsMarkNearTheirStart) {
  const std::string ours = dir.Write("out-1.svg", "<!-- page mark --> old");
  const std::string theirs = dir.Write("out-2.svg", "someone's");
  // The mark, but past the first 512 bytes: not a file of ours.
  const std::string late = dir.Write("out-3.svg", std::string(512, ' ') + "page mark");
  OutputSet set("page mark");
  EXPECT_TRUE(set.Add(ours, "<!-- page mark --> new", Existing::Marked));
  WriteResult kept = set.Add(theirs, "<!-- page mark --> new", Existing::Marked);
  EXPECT_EQ(kept.problem, WriteProblem::Exists);
  EXPECT_EQ(kept.message, theirs + ": not written: a file of that name exists");
  // A new set for each step, because a refused Add keeps a set from being committed.
  OutputSet again("page mark");
  EXPECT_EQ(again.Add(late, "<!-- page mark --> new", Existing::Marked).problem,
            WriteProblem::Exists);
  // The mark in the content is what makes this file replaceable, although no marked set wrote it.
  ASSERT_TRUE(WriteWholeFile(dir.Path("new.svg"), "<!-- page mark --> new"));
  OutputSet third("page mark");
  ASSERT_TRUE(third.Add(ours, "<!-- page mark --> new", Existing::Marked));
  ASSERT_TRUE(third.Add(dir.Path("new.svg"), "<!-- page mark --> new", Existing::Marked));
  ASSERT_TRUE(third.Commit());
  EXPECT_EQ(test::FileBytes(ours), "<!-- page mark --> new");
  EXPECT_EQ(test::FileBytes(theirs), "someone's");
}

TEST_F(OutputWriter, AnUncommittedSetRemovesItsTemporaries) {
  {
    OutputSet set;
    std::string temporary;
    ASSERT_TRUE(set.Add(dir.Path("a.svg"), "a"));
    // Reserved but never filled, so the set has to clean up after both ways of staging when it
    // goes out of scope.
    ASSERT_TRUE(set.Reserve(dir.Path("b.pdf"), temporary));
  }
  EXPECT_TRUE(dir.Names().empty());
}

}  // namespace
}  // namespace tavlen
