/*
 * Fills each function of the struct with one that opens the matching Qt dialog and waits for its
 * answer. The functions capture nothing, so a returned struct can be copied, or have single
 * members replaced, freely.
 */
#include "host/window/host_dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace tavlen::host {

HostDialogs HostDialogs::Standard() {
  HostDialogs d;
  d.openFile = [](QWidget* parent, const QString& title, const QString& start,
                  const QString& filter) {
    // Cancelling gives a null string, which callers see as empty.
    return QFileDialog::getOpenFileName(parent, title, start, filter);
  };
  d.saveFile = [](QWidget* parent, const QString& title, const QString& start,
                  const QString& filter) {
    // Qt itself asks before an existing file is chosen for overwriting.
    return QFileDialog::getSaveFileName(parent, title, start, filter);
  };
  d.askUnsaved = [](QWidget* parent, const QString& document) {
    QMessageBox box(QMessageBox::Warning, QObject::tr("Dravont"),
                    QObject::tr("Save the changes to \"%1\" before closing?").arg(document),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(QObject::tr("Your changes are lost if you don't save them."));
    box.setDefaultButton(QMessageBox::Save);
    switch (box.exec()) {
      case QMessageBox::Save:
        return UnsavedAnswer::Save;
      case QMessageBox::Discard:
        return UnsavedAnswer::Discard;
      // Escape and closing the box also count as Cancel, so changes are discarded only on an
      // explicit Discard.
      default:
        return UnsavedAnswer::Cancel;
    }
  };
  d.warn = [](QWidget* parent, const QString& title, const QString& text) {
    QMessageBox::warning(parent, title, text);
  };
  d.showModal = [](QDialog& dialog) { dialog.exec(); };
  return d;
}

}  // namespace tavlen::host
