#pragma once
// The host window's modal questions, each behind a function that tests
// replace: file pickers, the unsaved-changes question and message boxes.
// The defaults show Qt's dialogs.

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace tavlen::host {

enum class UnsavedAnswer { Save, Discard, Cancel };

struct HostDialogs {
  // Title, folder or file to start in, name filter -> chosen path ("" when
  // cancelled).
  std::function<QString(QWidget*, const QString&, const QString&, const QString&)> openFile;
  std::function<QString(QWidget*, const QString&, const QString&, const QString&)> saveFile;
  // The document's name -> what to do with its unsaved changes.
  std::function<UnsavedAnswer(QWidget*, const QString&)> askUnsaved;
  // Title and text of a warning with an OK button.
  std::function<void(QWidget*, const QString&, const QString&)> warn;
  // Shows one of the host's own dialogs modally, returning once it is
  // closed.
  std::function<void(QDialog&)> showModal;

  // Qt's own dialogs.
  static HostDialogs Standard();
};

}  // namespace tavlen::host
