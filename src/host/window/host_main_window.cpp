/*
 * Runs the window in which a drawing is opened, shown, saved and exported, and in which add-in
 * commands are started from the menus. The constructor builds the tabs, status labels, menus and
 * actions, then hands the host's active document to ShowDocument, which fills the tabs through
 * SyncTabs. Menu entries of add-ins come back through RunCommand, which calls the installed runner
 * and then Sync, so that menus, tabs, title and status follow what the command did. Unsaved
 * changes are found by comparing Signature with the one kept at the last open or save. New, open
 * and close all pass through MaySetDocumentAside before the document is given up.
 */
#include "host/window/host_main_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

#include "host/sheet_export.h"
#include "host/sheet_renderer.h"
#include "host/window/addins_dialog.h"
#include "host/window/host_menu_bar.h"
#include "host/window/sheet_view.h"
#include "host/window/tool_icons.h"
#include "host/zut_document.h"

namespace tavlen::host {

namespace {

// The host's own menus, in the order the model lists them.
enum StandardMenu { kFileMenu, kEditMenu, kViewMenu, kToolsMenu, kHelpMenu };

const QString kDrawingFilter = QObject::tr("Dravont drawings (*.zut)");
const QString kExportFilter =
    QObject::tr("PDF document (*.pdf);;SVG drawing (*.svg);;PNG image (*.png)");

// The label starts without a parent; adding it to the stack in the constructor gives it one, and
// with that an owner.
QLabel* EmptyDocumentHint() {
  auto* hint =
      new QLabel(QObject::tr("<h3>This drawing has no sheets yet</h3>"
                             "<p>The commands of the Tools menu draw on it.</p>"));
  hint->setObjectName(QStringLiteral("emptyDocumentHint"));
  hint->setAlignment(Qt::AlignCenter);
  hint->setStyleSheet(QStringLiteral("color: #5c626b;"));
  return hint;
}

}  // namespace

HostMainWindow::HostMainWindow(std::shared_ptr<EmbeddedHost> host, HostDialogs dialogs,
                               QWidget* parent)
    : QMainWindow(parent), host_(std::move(host)), dialogs_(std::move(dialogs)) {
  // The object names set in this class let widgets and actions be found with findChild, so
  // renaming one can break a lookup by name.
  setObjectName(QStringLiteral("dravontMainWindow"));
  // Closing hides the window and leaves the object alive, so its lifetime stays with whoever
  // created it.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(1180, 760);

  // The order of the two pages counts: SyncTabs picks them by index, 0 for the hint and 1 for the
  // tabs.
  stack_ = new QStackedWidget(this);
  stack_->addWidget(EmptyDocumentHint());
  tabs_ = new QTabWidget(stack_);
  tabs_->setObjectName(QStringLiteral("sheetTabs"));
  tabs_->setTabPosition(QTabWidget::South);
  tabs_->setDocumentMode(true);
  stack_->addWidget(tabs_);
  setCentralWidget(stack_);
  // Picking a tab writes the choice back to the document, so that its current sheet is the one on
  // screen. Without a tab there is no view, and UpdateStatus then just clears the labels.
  connect(tabs_, &QTabWidget::currentChanged, this, [this] {
    if (SheetView* view = CurrentView()) document_->SetCurrentSheet(view->Sheet());
    UpdateStatus();
  });

  sheetInfo_ = new QLabel(this);
  zoomInfo_ = new QLabel(this);
  zoomInfo_->setMinimumWidth(90);
  zoomInfo_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  statusBar()->addPermanentWidget(sheetInfo_);
  statusBar()->addPermanentWidget(zoomInfo_);

  menus_ = new HostMenuBar(menuBar(), host_->MenuModel(),
                           [this](const std::string& progId) { RunCommand(progId); });
  // BuildActions registers its actions with menus_, so the menu bar object must exist by now.
  // ShowDocument comes last because it uses the tabs, the labels and the list of sheet actions
  // that the steps before it set up.
  BuildActions();

  auto document = host_->Active() ? host_->Active() : host_->NewDocument();
  ShowDocument(document, QString());
}

HostMainWindow::~HostMainWindow() = default;

// Keeps a pointer and two callbacks that refer to the loader, so the loader must outlive their
// use, including the closing of the window. It replaces any runner and closing hook set earlier; a
// later SetCommandRunner or SetClosingHook in turn replaces these.
void HostMainWindow::UseAddIns(AddInLoader& loader) {
  addIns_ = &loader;
  run_ = [&loader](const std::string& progId) { loader.RunCommand(progId); };
  closing_ = [&loader] { loader.StopAll(true); };
  addInsAction_->setEnabled(true);
}

void HostMainWindow::ShowAddIns() {
  if (!addIns_) return;
  AddInsDialog dialog(*addIns_, dialogs_, this);
  // The dialog can change the add-ins while it is still open, so each change syncs the window at
  // once and not only after the dialog has closed.
  connect(&dialog, &AddInsDialog::changed, this, [this] { Sync(); });
  dialogs_.showModal(dialog);
}

void HostMainWindow::SetCommandRunner(std::function<void(const std::string&)> run) {
  run_ = std::move(run);
}

void HostMainWindow::SetClosingHook(std::function<void()> closing) {
  closing_ = std::move(closing);
}

void HostMainWindow::BuildActions() {
  QStyle* s = style();
  // The window owns each action made here, so an action stays alive when a menu sync takes it out
  // of its menu and puts it back.
  auto make = [this](const char* name, const QString& text, QKeySequence keys = {}) {
    auto* action = new QAction(text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) action->setShortcut(keys);
    return action;
  };

  QAction* newDrawing = make("actionNew", tr("&New"), QKeySequence::New);
  newDrawing->setIcon(s->standardIcon(QStyle::SP_FileIcon));
  connect(newDrawing, &QAction::triggered, this, [this] { NewDrawing(); });
  QAction* open = make("actionOpen", tr("&Open..."), QKeySequence::Open);
  open->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
  connect(open, &QAction::triggered, this, [this] { OpenPicked(); });
  QAction* save = make("actionSave", tr("&Save"), QKeySequence::Save);
  save->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
  connect(save, &QAction::triggered, this, [this] { Save(); });
  QAction* saveAs = make("actionSaveAs", tr("Save &As..."), QKeySequence::SaveAs);
  connect(saveAs, &QAction::triggered, this, [this] { SaveAs(); });
  recentMenu_ = new QMenu(tr("Open &Recent"), this);
  recentMenu_->setObjectName(QStringLiteral("menuRecent"));
  // Filled each time it opens, so it shows the list of recent files as it stands at that moment.
  connect(recentMenu_, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });
  QAction* exportAll = make("actionExportAll", tr("&Export All Sheets..."), tr("Ctrl+E"));
  connect(exportAll, &QAction::triggered, this, [this] { ExportPicked(true); });
  QAction* exportCurrent = make("actionExportCurrent", tr("Export &Current Sheet..."));
  connect(exportCurrent, &QAction::triggered, this, [this] { ExportPicked(false); });
  QAction* quit = make("actionQuit", tr("&Quit"), QKeySequence::Quit);
  connect(quit, &QAction::triggered, this, &QWidget::close);
  // A QAction can stand only once in a menu, so each dividing line needs an action of its own.
  auto separator = [this] {
    auto* a = new QAction(this);
    a->setSeparator(true);
    return a;
  };
  // The key is the model's menu object, found by its position in StandardMenu, so the model must
  // hold its menus in that order. SetOwnActions only stores the list; the Sync at the end of this
  // method puts the actions into the menus.
  menus_->SetOwnActions(host_->MenuModel()->Items()[kFileMenu].get(),
                        {newDrawing, open, recentMenu_->menuAction(), separator(), save, saveAs,
                         separator(), exportAll, exportCurrent, separator(), quit});

  QAction* copy = make("actionCopySheet", tr("&Copy Sheet as Picture"), QKeySequence::Copy);
  connect(copy, &QAction::triggered, this, [this] {
    SheetView* view = CurrentView();
    if (!view) return;
    const EmbeddedSheet& sheet = *view->Sheet();
    // A fixed resolution, so the copied picture does not depend on the zoom of the view.
    constexpr double kDpi = 150;
    const QImage image = SheetImage(sheet, PageArea(sheet), kDpi);
    if (image.isNull()) return;
    QApplication::clipboard()->setImage(image);
    statusBar()->showMessage(tr("Copied \"%1\"").arg(QString::fromStdString(sheet.Name())), 4000);
  });
  menus_->SetOwnActions(host_->MenuModel()->Items()[kEditMenu].get(), {copy});

  QAction* zoomIn = make("actionZoomIn", tr("Zoom &In"), QKeySequence::ZoomIn);
  connect(zoomIn, &QAction::triggered, this,
          [this] { ZoomCurrent([](SheetView& v) { v.ZoomBy(SheetView::kWheelStep); }); });
  QAction* zoomOut = make("actionZoomOut", tr("Zoom &Out"), QKeySequence::ZoomOut);
  connect(zoomOut, &QAction::triggered, this,
          [this] { ZoomCurrent([](SheetView& v) { v.ZoomBy(1 / SheetView::kWheelStep); }); });
  QAction* fit = make("actionFitToWindow", tr("&Fit to Window"), tr("Ctrl+0"));
  connect(fit, &QAction::triggered, this, [this] { ZoomCurrent(&SheetView::FitToWindow); });
  QAction* actual = make("actionActualSize", tr("&Actual Size (100 %)"), tr("Ctrl+1"));
  connect(actual, &QAction::triggered, this, [this] { ZoomCurrent(&SheetView::ActualSize); });
  QAction* next =
      make("actionNextSheet", tr("&Next Sheet"), QKeySequence(Qt::CTRL | Qt::Key_PageDown));
  connect(next, &QAction::triggered, this, [this] {
    // The remainder wraps from the last tab to the first: with three tabs, index 2 leads to 3 % 3
    // = 0. The count is tested first because a remainder by zero is undefined.
    if (tabs_->count()) tabs_->setCurrentIndex((tabs_->currentIndex() + 1) % tabs_->count());
  });
  QAction* previous =
      make("actionPreviousSheet", tr("&Previous Sheet"), QKeySequence(Qt::CTRL | Qt::Key_PageUp));
  connect(previous, &QAction::triggered, this, [this] {
    // Adding the count before taking one away keeps the left side from going negative: with three
    // tabs, index 0 leads to (0 + 3 - 1) % 3 = 2.
    if (tabs_->count())
      tabs_->setCurrentIndex((tabs_->currentIndex() + tabs_->count() - 1) % tabs_->count());
  });
  menus_->SetOwnActions(host_->MenuModel()->Items()[kViewMenu].get(),
                        {zoomIn, zoomOut, fit, actual, separator(), next, previous});

  addInsAction_ = make("actionAddIns", tr("&Add-ins..."));
  // Stays disabled until UseAddIns supplies the loader that the dialog works on.
  addInsAction_->setEnabled(false);
  connect(addInsAction_, &QAction::triggered, this, [this] { ShowAddIns(); });
  menus_->SetOwnActions(host_->MenuModel()->Items()[kToolsMenu].get(), {addInsAction_});

  QAction* about = make("actionAbout", tr("&About Dravont"));
  connect(about, &QAction::triggered, this, [this] {
    QMessageBox::about(this, tr("About Dravont"),
                       tr("<h3>Dravont</h3><p>A drawing host for organisation charts and "
                          "other diagrams, with add-ins that draw on its sheets.</p>"));
  });
  menus_->SetOwnActions(host_->MenuModel()->Items()[kHelpMenu].get(), {about});

  // SyncTabs enables these while the document has a sheet and disables them otherwise. A new
  // action that needs a sheet belongs in this list.
  sheetActions_ = {exportAll, exportCurrent, copy, zoomIn, zoomOut, fit, actual, next, previous};

  QToolBar* tools = addToolBar(tr("Drawing"));
  tools->setObjectName(QStringLiteral("drawingToolBar"));
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  tools->addAction(newDrawing);
  tools->addAction(open);
  tools->addAction(save);
  tools->addSeparator();
  // The tool bar shows the same action objects as the menus, so an icon, a shortcut or an enabled
  // state set on one counts in both places.
  exportAll->setIcon(DrawnIcon(ToolIcon::Export));
  tools->addAction(exportAll);
  tools->addSeparator();
  zoomIn->setIcon(DrawnIcon(ToolIcon::ZoomIn));
  zoomOut->setIcon(DrawnIcon(ToolIcon::ZoomOut));
  fit->setIcon(DrawnIcon(ToolIcon::FitToWindow));
  actual->setIcon(DrawnIcon(ToolIcon::ActualSize));
  for (QAction* a : {zoomOut, zoomIn, fit, actual}) tools->addAction(a);
  menus_->Sync();
}

// Does nothing when no sheet is shown, so the zoom actions need no test of their own.
void HostMainWindow::ZoomCurrent(const std::function<void(SheetView&)>& change) {
  if (SheetView* view = CurrentView()) change(*view);
}

// Null while there are no tabs, which callers have to expect.
SheetView* HostMainWindow::CurrentView() const {
  return qobject_cast<SheetView*>(tabs_->currentWidget());
}

// The menus are synced first, whichever document is shown. If the host has made another document
// active, ShowDocument takes it over without a file path and runs SyncTabs itself, hence the early
// return. If the host has no active document, the one shown stays.
void HostMainWindow::Sync() {
  menus_->Sync();
  if (host_->Active() && host_->Active() != document_) {
    ShowDocument(host_->Active(), QString());
    return;
  }
  SyncTabs();
}

void HostMainWindow::ShowDocument(std::shared_ptr<EmbeddedDocument> document, const QString& path) {
  document_ = std::move(document);
  path_ = path;
  while (tabs_->count()) {
    QWidget* page = tabs_->widget(0);
    tabs_->removeTab(0);
    // removeTab leaves the page widget alive, so it has to be deleted here; deleteLater puts that
    // off until control is back in the event loop.
    page->deleteLater();
  }
  SyncTabs();
  // SyncTabs has already set the title, but against the previous document's signature. The title
  // is therefore set again once the new signature is stored.
  savedSignature_ = Signature();
  UpdateTitle();
}

// Needs document_ to be set. Tab i stands for sheet i, which is why the tabs can be matched to the
// sheets by index alone.
void HostMainWindow::SyncTabs() {
  const auto& sheets = document_->SheetList();
  // Sheets are only ever added, so the tabs in place stay as they are;
  // what they show may have changed.
  for (int i = 0; i < tabs_->count(); ++i)
    if (auto* view = qobject_cast<SheetView*>(tabs_->widget(i))) view->Refresh();
  // Starts at the first sheet without a tab: with two tabs and three sheets only index 2 is added,
  // and the zoom and scroll position of the others are left alone.
  for (size_t i = static_cast<size_t>(tabs_->count()); i < sheets.size(); ++i) {
    auto* view = new SheetView(sheets[i], tabs_);
    connect(view, &SheetView::zoomChanged, this, [this] { UpdateStatus(); });
    tabs_->addTab(view, QString::fromStdString(sheets[i]->Name()));
  }
  // The tab of the document's current sheet is the one shown.
  for (int i = 0; i < tabs_->count(); ++i)
    if (static_cast<SheetView*>(tabs_->widget(i))->Sheet() == document_->CurrentSheet())
      tabs_->setCurrentIndex(i);
  // A command that asked the view to fit gets the current sheet fitted.
  if (host_->ViewState().Fits() != fitsSeen_) {
    // Remembering the value makes the fit happen once per change, so a later sync does not undo a
    // zoom the user has chosen since.
    fitsSeen_ = host_->ViewState().Fits();
    if (SheetView* view = CurrentView()) view->FitToWindow();
  }
  stack_->setCurrentIndex(sheets.empty() ? 0 : 1);
  for (QAction* a : sheetActions_) a->setEnabled(!sheets.empty());
  UpdateTitle();
  UpdateStatus();
}

// Writes two lines per sheet: its name, then its counts and its size in metres. A sheet "Plan"
// with 3 symbols and 2 connectors on 0.297 x 0.21 gives "Plan", then "3 2 0.297000 0.210000". A
// document without sheets gives an empty string.
std::string HostMainWindow::Signature() const {
  std::string s;
  for (const auto& sheet : document_->SheetList()) {
    const EmbeddedSetup& setup = sheet->SetupValues();
    s += sheet->Name() + '\n' + std::to_string(sheet->Symbols().size()) + ' ' +
         std::to_string(sheet->Connectors().size()) + ' ' + std::to_string(setup.Width()) + ' ' +
         std::to_string(setup.Height()) + '\n';
  }
  return s;
}

// A comparison and not a flag, so a drawing whose signature returns to the saved one counts as
// unmodified again.
bool HostMainWindow::IsModified() const { return Signature() != savedSignature_; }

QString HostMainWindow::DocumentName() const {
  return path_.isEmpty() ? tr("Untitled") : QFileInfo(path_).fileName();
}

void HostMainWindow::UpdateTitle() {
  // Qt replaces the [*] with an asterisk while the window is marked as modified and leaves it out
  // otherwise.
  setWindowTitle(tr("%1[*] - Dravont").arg(DocumentName()));
  setWindowModified(IsModified());
}

void HostMainWindow::UpdateStatus() {
  SheetView* view = CurrentView();
  if (!view) {
    sheetInfo_->clear();
    zoomInfo_->clear();
    return;
  }
  const EmbeddedSheet& sheet = *view->Sheet();
  const EmbeddedSetup& setup = sheet.SetupValues();
  // The setup holds metres and the label shows whole millimetres, so a width of 0.297 reads 297.
  // The zoom is a factor and is shown in percent: 1.25 reads 125.
  sheetInfo_->setText(tr("%1 boxes, %2 connectors  |  %3 x %4 mm")
                          .arg(sheet.Symbols().size())
                          .arg(sheet.Connectors().size())
                          .arg(setup.Width() * 1000, 0, 'f', 0)
                          .arg(setup.Height() * 1000, 0, 'f', 0));
  zoomInfo_->setText(tr("Zoom %1 %").arg(view->Zoom() * 100, 0, 'f', 0));
}

void HostMainWindow::RunCommand(const std::string& progId) {
  if (!run_) {
    dialogs_.warn(this, tr("Dravont"),
                  tr("No add-in can run \"%1\".").arg(QString::fromStdString(progId)));
    return;
  }
  // The command may have changed menus, sheets or the active document, so the window is synced
  // right after it returns.
  run_(progId);
  Sync();
}

bool HostMainWindow::MaySetDocumentAside() {
  if (!IsModified()) return true;
  switch (dialogs_.askUnsaved(this, DocumentName())) {
    case UnsavedAnswer::Discard:
      return true;
    case UnsavedAnswer::Save:
      // A save that fails, or whose file picker is cancelled, gives false, so the document stays
      // open and its changes are not lost.
      return Save();
    case UnsavedAnswer::Cancel:
      return false;
  }
  return false;
}

void HostMainWindow::NewDrawing() {
  if (!MaySetDocumentAside()) return;
  ShowDocument(host_->NewDocument(), QString());
}

QString HostMainWindow::StartFolder() const {
  if (!path_.isEmpty()) return QFileInfo(path_).path();
  if (!recent_.Files().isEmpty()) return QFileInfo(recent_.Files().front()).path();
  return QString();
}

void HostMainWindow::OpenPicked() {
  // The question comes before the file picker. OpenAsked then follows in place of OpenDrawing,
  // which would ask a second time.
  if (!MaySetDocumentAside()) return;
  const QString path = dialogs_.openFile(this, tr("Open Drawing"), StartFolder(), kDrawingFilter);
  if (!path.isEmpty()) OpenAsked(path);
}

bool HostMainWindow::OpenDrawing(const QString& path) {
  return MaySetDocumentAside() && OpenAsked(path);
}

// The document shown is replaced only after the new one has been read; on failure it stays as it
// was. A failing path leaves the recent list only if the file no longer exists, so a file that is
// there but cannot be read remains listed.
bool HostMainWindow::OpenAsked(const QString& path) {
  const ZutOpening opened = OpenZutDocument(*host_, path.toStdString());
  if (!opened) {
    dialogs_.warn(this, tr("Open Drawing"), QString::fromStdString(opened.error));
    if (!QFileInfo::exists(path)) recent_.Remove(path);
    return false;
  }
  // Stored as an absolute path, so later saves and the recent list do not depend on the working
  // directory.
  ShowDocument(opened.document, QFileInfo(path).absoluteFilePath());
  recent_.Add(path_);
  statusBar()->showMessage(tr("Opened %1").arg(path_), 5000);
  return true;
}

bool HostMainWindow::Save() { return path_.isEmpty() ? SaveAs() : SaveDrawing(path_); }

bool HostMainWindow::SaveAs() {
  const QString start = path_.isEmpty() ? StartFolder() : path_;
  QString path = dialogs_.saveFile(this, tr("Save Drawing As"), start, kDrawingFilter);
  if (path.isEmpty()) return false;
  // A name typed without a suffix gets one, so "plan" becomes "plan.zut"; a name that has a suffix
  // is left as it is.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".zut");
  return SaveDrawing(path);
}

// Path and signature change only after a successful write. After a failure the drawing keeps its
// former path and still counts as modified, which MaySetDocumentAside relies on.
bool HostMainWindow::SaveDrawing(const QString& path) {
  const ZutSaving saved = SaveZutDocument(*document_, path.toStdString());
  if (!saved) {
    dialogs_.warn(this, tr("Save Drawing"), QString::fromStdString(saved.error));
    return false;
  }
  path_ = QFileInfo(path).absoluteFilePath();
  savedSignature_ = Signature();
  recent_.Add(path_);
  UpdateTitle();
  statusBar()->showMessage(tr("Saved %1").arg(path_), 5000);
  return true;
}

void HostMainWindow::FillRecentMenu() {
  recentMenu_->clear();
  for (const QString& file : recent_.Files()) {
    QAction* a = recentMenu_->addAction(QFileInfo(file).fileName());
    a->setToolTip(file);
    a->setStatusTip(file);
    // The path is captured by value because the action is triggered long after this loop has
    // ended.
    connect(a, &QAction::triggered, this, [this, file] { OpenDrawing(file); });
  }
  if (recent_.Files().isEmpty()) recentMenu_->addAction(tr("(none)"))->setEnabled(false);
}

// Proposes the drawing's folder, and for a single sheet also the sheet's name: "/a/plan.zut" with
// the sheet "Plan" gives "/a/Plan". An untitled drawing gives just the sheet's name, or nothing
// for all sheets.
void HostMainWindow::ExportPicked(bool allSheets) {
  QString start = path_.isEmpty() ? QString() : QFileInfo(path_).path();
  if (!allSheets && CurrentView())
    start += (start.isEmpty() ? "" : "/") + QString::fromStdString(CurrentView()->Sheet()->Name());
  const QString title = allSheets ? tr("Export All Sheets") : tr("Export Current Sheet");
  const QString path = dialogs_.saveFile(this, title, start, kExportFilter);
  if (!path.isEmpty()) ExportTo(path, allSheets);
}

bool HostMainWindow::ExportTo(const QString& path, bool allSheets) {
  std::vector<std::shared_ptr<EmbeddedSheet>> sheets;
  if (allSheets)
    sheets = document_->SheetList();
  else if (SheetView* view = CurrentView())
    sheets.push_back(view->Sheet());
  const ExportResult written = ExportSheets(sheets, path.toStdString());
  if (!written) {
    dialogs_.warn(this, tr("Export"), QString::fromStdString(written.error));
    return false;
  }
  // A single file is named in full; for several the message gives their number and the names of
  // the first and the last.
  statusBar()->showMessage(
      written.files.size() == 1
          ? tr("Exported %1").arg(QString::fromStdString(written.files[0]))
          : tr("Exported %1 files, %2 to %3")
                .arg(written.files.size())
                .arg(QFileInfo(QString::fromStdString(written.files.front())).fileName(),
                     QFileInfo(QString::fromStdString(written.files.back())).fileName()),
      8000);
  return true;
}

// The question comes before the closing hook, so cancelling leaves the window open with its
// add-ins still running.
void HostMainWindow::closeEvent(QCloseEvent* event) {
  if (!MaySetDocumentAside()) {
    event->ignore();
    return;
  }
  if (closing_) closing_();
  event->accept();
}

}  // namespace tavlen::host
