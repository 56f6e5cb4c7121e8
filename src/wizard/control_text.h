#pragma once
// Captions of the wizard's controls, set by the controls' object names.

#include <QString>
#include <string>

class QWidget;

namespace tavlen::wizard {

// Gives the child of `window` named `name` the text `text` (a label's or a
// button's caption); a name that no child has is skipped.
void SetControlText(QWidget& window, const QString& name, const std::string& text);

}  // namespace tavlen::wizard
