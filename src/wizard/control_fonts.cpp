/*
 * Gathers the fonts of the window and of its descendant widgets into plain records, has
 * SetInternationalizeFont change those, and writes face, size and character set back to the
 * widgets. Records and widgets are matched by index alone, so both lists must keep the same order
 * and length.
 */
#include "wizard/control_fonts.h"

#include <QFrame>
#include <QLabel>
#include <QVariant>
#include <QWidget>
#include <vector>

#include "localization/i18n_font.h"
#include "localization/system_font.h"

namespace tavlen::wizard {

// The class is compared exactly, not by inheritance: a QLabel derives from QFrame and still counts
// as having a font.
bool HasFont(const QWidget& control) {
  const QString name = control.objectName();
  if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) return false;
  if (name.startsWith(QLatin1String("imgStep_"))) return false;  // pictures
  // Panels, lines and the navigation bar are bare frames.
  return !(control.metaObject() == &QFrame::staticMetaObject ||
           control.metaObject() == &QWidget::staticMetaObject);
}

void ApplyInternationalFonts(QWidget& window, long localeId) {
  std::vector<QWidget*> controls;
  for (QWidget* child : window.findChildren<QWidget*>()) controls.push_back(child);
  WindowFonts fonts;
  fonts.window = {window.font().family().toStdString(), window.font().pointSizeF(), 1};
  for (QWidget* control : controls) {
    if (!HasFont(*control)) {
      // An empty record holds the place of a control without a font, so that later indexes still
      // fit.
      fonts.controls.emplace_back();
      continue;
    }
    const QVariant charset = control->property("charset");
    fonts.controls.push_back(FontRecord{control->font().family().toStdString(),
                                        control->font().pointSizeF(),
                                        charset.isValid() ? charset.toInt() : 1});
  }
  SetInternationalizeFont(fonts, SystemInterfaceFace(), localeId ? localeId : UserLocaleId());

  QFont own = window.font();
  own.setFamily(QString::fromStdString(fonts.window.face));
  own.setPointSizeF(fonts.window.pointSize);
  window.setFont(own);
  for (size_t i = 0; i < controls.size(); ++i) {
    const std::optional<FontRecord>& record = fonts.controls[i];
    if (!record) continue;
    QFont font = controls[i]->font();
    font.setFamily(QString::fromStdString(record->face));
    font.setPointSizeF(record->pointSize);
    controls[i]->setFont(font);
    controls[i]->setProperty("charset", record->charset);
  }
}

}  // namespace tavlen::wizard
