#pragma once
// Applies SetInternationalizeFont to the wizard window: the system's
// interface face on the window and every control with a font, and the
// character set (and, for double-byte locales, the size) of the user's
// locale. Qt fonts carry no character set, so each control keeps its own as
// the property "charset".

class QWidget;

namespace tavlen::wizard {

// `localeId` 0: the user's locale.
void ApplyInternationalFonts(QWidget& window, long localeId = 0);

// True for the controls that have a font: not the panels, the pictures, the
// lines of the navigation bar nor Qt's inner parts of a control.
bool HasFont(const QWidget& control);

}  // namespace tavlen::wizard
