// The command line's flags: values after "=" or as the next argument,
// trimmed column names, and the flags that take no value or a fixed one.
#include <gtest/gtest.h>

#include "cli/options.h"

namespace tavlen::cli {
namespace {

TEST(ParseArgs, ValuesFollowTheirOptionEitherWay) {
  ParsedArgs p = ParseArgs(
      {"staff.csv", "--top=Ann Lee", "--columns", " Name , Position ", "-o", "out.svg",
       "--match=loose", "--missing-symbol", "default", "--all", "--strict", "--only-levels=3"},
      PageRule::AutoScale);
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.positional, (std::vector<std::string>{"staff.csv"}));
  EXPECT_EQ(p.options.topManager, "Ann Lee");
  EXPECT_FALSE(p.options.wholeOrganisation);
  EXPECT_EQ(p.options.displayColumns, (std::vector<std::string>{"Name", "Position"}));
  EXPECT_TRUE(p.columnsGiven);
  EXPECT_EQ(p.output, "out.svg");
  EXPECT_TRUE(p.options.looseManagerMatch);
  EXPECT_TRUE(p.missingSymbolDefault);
  EXPECT_TRUE(p.options.allTrees);
  EXPECT_TRUE(p.strict);
  EXPECT_EQ(p.options.pageRule, PageRule::OnlyLevels);
  EXPECT_EQ(p.options.levels, 3);
}

TEST(ParseArgs, RefusesWhatItCannotUse) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--fit=3"}, "--fit takes no value"},                   // a flag with a value
      {{"--match", "fuzzy"}, "--match takes exact or loose"},  // not a way of matching
      {{"--missing-symbol=skip"}, "--missing-symbol takes stop or default"},
      {{"--columns=A,B,C"}, "--columns takes at most two column names"},
      {{"--top"}, "--top needs a manager's name"},  // the value is missing
      {{"--colour=red"}, "unknown option --colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    ParsedArgs p = ParseArgs(c.args, PageRule::AutoScale);
    EXPECT_EQ(p.error.rfind(c.error, 0), 0u) << p.error;
  }
}

}  // namespace
}  // namespace tavlen::cli
