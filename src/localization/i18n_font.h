#pragma once
// Gives the wizard window the system's interface face and the character set
// of the user's locale. Works on plain font records so that it needs no
// window toolkit; the window copies the records from and back to its
// controls.

#include <optional>
#include <string>
#include <vector>

namespace tavlen {

struct FontRecord {
  std::string face;
  double pointSize = 8;
  int charset = 1;  // 1: the default character set
};

// The fonts of one window: its own, and one entry per control in
// collection order (none: the control has no font and is skipped).
struct WindowFonts {
  FontRecord window;
  std::vector<std::optional<FontRecord>> controls;
};

// Window: `interfaceFace` at 8 points. Every control with a font: the face,
// and the character set (with size 9 for the double-byte locales 1028, 1041,
// 1042, 2052, 2066, 3076, 4100; other locales keep the size and get
// character set 1).
void SetInternationalizeFont(WindowFonts& fonts, const std::string& interfaceFace, long localeId);

// The Windows locale id of a POSIX locale name ("ja_JP.UTF-8" gives 1041);
// 1033 for "C", "POSIX", an empty or an unknown name.
long LocaleIdFromName(const std::string& localeName);

// The Windows locale id of the user's locale (LC_ALL, then LC_MESSAGES,
// then LANG).
long UserLocaleId();

}  // namespace tavlen
