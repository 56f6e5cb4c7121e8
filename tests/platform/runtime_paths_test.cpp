#include "platform/runtime_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "localization/scoped_env.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

using test::ScopedEnv;

const std::string kBuildShare = TAVLEN_TEST_SHARE;

TEST(RuntimePaths, RunningFromTheBuildTreeUsesItsShareFolder) {
  ScopedEnv env{{"TAVLEN_DATA_DIR", nullptr}};
  EXPECT_EQ(DataFolder(), kBuildShare + "/tavlen");
  EXPECT_EQ(ShareFolder(), kBuildShare);
  EXPECT_EQ(TranslationsFolder(), kBuildShare + "/tavlen/translations");
  EXPECT_EQ(HostSymbolFolder(), kBuildShare + "/tavlen/host/Symbols");
  EXPECT_EQ(TemplateFile(), kBuildShare + "/tavlen/templates/Tavlen Datasource.XLT");
}

TEST(RuntimePaths, TheEnvironmentOverridesTheDataFolder) {
  ScopedEnv env{{"TAVLEN_DATA_DIR", "/srv/tavlen-data/share/tavlen/"}};
  EXPECT_EQ(DataFolder(), "/srv/tavlen-data/share/tavlen");
  EXPECT_EQ(ShareFolder(), "/srv/tavlen-data/share");
  EXPECT_EQ(HostSymbolFolder(), "/srv/tavlen-data/share/tavlen/host/Symbols");
  EXPECT_EQ(TemplateFile(), "/srv/tavlen-data/share/tavlen/templates/Tavlen Datasource.XLT");
}

struct InstalledFileCase {
  const char* name;
  std::string file;  // relative to a temporary prefix
  bool dataShipped;  // whether <prefix>/share/tavlen and <prefix>/lib/tavlen exist
  bool found;        // the prefix's folders; else the configured ones
};

class InstalledFile : public ::testing::TestWithParam<InstalledFileCase> {};

// An installation finds its data and its modules from where its programs
// and the add-in library lie, wherever the prefix is.
TEST_P(InstalledFile, FindsTheDataAndModulesOfItsOwnPrefix) {
  ScopedEnv env{{"TAVLEN_DATA_DIR", nullptr}};
  test::TempFolder prefix;
  const std::string data = prefix.Path(std::string(TAVLEN_TEST_DATADIR) + "/tavlen");
  const std::string modules = prefix.Path(TAVLEN_TEST_ADDIN_DIR);
  if (GetParam().dataShipped) {
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(modules);
  }
  const std::string expected =
      GetParam().found ? data : std::string(TAVLEN_TEST_INSTALL_SHARE) + "/tavlen";
  EXPECT_EQ(DataFolderOf(prefix.Path(GetParam().file)), expected);
  EXPECT_EQ(ModuleFolderOf(prefix.Path(GetParam().file)),
            GetParam().found ? modules : std::string(TAVLEN_TEST_INSTALL_MODULES));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InstalledFile,
    ::testing::Values(
        // the programs' folder
        InstalledFileCase{"Program", std::string(TAVLEN_TEST_BINDIR) + "/tavlen", true, true},
        // the drawing host's own folder
        InstalledFileCase{"HostProgram", std::string(TAVLEN_TEST_HOST_BINDIR) + "/dravont", true,
                          true},
        // the add-in library's folder
        InstalledFileCase{"AddInLibrary",
                          std::string(TAVLEN_TEST_ADDIN_DIR) + "/libzutTavlen412.so", true, true},
        // a program copied out of its installation: the configured prefix
        InstalledFileCase{"ElsewhereFallsBack", "tools/tavlen", true, false},
        // the right folder, but nothing shipped beside it: the configured prefix
        InstalledFileCase{"NoDataFallsBack", std::string(TAVLEN_TEST_BINDIR) + "/tavlen", false,
                          false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RuntimePaths, AFileOfTheBuildTreeUsesItsShareFolderAndTheEnvironmentOverrides) {
  const std::string built = std::string(TAVLEN_TEST_BUILD_ROOT) + "/src/cli/tavlen";
  {
    ScopedEnv env{{"TAVLEN_DATA_DIR", nullptr}};
    EXPECT_EQ(DataFolderOf(built), kBuildShare + "/tavlen");
  }
  EXPECT_EQ(ModuleFolderOf(built), TAVLEN_TEST_BUILD_MODULES);
  ScopedEnv env{{"TAVLEN_DATA_DIR", "/srv/tavlen-data/share/tavlen"}};
  EXPECT_EQ(DataFolderOf(built), "/srv/tavlen-data/share/tavlen");
  EXPECT_EQ(DataFolderOf("/usr/lib/tavlen/libzutTavlen412.so"), "/srv/tavlen-data/share/tavlen");
}

struct DataDirsCase {
  const char* before;  // XDG_DATA_DIRS before; null: unset
  std::string after;
};

class ShippedDesktopData : public ::testing::TestWithParam<DataDirsCase> {};

TEST_P(ShippedDesktopData, PutsTheShareFolderFirstOnce) {
  ScopedEnv env{{"TAVLEN_DATA_DIR", nullptr}, {"XDG_DATA_DIRS", GetParam().before}};
  UseShippedDesktopData();
  EXPECT_EQ(std::getenv("XDG_DATA_DIRS"), GetParam().after);
  UseShippedDesktopData();  // a second call changes nothing
  EXPECT_EQ(std::getenv("XDG_DATA_DIRS"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ShippedDesktopData,
    ::testing::Values(
        DataDirsCase{nullptr, kBuildShare + ":/usr/local/share:/usr/share"},  // unset: defaults
        DataDirsCase{"", kBuildShare + ":/usr/local/share:/usr/share"},       // empty: defaults
        DataDirsCase{"/a:/b", kBuildShare + ":/a:/b"}));                      // kept behind ours

}  // namespace
}  // namespace tavlen
