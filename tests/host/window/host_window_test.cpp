// The host window offscreen: the document's sheets as tabs, zoom and pan,
// the menu bar following the host's menu model, export, and the question
// about unsaved changes, answered by the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "host/addin_loader.h"
#include "host/sheet_renderer.h"
#include "host/window/addins_dialog.h"
#include "host/window/host_main_window.h"
#include "host/window/host_menu_bar.h"
#include "host/window/sheet_view.h"
#include "hostif/error_reporter.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "platform/component_registry.h"
#include "support/wizard_walk.h"
#include "window/answering_dialogs.h"
#include "window/charts_on_host.h"
#include "window/scoped_desktop.h"

namespace tavlen::host {
namespace {

constexpr double kPixelsPerMetre = 96 / 0.0254;  // the offscreen screen's resolution

class HostWindow : public testing::Test {
 protected:
  void TearDown() override {
    window.reset();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      EXPECT_FALSE(w->isVisible()) << "left open: " << w->objectName().toStdString();
  }
  // A window on the host, 1000 by 700 pixels, shown.
  HostMainWindow& Open() {
    window = std::make_unique<HostMainWindow>(host, test::Answering(answers));
    window->resize(1000, 700);
    window->show();
    QApplication::processEvents();
    return *window;
  }
  QAction* Action(const char* name) { return window->findChild<QAction*>(name); }
  // The shown menu whose title is `title` (accelerators left out).
  QMenu* MenuTitled(const QString& title) {
    for (QAction* a : window->menuBar()->actions())
      if (a->menu() && a->text().remove(QLatin1Char('&')) == title) return a->menu();
    return nullptr;
  }

  test::ScopedDesktop desktop;
  std::shared_ptr<EmbeddedHost> host = EmbeddedHost::Create(HostSymbolFolder());
  std::shared_ptr<test::DialogAnswers> answers = std::make_shared<test::DialogAnswers>();
  std::unique_ptr<HostMainWindow> window;
};

TEST_F(HostWindow, ShowsEverySheetOfTheDocumentAsATab) {
  host->NewDocument();
  ChartOptions options;
  options.pageRule = PageRule::NewPageAfterLevels;
  ASSERT_TRUE(test::ChartSample(host, options));
  const auto& sheets = host->Active()->SheetList();
  ASSERT_GT(sheets.size(), 1u);
  HostMainWindow& w = Open();
  ASSERT_EQ(w.Tabs()->count(), static_cast<int>(sheets.size()));
  for (size_t i = 0; i < sheets.size(); ++i) {
    auto* view = qobject_cast<SheetView*>(w.Tabs()->widget(static_cast<int>(i)));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Sheet(), sheets[i]);
    EXPECT_EQ(w.Tabs()->tabText(static_cast<int>(i)).toStdString(), sheets[i]->Name());
  }
  // The document's current sheet is the one shown; picking a tab makes
  // its sheet the current one.
  EXPECT_EQ(w.CurrentView()->Sheet(), host->Active()->CurrentSheet());
  w.Tabs()->setCurrentIndex(0);
  EXPECT_EQ(host->Active()->CurrentSheet(), sheets[0]);
  EXPECT_FALSE(w.IsModified());
}

TEST_F(HostWindow, ShowsSheetsThatACommandAddsAndAHintWithoutAny) {
  HostMainWindow& w = Open();
  auto* stack = w.findChild<QStackedWidget*>();
  ASSERT_TRUE(stack);
  EXPECT_EQ(stack->currentWidget()->objectName(), "emptyDocumentHint");
  EXPECT_FALSE(Action("actionExportAll")->isEnabled());
  // A command draws on the window's document; the window shows it after.
  w.SetCommandRunner([this](const std::string& progId) {
    EXPECT_EQ(progId, "Test.clsChart");
    EXPECT_TRUE(test::ChartSample(host));
  });
  host->MenuModel()->Items()[3]->Entries()->AddEntry("&Chart", "Test.clsChart");
  w.Sync();
  QMenu* tools = w.Menus().MenuOf(host->MenuModel()->Items()[3].get());
  ASSERT_TRUE(tools);
  QAction* entry = tools->actions().back();
  ASSERT_EQ(entry->text(), "&Chart");
  entry->trigger();
  EXPECT_EQ(w.Tabs()->count(), 1);
  EXPECT_EQ(stack->currentWidget(), w.Tabs());
  EXPECT_TRUE(Action("actionExportAll")->isEnabled());
  EXPECT_TRUE(w.IsModified());
  EXPECT_TRUE(w.isWindowModified());
  answers->unsaved = {UnsavedAnswer::Discard};
  w.close();
}

TEST_F(HostWindow, MenuBarFollowsTheMenuModel) {
  HostMainWindow& w = Open();
  std::vector<std::string> picked;
  w.SetCommandRunner([&picked](const std::string& progId) { picked.push_back(progId); });
  auto model = host->MenuModel();
  ASSERT_EQ(w.menuBar()->actions().size(), model->Items().size());
  auto tools = model->Items()[3];
  const int own = w.Menus().MenuOf(tools.get())->actions().size();

  auto entry = tools->Entries()->AddEntry("Org &Chart...", "Lib.clsOne");
  model->AddEntry("&Extra", "");  // a menu of its own
  model->Items().back()->Entries()->AddEntry("Second", "Lib.clsTwo");
  w.Sync();
  QMenu* toolsMenu = w.Menus().MenuOf(tools.get());
  ASSERT_GT(toolsMenu->actions().size(), own);  // a separator after the host's own, the entry
  EXPECT_EQ(toolsMenu->actions().back()->text(), "Org &Chart...");
  QMenu* extra = MenuTitled("Extra");
  ASSERT_TRUE(extra);
  ASSERT_EQ(extra->actions().size(), 1);
  toolsMenu->actions().back()->trigger();
  extra->actions().front()->trigger();
  EXPECT_EQ(picked, (std::vector<std::string>{"Lib.clsOne", "Lib.clsTwo"}));

  // Taken out of the model, gone from the window.
  entry->Remove();
  model->Erase(model->Items().back().get());
  w.Sync();
  QApplication::processEvents();  // the removed actions go
  EXPECT_EQ(w.Menus().MenuOf(tools.get())->actions().size(), own);
  EXPECT_FALSE(MenuTitled("Extra"));
  EXPECT_EQ(w.menuBar()->actions().size(), model->Items().size());
  w.close();
}

TEST_F(HostWindow, ZoomsFitsAndPans) {
  host->NewDocument();
  ASSERT_TRUE(test::ChartStaffList(host, TAVLEN_TEST_EXAMPLES "/staff.csv"));
  HostMainWindow& w = Open();
  SheetView& view = *w.CurrentView();
  const QRectF page = PageArea(*view.Sheet());

  // A new tab shows the whole page.
  EXPECT_TRUE(view.FollowsWindow());
  const QRectF fitted = view.VisibleSheetArea();
  EXPECT_NEAR(fitted.width(), page.width(), 1e-6);
  EXPECT_NEAR(fitted.height(), page.height(), 1e-6);
  EXPECT_LT(view.Zoom(), 1);

  // 100 %: a pixel of the screen is a pixel of the sheet at 96 dpi.
  Action("actionActualSize")->trigger();
  EXPECT_DOUBLE_EQ(view.Zoom(), 1);
  EXPECT_FALSE(view.FollowsWindow());
  EXPECT_NEAR(view.VisibleSheetArea().width(), view.viewport()->width() / kPixelsPerMetre, 1e-3);

  // The wheel zooms about the pointer: the sheet point under it stays.
  const QPointF pointer(300, 200);
  const QPointF under = view.SheetPointAt(pointer);
  QWheelEvent notch(pointer, view.viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view.viewport(), &notch);
  EXPECT_DOUBLE_EQ(view.Zoom(), SheetView::kWheelStep);
  EXPECT_NEAR(view.SheetPointAt(pointer).x(), under.x(), 2 / (kPixelsPerMetre * view.Zoom()));
  EXPECT_NEAR(view.SheetPointAt(pointer).y(), under.y(), 2 / (kPixelsPerMetre * view.Zoom()));

  // Dragging moves the sheet with the pointer.
  const QPointF before = view.SheetPointAt(QPointF(500, 300));
  QTest::mousePress(view.viewport(), Qt::LeftButton, {}, QPoint(500, 300));
  QTest::mouseMove(view.viewport(), QPoint(420, 250));
  QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, QPoint(420, 250));
  const double k = kPixelsPerMetre * view.Zoom();
  EXPECT_NEAR(view.SheetPointAt(QPointF(420, 250)).x(), before.x(), 1.5 / k);
  EXPECT_NEAR(view.SheetPointAt(QPointF(420, 250)).y(), before.y(), 1.5 / k);

  // Zoom is bounded; fitting again follows the window's size.
  view.SetZoom(1e6, QPointF(0, 0));
  EXPECT_DOUBLE_EQ(view.Zoom(), SheetView::kMaxZoom);
  Action("actionFitToWindow")->trigger();
  w.resize(700, 500);
  QApplication::processEvents();
  EXPECT_NEAR(view.VisibleSheetArea().width(), page.width(), 1e-6);
  answers->unsaved = {UnsavedAnswer::Discard};
  w.close();
}

TEST_F(HostWindow, ExportsAllSheetsOrTheCurrentOne) {
  host->NewDocument();
  ChartOptions options;
  options.pageRule = PageRule::NewPageAfterLevels;
  ASSERT_TRUE(test::ChartSample(host, options));
  const size_t sheets = host->Active()->SheetList().size();
  HostMainWindow& w = Open();
  answers->files = {QString::fromStdString(desktop.folder.Path("all.svg")),
                    QString::fromStdString(desktop.folder.Path("one.png"))};
  Action("actionExportAll")->trigger();
  for (size_t i = 1; i <= sheets; ++i)
    EXPECT_TRUE(std::filesystem::exists(
        desktop.folder.Path("all-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".svg")));
  Action("actionExportCurrent")->trigger();
  EXPECT_TRUE(std::filesystem::exists(desktop.folder.Path("one.png")));
  EXPECT_FALSE(std::filesystem::exists(desktop.folder.Path("one-01.png")));
  // A name the export does not know is told, not written.
  EXPECT_FALSE(w.ExportTo(QString::fromStdString(desktop.folder.Path("x.doc")), true));
  ASSERT_EQ(answers->warnings.size(), 1);
  EXPECT_TRUE(answers->warnings[0].contains("x.doc"));
  w.close();
}

TEST_F(HostWindow, SavesAndOpensDrawings) {
  host->NewDocument();
  ChartOptions options;
  options.pageRule = PageRule::NewPageAfterLevels;
  ASSERT_TRUE(test::ChartSample(host, options));
  const auto drawn = host->Active();
  HostMainWindow& w = Open();
  // Save picks a name; one without an extension gets ".zut".
  answers->files = {QString::fromStdString(desktop.folder.Path("chart"))};
  Action("actionSave")->trigger();
  const QString saved = QString::fromStdString(desktop.folder.Path("chart.zut"));
  EXPECT_EQ(w.DocumentPath(), saved);
  EXPECT_FALSE(w.IsModified());
  EXPECT_TRUE(w.windowTitle().startsWith("chart.zut"));
  EXPECT_EQ(w.Recent().Files(), QStringList{saved});

  Action("actionNew")->trigger();  // nothing unsaved: no question
  EXPECT_EQ(w.Tabs()->count(), 0);
  answers->files = {saved};
  Action("actionOpen")->trigger();
  EXPECT_TRUE(answers->warnings.isEmpty()) << answers->warnings.join("\n").toStdString();
  ASSERT_NE(host->Active(), drawn);
  const auto& sheets = host->Active()->SheetList();
  ASSERT_EQ(sheets.size(), drawn->SheetList().size());
  ASSERT_EQ(w.Tabs()->count(), static_cast<int>(sheets.size()));
  for (size_t i = 0; i < sheets.size(); ++i) {
    EXPECT_EQ(w.Tabs()->tabText(static_cast<int>(i)).toStdString(), drawn->SheetList()[i]->Name());
    EXPECT_EQ(sheets[i]->Symbols().size(), drawn->SheetList()[i]->Symbols().size());
    EXPECT_EQ(sheets[i]->Connectors().size(), drawn->SheetList()[i]->Connectors().size());
  }
  EXPECT_FALSE(w.IsModified());
  EXPECT_EQ(w.DocumentPath(), saved);

  // A damaged file is refused by name; the drawing shown stays.
  const QString damaged = QString::fromStdString(desktop.folder.Write("damaged.zut", "PK\3\4 no"));
  EXPECT_FALSE(w.OpenDrawing(damaged));
  ASSERT_EQ(answers->warnings.size(), 1);
  EXPECT_TRUE(answers->warnings[0].contains("damaged.zut")) << answers->warnings[0].toStdString();
  EXPECT_EQ(w.DocumentPath(), saved);
  EXPECT_EQ(w.Tabs()->count(), static_cast<int>(sheets.size()));
  w.close();
}

TEST_F(HostWindow, AddInsDialogListsInstallsAndUninstalls) {
  test::LoadTexts();
  test::ScopedEnv system{{"XDG_DATA_DIRS", desktop.folder.Path("system").c_str()}};
  ScopedErrorCapture reports;
  // A record whose library is gone is listed with why it did not start.
  const std::string gone = desktop.folder.Path("gone.so");
  ASSERT_EQ(
      RecordComponents({{"Gone.clsAddIn", "{0000600D-0000-4000-8000-000000000001}", gone, true}}),
      "");
  AddInLoader loader(host);
  HostMainWindow& w = Open();
  w.UseAddIns(loader);
  EXPECT_EQ(loader.StartInstalled(), 0);
  EXPECT_FALSE(reports.reports.empty());
  w.Sync();
  auto tools =
      std::dynamic_pointer_cast<EmbeddedMenuItem>(host->Menus()->Find(ResourceText(kTextHostMenu)));
  ASSERT_TRUE(tools);
  const QString entry = QString::fromStdString(ResourceText(kTextMenuEntry));
  auto shown = [&] {
    int n = 0;
    for (QAction* a : w.Menus().MenuOf(tools.get())->actions()) n += a->text() == entry;
    return n;
  };

  bool played = false;
  answers->files = {TAVLEN_ADDIN_LIBRARY};
  answers->onDialog = [&](QDialog& d) {
    auto& dialog = dynamic_cast<AddInsDialog&>(d);
    QTreeWidget* list = dialog.List();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "Not started");
    // Its details name the library and why it did not start.
    const QString details = dialog.findChild<QLabel*>("addInDetails")->text();
    EXPECT_TRUE(details.contains(QString::fromStdString(gone))) << details.toStdString();
    EXPECT_TRUE(details.contains("Not started:")) << details.toStdString();

    dialog.findChild<QPushButton*>("installButton")->click();
    EXPECT_TRUE(answers->warnings.isEmpty()) << answers->warnings.join("\n").toStdString();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
      if (list->topLevelItem(i)->toolTip(0) == "zutTavlen412.clsAddIn") row = list->topLevelItem(i);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->text(0).toStdString(), ResourceText(kTextTitle));
    EXPECT_EQ(row->text(1), "Running");
    // Its entry is in the menu named by text 1029, once.
    EXPECT_EQ(shown(), 1);

    list->setCurrentItem(row);
    dialog.findChild<QPushButton*>("uninstallButton")->click();
    EXPECT_EQ(list->topLevelItemCount(), 1);
    QApplication::processEvents();
    EXPECT_EQ(shown(), 0);
    played = true;
  };
  Action("actionAddIns")->trigger();
  EXPECT_TRUE(played);
  w.close();
}

TEST_F(HostWindow, TheAddInsEntryDrawsItsChartIntoTheWindow) {
  test::LoadTexts();
  test::ScopedEnv system{{"XDG_DATA_DIRS", desktop.folder.Path("system").c_str()}};
  AddInLoader loader(host);
  ASSERT_EQ(loader.InstallLibrary(TAVLEN_ADDIN_LIBRARY), "");
  HostMainWindow& w = Open();
  w.UseAddIns(loader);
  w.Sync();
  auto tools = host->Menus()->Find(ResourceText(kTextHostMenu));
  ASSERT_TRUE(tools);
  QAction* entry = nullptr;
  for (QAction* a : w.Menus().MenuOf(tools.get())->actions())
    if (a->text().toStdString() == ResourceText(kTextMenuEntry)) entry = a;
  ASSERT_TRUE(entry);

  // Picked from the window's own menu, the wizard runs; Finish with no data
  // source draws the sample, which the window then shows.
  bool walked = false;
  test::WhenTheWizardShows(
      [](QDialog* wizard) {
        test::Click(wizard, "cmdNav_3");
        test::Click(wizard, "optNoDataSource");
        test::NextUntilFinish(wizard);
      },
      walked);
  entry->trigger();
  EXPECT_TRUE(walked);
  ASSERT_EQ(w.Tabs()->count(), 1);
  EXPECT_EQ(w.Tabs()->tabText(0).toStdString(),
            ResourceText(kTextSheetBase) + " 1 " + ResourceText(kTextSheetPage) + " 1");
  EXPECT_EQ(w.CurrentView()->Sheet()->Symbols().size(), 9u);
  EXPECT_TRUE(w.IsModified());

  // Closing the window stops the add-in, which takes its entry out.
  answers->unsaved = {UnsavedAnswer::Discard};
  w.close();
  EXPECT_EQ(std::dynamic_pointer_cast<EmbeddedMenuItem>(tools)->EntryList()->Count(), 0);
}

// What closing a changed drawing does with each answer to the question.
struct CloseCase {
  const char* name;
  bool changed;
  std::vector<UnsavedAnswer> answers;
  const char* saveAs;  // the answer of the file picker, nullptr: cancelled
  bool closes;
};

class HostWindowClose : public HostWindow, public testing::WithParamInterface<CloseCase> {};

TEST_P(HostWindowClose, AsksAboutUnsavedChanges) {
  const CloseCase& c = GetParam();
  HostMainWindow& w = Open();
  bool closedForGood = false;
  w.SetClosingHook([&closedForGood] { closedForGood = true; });
  if (c.changed) {
    ASSERT_TRUE(test::ChartSample(host));
    w.Sync();
  }
  answers->unsaved.assign(c.answers.begin(), c.answers.end());
  if (c.saveAs) answers->files = {QString::fromStdString(desktop.folder.Path(c.saveAs))};
  w.close();
  EXPECT_EQ(answers->asked.isEmpty(), !c.changed);
  EXPECT_EQ(!w.isVisible(), c.closes);
  EXPECT_EQ(closedForGood, c.closes);
  if (c.saveAs) {
    EXPECT_TRUE(std::filesystem::exists(desktop.folder.Path(c.saveAs)));
  }
  answers->unsaved = {UnsavedAnswer::Discard};
  w.close();
}

INSTANTIATE_TEST_SUITE_P(Answers, HostWindowClose,
                         testing::Values(
                             // Nothing changed: no question.
                             CloseCase{"Unchanged", false, {}, nullptr, true},
                             // Changes thrown away.
                             CloseCase{"Discarded", true, {UnsavedAnswer::Discard}, nullptr, true},
                             // The user thinks again.
                             CloseCase{"Cancelled", true, {UnsavedAnswer::Cancel}, nullptr, false},
                             // Saved under a name picked then.
                             CloseCase{"Saved", true, {UnsavedAnswer::Save}, "kept.zut", true},
                             // Save chosen, but the file picker cancelled: the window stays.
                             CloseCase{
                                 "SaveCancelled", true, {UnsavedAnswer::Save}, nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen::host
