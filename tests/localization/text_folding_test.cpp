// Alphabetical order, case folding and the loose form of names in scripts
// beyond ASCII.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "localization/text_folding.h"

namespace tavlen {
namespace {

// Sorts by collation key under `locale`, keeping equal keys in their order.
std::vector<std::string> Sorted(std::vector<std::string> texts, const std::string& locale) {
  UseCollationLocale(locale);
  std::stable_sort(texts.begin(), texts.end(), [](const std::string& a, const std::string& b) {
    return CollationKey(a) < CollationKey(b);
  });
  UseCollationLocale("");
  return texts;
}

TEST(Collation, AlphabeticalIgnoringCaseInEveryScript) {
  // Accented letters sort beside their base letter, not after "z"; letter
  // case does not count, so "émile" and "Émile" keep the order they came in.
  EXPECT_EQ(Sorted({"zed", "Émile", "adam", "émile", "Eva", "Zoë", "ÅSA"}, "en"),
            (std::vector<std::string>{"adam", "ÅSA", "Émile", "émile", "Eva", "zed", "Zoë"}));
  // In Swedish "å" is a letter of its own after "z".
  EXPECT_EQ(Sorted({"Åsa", "zed", "adam"}, "sv_SE.UTF-8"),
            (std::vector<std::string>{"adam", "zed", "Åsa"}));
  // Greek and Cyrillic capitals and small letters are one.
  EXPECT_EQ(CollationKey("ΑΛΦΑ"), CollationKey("αλφα"));
  EXPECT_EQ(CollationKey("ЖУК"), CollationKey("жук"));
  EXPECT_NE(CollationKey("e"), CollationKey("é"));
}

TEST(Collation, WithoutALocaleTheFallbackIsUsed) {
  UseCollationLocale("C");
  EXPECT_EQ(CollationLocaleName(), "en");
  UseCollationLocale("../../etc");  // not a locale name
  EXPECT_EQ(CollationLocaleName(), "en");
  UseCollationLocale("");
}

TEST(CaseFolding, MatchesNamesInAnyScript) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {"Abteilung", "ABTEILUNG", true},  // ASCII
      {"ÄRA", "ära", true},              // Latin-1
      {"Straße", "STRASSE", true},       // full folding: ß is "ss"
      {"ΣΟΦΙΑ", "σοφια", true},          // Greek
      {"Émile", "Emile", false},         // accents count
      {"Name", "Name ", false},          // and blanks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(EqualsIgnoringCase(c.a, c.b), c.equal);
  }
}

TEST(LooseText, IgnoresCaseAccentsAndBlanks) {
  EXPECT_EQ(LooseText("  Tomás  LEE "), "tomas lee");
  EXPECT_EQ(LooseText("Zoë"), LooseText("zoe"));
  EXPECT_EQ(LooseText("Ann\tLee"), "ann lee");
  EXPECT_NE(LooseText("Anne"), LooseText("Ann"));
}

}  // namespace
}  // namespace tavlen
