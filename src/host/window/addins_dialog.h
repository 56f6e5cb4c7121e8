#pragma once
// The add-ins dialog: what the host's component registry holds, whether
// each add-in runs in this session (or why not), and Install (pick a
// component library, which registers itself and starts) and Uninstall.

#include <QDialog>

#include "host/addin_loader.h"
#include "host/window/host_dialogs.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tavlen::host {

class AddInsDialog : public QDialog {
  Q_OBJECT

 public:
  AddInsDialog(AddInLoader& loader, const HostDialogs& dialogs, QWidget* parent = nullptr);

  QTreeWidget* List() const { return list_; }
  // Reads the registry again.
  void Refresh();
  void InstallPicked();
  void UninstallSelected();

 signals:
  // An add-in was installed or uninstalled: the menus may have changed.
  void changed();

 private:
  AddInLoader& loader_;
  const HostDialogs& dialogs_;
  QTreeWidget* list_;
  QPushButton* uninstall_;
  QLabel* details_;  // the current add-in's identifier, library and problem
};

}  // namespace tavlen::host
