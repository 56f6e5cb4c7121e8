/*
 * Looks up modules by short name: a present one gives a table with its functions filled in, and
 * one without a library gives null and a message holding the full path tried.
 */
#include "platform/module_loader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/desktop_module.h"

namespace tavlen {
namespace {

TEST(ModuleLoader, AModuleOpensOnceAndGivesItsTable) {
  std::string message;
  const DesktopModule* desktop = ModuleTable<DesktopModule>("desktop", message);
  ASSERT_NE(desktop, nullptr) << message;
  EXPECT_NE(desktop->defaultOpenCommand, nullptr);
  // The same address again: the table outlives the first call.
  EXPECT_EQ(ModuleTable<DesktopModule>("desktop", message), desktop);
}

TEST(ModuleLoader, AMissingModuleIsNamedInTheMessage) {
  std::string message;
  EXPECT_EQ(LoadModuleTable("no-such-job", message), nullptr);
  EXPECT_NE(message.find(std::string(TAVLEN_TEST_BUILD_MODULES) + "/libtavlen-no-such-job.so"),
            std::string::npos)
      << message;
}

}  // namespace
}  // namespace tavlen
