#include "platform/runtime_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "localization/scoped_env.h"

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
