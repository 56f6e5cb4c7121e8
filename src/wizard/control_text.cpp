/*
 * Looks up a widget by object name and sets its caption when it is a label or a button; other
 * kinds of widget stay unchanged.
 */
#include "wizard/control_text.h"

#include <QAbstractButton>
#include <QLabel>

namespace tavlen::wizard {

void SetControlText(QWidget& window, const QString& name, const std::string& text) {
  const QString value = QString::fromStdString(text);
  QWidget* control = window.findChild<QWidget*>(name);
  if (auto* label = qobject_cast<QLabel*>(control))
    label->setText(value);
  else if (auto* button = qobject_cast<QAbstractButton*>(control))
    button->setText(value);
}

}  // namespace tavlen::wizard
