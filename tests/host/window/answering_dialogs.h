#pragma once
// The host window's dialogs answered by the test: each question takes the
// next prepared answer (a cancel when none is left) and is recorded.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>

#include "host/window/host_dialogs.h"

namespace tavlen::test {

struct DialogAnswers {
  std::deque<QString> files;                // for open and save pickers
  std::deque<host::UnsavedAnswer> unsaved;  // for the unsaved-changes question
  QStringList asked;                        // titles of the pickers, the documents asked about
  QStringList warnings;                     // texts of the warnings shown
  std::function<void(QDialog&)> onDialog;   // plays the user of a modal dialog
};

inline host::HostDialogs Answering(const std::shared_ptr<DialogAnswers>& a) {
  host::HostDialogs d;
  auto pick = [a](QWidget*, const QString& title, const QString&, const QString&) {
    a->asked << title;
    if (a->files.empty()) return QString();
    QString f = a->files.front();
    a->files.pop_front();
    return f;
  };
  d.openFile = pick;
  d.saveFile = pick;
  d.askUnsaved = [a](QWidget*, const QString& document) {
    a->asked << document;
    if (a->unsaved.empty()) return host::UnsavedAnswer::Cancel;
    host::UnsavedAnswer answer = a->unsaved.front();
    a->unsaved.pop_front();
    return answer;
  };
  d.warn = [a](QWidget*, const QString&, const QString& text) { a->warnings << text; };
  d.showModal = [a](QDialog& dialog) {
    if (a->onDialog) a->onDialog(dialog);
  };
  return d;
}

}  // namespace tavlen::test
