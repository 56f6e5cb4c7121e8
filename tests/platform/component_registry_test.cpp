/*
 * Checks the registry of components kept in ini files, one in the user's data folder and one in
 * each system data folder. Tests point the XDG variables at a temporary folder, record or remove
 * components through the user's file, and then read all files back as one list of records and
 * problems. The rules under test are that the user's records win, that unrelated records survive,
 * and that a file with a damaged line is never overwritten.
 */
#include "platform/component_registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "localization/scoped_env.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

using test::ScopedEnv;
using test::TempFolder;

const ComponentRecord kAddIn{"lib.clsAddIn", "{672E74B4-4AFC-4AD1-90EE-D4B3AA2947D4}",
                             "/opt/x/liblib.so", true};
const ComponentRecord kCommand{"lib.clsCommand", "{DDC71151-1714-4E29-83E4-BCF056DE947A}",
                               "/opt/x/liblib.so", false};

class ComponentRegistryTest : public ::testing::Test {
 protected:
  // Members are built in the order declared: the folder first, then the paths inside it, then the
  // environment that uses them.
  TempFolder folder;
  std::string user = folder.Path("user");
  std::string system1 = folder.Path("sys1");
  std::string system2 = folder.Path("sys2");
  // The list holds a relative entry and one with a trailing slash on purpose; the first must be
  // dropped and the second must not lead to a double slash.
  ScopedEnv env{{"XDG_DATA_HOME", user.c_str()},
                {"XDG_DATA_DIRS", (system1 + ":relative/dir:" + system2 + "/").c_str()}};

  void WriteSystem(const std::string& root, const std::string& text) {
    std::filesystem::create_directories(root + "/dravont");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(root + "/dravont/components.ini") << text;
  }
};

TEST_F(ComponentRegistryTest, FilesAreReadUserFirstThenTheDataFolders) {
  EXPECT_EQ(UserComponentRegistry(), user + "/dravont/components.ini");
  EXPECT_EQ(ComponentRegistries(),
            (std::vector<std::string>{
                user + "/dravont/components.ini", system1 + "/dravont/components.ini",
                system2 + "/dravont/components.ini"}));  // relative one ignored
}

TEST_F(ComponentRegistryTest, RecordingTwiceChangesNothingAndRemovingTakesOnlyItsOwn) {
  ASSERT_EQ(RecordComponents({kAddIn, kCommand}), "");
  const std::string once = test::FileBytes(UserComponentRegistry());
  ASSERT_EQ(RecordComponents({kAddIn, kCommand}), "");
  EXPECT_EQ(test::FileBytes(UserComponentRegistry()), once);

  // Shares its class identifier with the add-in but not its progId. All three records remain, so
  // the progId is what tells records apart.
  ComponentRecord other{"other.clsThing", kAddIn.classId, "/opt/y/libother.so", false};
  ASSERT_EQ(RecordComponents({other}), "");
  RegistryRead read = ReadComponentRegistries();
  ASSERT_EQ(read.records.size(), 3u);
  EXPECT_TRUE(read.records[0].addIn);
  EXPECT_FALSE(read.records[1].addIn);
  EXPECT_EQ(read.records[0].library, "/opt/x/liblib.so");

  ASSERT_EQ(RemoveComponents({kAddIn.progId, kCommand.progId}), "");
  ASSERT_EQ(RemoveComponents({kAddIn.progId, kCommand.progId}), "");  // again: nothing to do
  read = ReadComponentRegistries();
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].progId, "other.clsThing");
}

// Both the user's file and the first system file hold lib.clsAddIn, and only the user's library
// path comes back. A bad record or file becomes a problem entry and does not stop the reading of
// the rest.
TEST_F(ComponentRegistryTest, TheUsersRecordHidesASystemOneAndBadRecordsAreNamed) {
  WriteSystem(system1, "[lib.clsAddIn]\nclass=" + kAddIn.classId +
                           "\nlibrary=/usr/lib/liblib.so\nkind=addin\n"
                           "[broken.one]\nclass=nonsense\nlibrary=/usr/lib/x.so\nkind=addin\n");
  WriteSystem(system2, "not a registry\n");
  ASSERT_EQ(RecordComponents({kAddIn}), "");
  const RegistryRead read = ReadComponentRegistries();
  ASSERT_EQ(read.records.size(), 1u);
  EXPECT_EQ(read.records[0].library, "/opt/x/liblib.so");
  ASSERT_EQ(read.problems.size(), 2u);
  EXPECT_EQ(read.problems[0],
            system1 + "/dravont/components.ini:5: broken.one: the class identifier is malformed");
  EXPECT_EQ(read.problems[1],
            system2 + "/dravont/components.ini:1: neither a section nor key=value");
}

TEST_F(ComponentRegistryTest, ADamagedUserRegistryIsNotRewritten) {
  std::filesystem::create_directories(user + "/dravont");
  const std::string damaged =
      "[kept.record]\nclass={672E74B4-4AFC-4AD1-90EE-D4B3AA2947D4}\ngarbage\n";
  std::ofstream(UserComponentRegistry()) << damaged;
  const std::string problem = RecordComponents({kAddIn});
  // The third line is the garbage, and the message must point to it.
  EXPECT_NE(problem.find(UserComponentRegistry() + ":3: "), std::string::npos) << problem;
  // Removal is refused too, although the record it names stands in the file; rewriting would lose
  // the line that could not be read.
  EXPECT_NE(RemoveComponents({"kept.record"}), "");
  EXPECT_EQ(test::FileBytes(UserComponentRegistry()), damaged);
}

TEST_F(ComponentRegistryTest, RecordsThatWouldNotReadBackAreRefused) {
  for (const ComponentRecord& bad : {
           ComponentRecord{"", kAddIn.classId, "/a.so", true},            // no identifier
           ComponentRecord{"a[b]", kAddIn.classId, "/a.so", true},        // brackets
           ComponentRecord{"a.b", "{123}", "/a.so", true},                // malformed class
           ComponentRecord{"a.b", kAddIn.classId, "relative.so", true},   // not absolute
           ComponentRecord{"a.b", kAddIn.classId, "/a\n[x]\n.so", true},  // a line break
       }) {
    EXPECT_NE(RecordComponents({bad}), "") << bad.progId << " " << bad.library;
  }
  // Refusal comes before any writing, so not even an empty file is left behind.
  EXPECT_FALSE(std::filesystem::exists(UserComponentRegistry()));
}

}  // namespace
}  // namespace tavlen
