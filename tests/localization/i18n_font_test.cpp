/*
 * Checks how the fonts of a window follow the user's locale and how that locale is found. One
 * table of cases drives the font change, which picks charset and size from a Windows locale id;
 * another turns POSIX locale names into such ids. The last test covers the step before these,
 * choosing the name from the environment, so it changes variables of the whole process and has
 * them restored after each block.
 */
#include "localization/i18n_font.h"

#include <gtest/gtest.h>

#include "scoped_env.h"

namespace tavlen {
namespace {

struct FontCase {
  long localeId;
  int charset;
  double size;  // of a control designed at 10 points
};

class InternationalizeFont : public ::testing::TestWithParam<FontCase> {};

TEST_P(InternationalizeFont, SetsFaceCharsetAndSizeOfEveryControlWithAFont) {
  const FontCase& c = GetParam();
  WindowFonts fonts;
  fonts.window = {"Old Face", 12, 0};
  // The entry without a font stands between two that have one, so the change must skip it and
  // still reach the last control.
  fonts.controls = {FontRecord{"Old Face", 10, 0}, std::nullopt, FontRecord{"Other", 10, 0}};

  SetInternationalizeFont(fonts, "Sans Serif", c.localeId);

  EXPECT_EQ(fonts.window.face, "Sans Serif");
  // The window gets 8 points for every locale listed, whatever it had before. Control sizes do
  // depend on the locale: 10 becomes 9 for 1041 and stays 10 for 1033.
  EXPECT_EQ(fonts.window.pointSize, 8);
  EXPECT_FALSE(fonts.controls[1].has_value());  // a control without a font is skipped
  for (int i : {0, 2}) {
    ASSERT_TRUE(fonts.controls[i].has_value());
    EXPECT_EQ(fonts.controls[i]->face, "Sans Serif");
    EXPECT_EQ(fonts.controls[i]->charset, c.charset) << c.localeId;
    EXPECT_EQ(fonts.controls[i]->pointSize, c.size) << c.localeId;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Locales, InternationalizeFont,
    ::testing::Values(FontCase{1041, 128, 9},   // Japanese
                      FontCase{1028, 136, 9},   // Chinese, Taiwan
                      FontCase{1042, 129, 9},   // Korean
                      FontCase{2052, 134, 9},   // Chinese, PRC
                      FontCase{2066, 130, 9},   // Korean, Johab
                      FontCase{3076, 136, 9},   // Chinese, Hong Kong
                      FontCase{4100, 136, 9},   // Chinese, Singapore
                      FontCase{1033, 1, 10},    // English: sizes stay as designed
                      FontCase{1031, 1, 10},    // German
                      FontCase{5124, 1, 10}));  // Chinese, Macao: not in the list

struct LocaleIdCase {
  const char* name;
  long id;
};

class LocaleIdFromNames : public ::testing::TestWithParam<LocaleIdCase> {};

TEST_P(LocaleIdFromNames, GivesTheWindowsLocaleId) {
  EXPECT_EQ(LocaleIdFromName(GetParam().name), GetParam().id) << GetParam().name;
}

// A known pair of language and territory has its own id, such as 2057 for en_GB. Otherwise the
// language decides, so de_LU gives 1031, and an unknown language ends at 1033.
INSTANTIATE_TEST_SUITE_P(Names, LocaleIdFromNames,
                         ::testing::Values(LocaleIdCase{"ja_JP.UTF-8", 1041},  // codeset ignored
                                           LocaleIdCase{"ja", 1041},           // language alone
                                           LocaleIdCase{"en_US.UTF-8", 1033},  //
                                           LocaleIdCase{"en_GB", 2057},        // territory matters
                                           LocaleIdCase{"de_DE@euro", 1031},   // modifier ignored
                                           LocaleIdCase{"de_LU.UTF-8",
                                                        1031},  // unknown territory: the language's
                                           LocaleIdCase{"zh_TW.Big5", 1028},     //
                                           LocaleIdCase{"zh_CN.GB18030", 2052},  //
                                           LocaleIdCase{"zh_HK.UTF-8", 3076},    //
                                           LocaleIdCase{"zh_SG", 4100},          //
                                           LocaleIdCase{"ko_KR.EUC-KR", 1042},   //
                                           LocaleIdCase{"zh-TW", 1028},          // hyphenated form
                                           LocaleIdCase{"C", 1033},        // no language: English
                                           LocaleIdCase{"POSIX", 1033},    //
                                           LocaleIdCase{"", 1033},         //
                                           LocaleIdCase{"xx_YY", 1033}));  // unknown language

TEST(UserLocaleId, ReadsLcAllThenLcMessagesThenLang) {
  {
    // Null unsets a variable, so settings of the machine running the test cannot win over LANG.
    // Each block's guard is gone before the next is built.
    test::ScopedEnv env{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "ja_JP.UTF-8"}};
    EXPECT_EQ(UserLocaleId(), 1041);
  }
  {
    test::ScopedEnv env{{"LC_ALL", nullptr}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "ja_JP.UTF-8"}};
    EXPECT_EQ(UserLocaleId(), 1042);
  }
  {
    // All three name different languages, so the id alone tells which variable was read.
    test::ScopedEnv env{{"LC_ALL", "zh_TW"}, {"LC_MESSAGES", "ko_KR"}, {"LANG", "ja_JP.UTF-8"}};
    EXPECT_EQ(UserLocaleId(), 1028);
  }
}

}  // namespace
}  // namespace tavlen
