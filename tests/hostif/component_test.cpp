#include "hostif/component.h"

#include <gtest/gtest.h>

#include "hostif/ini_text.h"

namespace tavlen {
namespace {

constexpr Guid kSample = {
    0x672E74B4, 0x4AFC, 0x4AD1, {0x90, 0xEE, 0xD4, 0xB3, 0xAA, 0x29, 0x47, 0xD4}};

TEST(Guid, FormatsAndParsesBack) {
  EXPECT_EQ(FormatGuid(kSample), "{672E74B4-4AFC-4AD1-90EE-D4B3AA2947D4}");
  EXPECT_EQ(ParseGuid(FormatGuid(kSample)), kSample);
  EXPECT_EQ(ParseGuid("672e74b4-4afc-4ad1-90ee-d4b3aa2947d4"), kSample);  // no braces, lower case
  EXPECT_EQ(FormatGuid(kIidUnknown), "{00000000-0000-0000-C000-000000000046}");
}

TEST(Guid, RefusesWhatIsNotOne) {
  for (const char* text : {
           "",
           "{672E74B4-4AFC-4AD1-90EE-D4B3AA2947D}",   // a digit short
           "{672E74B4-4AFC-4AD1-90EE-D4B3AA2947D4",   // no closing brace
           "{672E74B4+4AFC-4AD1-90EE-D4B3AA2947D4}",  // wrong separator
           "{672E74B4-4AFC-4AD1-90EE-D4B3AA2947DG}",  // not hexadecimal
           "672E74B44AFC4AD190EED4B3AA2947D4xxxx",    // right length, no groups
       }) {
    EXPECT_FALSE(ParseGuid(text)) << text;
  }
}

struct MalformedIni {
  std::string_view text;
  int line;  // where the error is named
};

class IniErrors : public ::testing::TestWithParam<MalformedIni> {};

TEST_P(IniErrors, NameTheLine) {
  const IniRead read = ParseIni(GetParam().text);
  EXPECT_FALSE(read);
  EXPECT_EQ(read.errorLine, GetParam().line);
  EXPECT_TRUE(read.sections.empty());
}

INSTANTIATE_TEST_SUITE_P(Ini, IniErrors,
                         ::testing::Values(
                             // a value before any section
                             MalformedIni{"key=value\n", 1},
                             // a section that is not closed
                             MalformedIni{"# x\n[open\n", 2},
                             // a line that is neither
                             MalformedIni{"[a]\njust words\n", 2},
                             // a key given twice in one section
                             MalformedIni{"[a]\nk=1\n\nk=2\n", 4},
                             // a NUL inside a line
                             MalformedIni{std::string_view("[a]\nk=\0x\n", 9), 2}));

TEST(Ini, ReadsSectionsValuesAndComments) {
  const IniRead read = ParseIni("# c\n; c\n[one]\n a = b c \r\nempty=\n[two]\nx=1=2\n");
  ASSERT_TRUE(read) << read.error;
  ASSERT_EQ(read.sections.size(), 2u);
  EXPECT_EQ(read.sections[0].Get("a"), "b c");
  EXPECT_TRUE(read.sections[0].Has("empty"));
  EXPECT_EQ(read.sections[1].Get("x"), "1=2");
  EXPECT_EQ(read.sections[1].line, 6);
  EXPECT_FALSE(FitsOnIniLine("a\nb"));
  EXPECT_FALSE(FitsOnIniLine(" lead"));
  EXPECT_TRUE(FitsOnIniLine("/a path/with spaces.so"));
}

}  // namespace
}  // namespace tavlen
