/*
 * Puts one interface face into a window's font records, with a character set chosen by Windows
 * locale id, and derives such ids from POSIX locale names. The two halves share only that number:
 * a caller can take it from the user's locale and hand it to the font code. The map of names knows
 * more locales than the double-byte table, so an id found there may still select the default
 * character set.
 */
#include "localization/i18n_font.h"

#include <map>
#include <utility>

#include "hostif/trap.h"
#include "localization/user_locale.h"

namespace tavlen {

namespace {

struct LocaleCharset {
  long localeId;
  int charset;
};

// The double-byte locales: their character set, and size 9 so that their
// glyphs stay legible.
constexpr LocaleCharset kDoubleByteLocales[] = {
    {1028, 136},  // Chinese, Taiwan: Big5
    {1041, 128},  // Japanese: Shift JIS
    {1042, 129},  // Korean: Hangul
    {2052, 134},  // Chinese, PRC: GB 2312
    {2066, 130},  // Korean, Johab
    {3076, 136},  // Chinese, Hong Kong: Big5
    {4100, 136},  // Chinese, Singapore: Big5
};
constexpr int kDefaultCharset = 1;
constexpr double kDoubleByteSize = 9;
constexpr double kWindowSize = 8;

}  // namespace

void SetInternationalizeFont(WindowFonts& fonts, const std::string& interfaceFace, long localeId) {
  Trap("MI18NUtilities:SetInternationalizeFont()", [&] {
    fonts.window.face = interfaceFace;
    // The window's own record gets a face and a size only; its character set stays as the caller
    // left it.
    fonts.window.pointSize = kWindowSize;

    // Stays null for an id outside the table, which selects the other branch below: 1041 gives
    // character set 128 and 9 points, 1031 gives character set 1.
    const LocaleCharset* doubleByte = nullptr;
    for (const LocaleCharset& entry : kDoubleByteLocales) {
      if (entry.localeId == localeId) doubleByte = &entry;
    }
    for (std::optional<FontRecord>& font : fonts.controls) {
      if (!font) continue;
      font->face = interfaceFace;
      if (doubleByte) {
        font->charset = doubleByte->charset;
        font->pointSize = kDoubleByteSize;
      } else {
        // The size is not reset here, so a record that an earlier call set to 9 points keeps them.
        font->charset = kDefaultCharset;
      }
    }
  });
}

long LocaleIdFromName(const std::string& localeName) {
  const LocaleParts parts = SplitLocaleName(localeName);
  // Language and territory; an empty territory is the language's default.
  static const std::map<std::pair<std::string, std::string>, long> kLocaleIds = {
      {{"ar", "SA"}, 1025}, {{"ar", ""}, 1025},   {{"cs", "CZ"}, 1029}, {{"cs", ""}, 1029},
      {{"da", "DK"}, 1030}, {{"da", ""}, 1030},   {{"de", "DE"}, 1031}, {{"de", "CH"}, 2055},
      {{"de", "AT"}, 3079}, {{"de", ""}, 1031},   {{"el", "GR"}, 1032}, {{"el", ""}, 1032},
      {{"en", "US"}, 1033}, {{"en", "GB"}, 2057}, {{"en", "AU"}, 3081}, {{"en", "CA"}, 4105},
      {{"en", ""}, 1033},   {{"es", "ES"}, 3082}, {{"es", "MX"}, 2058}, {{"es", ""}, 3082},
      {{"fi", "FI"}, 1035}, {{"fi", ""}, 1035},   {{"fr", "FR"}, 1036}, {{"fr", "BE"}, 2060},
      {{"fr", "CA"}, 3084}, {{"fr", "CH"}, 4108}, {{"fr", ""}, 1036},   {{"he", "IL"}, 1037},
      {{"he", ""}, 1037},   {{"hu", "HU"}, 1038}, {{"hu", ""}, 1038},   {{"it", "IT"}, 1040},
      {{"it", ""}, 1040},   {{"ja", "JP"}, 1041}, {{"ja", ""}, 1041},   {{"ko", "KR"}, 1042},
      {{"ko", ""}, 1042},   {{"nl", "NL"}, 1043}, {{"nl", "BE"}, 2067}, {{"nl", ""}, 1043},
      {{"nb", "NO"}, 1044}, {{"nb", ""}, 1044},   {{"pl", "PL"}, 1045}, {{"pl", ""}, 1045},
      {{"pt", "BR"}, 1046}, {{"pt", "PT"}, 2070}, {{"pt", ""}, 1046},   {{"ru", "RU"}, 1049},
      {{"ru", ""}, 1049},   {{"sv", "SE"}, 1053}, {{"sv", ""}, 1053},   {{"tr", "TR"}, 1055},
      {{"tr", ""}, 1055},   {{"zh", "TW"}, 1028}, {{"zh", "CN"}, 2052}, {{"zh", "HK"}, 3076},
      {{"zh", "SG"}, 4100}, {{"zh", "MO"}, 5124}, {{"zh", ""}, 2052},
  };
  constexpr long kEnglishUnitedStates = 1033;
  if (parts.language.empty()) return kEnglishUnitedStates;
  if (auto it = kLocaleIds.find({parts.language, parts.territory}); it != kLocaleIds.end()) {
    return it->second;
  }
  // Reached when the territory is unlisted: "de" with "LU" misses the exact pair and takes the row
  // with the empty territory, 1031. A language added to the map needs such a row, or its unlisted
  // territories end as 1033.
  if (auto it = kLocaleIds.find({parts.language, ""}); it != kLocaleIds.end()) return it->second;
  return kEnglishUnitedStates;
}

long UserLocaleId() { return LocaleIdFromName(UserLocaleName()); }

}  // namespace tavlen
