#pragma once
// The host's main window: the host's menus (with the entries add-ins put
// into them), the active document's sheets as tabs, and the File menu's
// drawing and export commands. Add-in commands run through the function
// handed to SetCommandRunner; after one has run the window shows what it
// drew.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <string>

#include "host/embedded_host.h"
#include "host/recent_files.h"
#include "host/window/host_dialogs.h"

class QLabel;
class QStackedWidget;
class QTabWidget;

namespace tavlen::host {

class AddInLoader;
class HostMenuBar;
class SheetView;

class HostMainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Shows the host's active document (a new one when none is open).
  explicit HostMainWindow(std::shared_ptr<EmbeddedHost> host,
                          HostDialogs dialogs = HostDialogs::Standard(), QWidget* parent = nullptr);
  ~HostMainWindow() override;

  // The host's add-ins: menu entries run their commands, the add-ins
  // dialog lists and installs them, and closing the window stops them.
  void UseAddIns(AddInLoader& loader);
  // Runs the command that a menu entry names by its programmatic identifier
  // (in place of the add-ins' loader).
  void SetCommandRunner(std::function<void(const std::string&)> run);
  // Runs before the window closes for good (the add-ins' unloading).
  void SetClosingHook(std::function<void()> closing);
  // Menus from the host's model and tabs from the active document, after
  // something outside the window changed either.
  void Sync();

  // Whether the active document changed since it was opened, saved or
  // made: judged by its sheets, their sizes and how many symbols and
  // connectors each holds, which is what commands change.
  bool IsModified() const;
  // The drawing's file ("" while it has none).
  const QString& DocumentPath() const { return path_; }
  QTabWidget* Tabs() const { return tabs_; }
  SheetView* CurrentView() const;
  HostMenuBar& Menus() const { return *menus_; }
  const std::shared_ptr<EmbeddedHost>& Host() const { return host_; }

  // Opens a drawing in place of the one shown, after asking about unsaved
  // changes; false (after telling the user why, unless the user cancelled)
  // when it did not open.
  bool OpenDrawing(const QString& path);
  // Saves the drawing under `path`, which it keeps from then on.
  bool SaveDrawing(const QString& path);
  // Writes all sheets or the current one; false (after telling the user)
  // when nothing or not everything was written.
  bool ExportTo(const QString& path, bool allSheets);
  // The add-ins dialog, shown through the dialogs' showModal.
  void ShowAddIns();
  const RecentFiles& Recent() const { return recent_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildActions();
  void NewDrawing();
  void OpenPicked();
  // Opens `path` once the user has been asked about unsaved changes.
  bool OpenAsked(const QString& path);
  bool Save();
  bool SaveAs();
  void ExportPicked(bool allSheets);
  void RunCommand(const std::string& progId);
  // Asks about unsaved changes; true when the document may be set aside.
  bool MaySetDocumentAside();
  void ShowDocument(std::shared_ptr<EmbeddedDocument> document, const QString& path);
  void SyncTabs();
  void UpdateTitle();
  void UpdateStatus();
  void FillRecentMenu();
  void ZoomCurrent(const std::function<void(SheetView&)>& change);
  std::string Signature() const;
  QString DocumentName() const;
  // Where the file pickers start: the drawing's folder, else the last one's.
  QString StartFolder() const;

  std::shared_ptr<EmbeddedHost> host_;
  HostDialogs dialogs_;
  std::shared_ptr<EmbeddedDocument> document_;
  QString path_;
  std::string savedSignature_;
  std::function<void(const std::string&)> run_;
  std::function<void()> closing_;
  RecentFiles recent_;
  AddInLoader* addIns_ = nullptr;
  int fitsSeen_ = 0;

  HostMenuBar* menus_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QLabel* sheetInfo_ = nullptr;
  QLabel* zoomInfo_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QAction* addInsAction_ = nullptr;
  QList<QAction*> sheetActions_;  // need a sheet to act on
};

}  // namespace tavlen::host
