// Pictures of the host window as a person sees it, written to
// <build>/screenshots: the sample chart, examples/staff.csv charted, and the
// add-ins dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPixmap>

#include "host/addin_loader.h"
#include "host/window/host_main_window.h"
#include "host/window/sheet_view.h"
#include "hostif/error_reporter.h"
#include "platform/component_registry.h"
#include "support/temp_folder.h"
#include "window/answering_dialogs.h"
#include "window/charts_on_host.h"
#include "window/scoped_desktop.h"

namespace tavlen::host {
namespace {

const QString kScreenshots = QStringLiteral(TAVLEN_SCREENSHOT_FOLDER);

void Save(const QPixmap& shot, const QString& name) {
  ASSERT_TRUE(QDir().mkpath(kScreenshots));
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(kScreenshots + "/" + name)) << name.toStdString();
}

void Save(QWidget& widget, const QString& name) {
  QApplication::processEvents();
  Save(widget.grab(), name);
}

// A dialog over its window, as the desktop shows them: centred, with a
// shadow.
QPixmap Over(QWidget& window, QWidget& dialog) {
  QApplication::processEvents();
  QPixmap shot = window.grab();
  const QPixmap top = dialog.grab();
  QPainter painter(&shot);
  painter.fillRect(shot.rect(), QColor(0, 0, 0, 40));
  const QPoint at((shot.width() - top.width()) / 2, (shot.height() - top.height()) / 2);
  for (int i = 1; i <= 6; ++i)
    painter.fillRect(QRect(at + QPoint(i, i + 1), top.size()), QColor(0, 0, 0, 14));
  painter.drawPixmap(at, top);
  painter.setPen(QColor(0x5c, 0x62, 0x6b));
  painter.drawRect(QRect(at, top.size()).adjusted(-1, -1, 0, 0));
  return shot;
}

class HostScreenshots : public testing::Test {
 protected:
  test::ScopedDesktop desktop;
  std::shared_ptr<EmbeddedHost> host = EmbeddedHost::Create(HostSymbolFolder());
  // Closing a charted drawing asks about saving it: the answer is not to.
  std::shared_ptr<test::DialogAnswers> answers = [] {
    auto a = std::make_shared<test::DialogAnswers>();
    a->unsaved = {UnsavedAnswer::Discard};
    return a;
  }();
};

TEST_F(HostScreenshots, SampleChart) {
  HostMainWindow window(host, test::Answering(answers));
  ASSERT_TRUE(test::ChartSample(host));
  window.Sync();
  window.resize(1180, 760);
  window.show();
  Save(window, "host-sample.png");
  window.close();
}

TEST_F(HostScreenshots, StaffChart) {
  HostMainWindow window(host, test::Answering(answers));
  ASSERT_TRUE(test::ChartStaffList(host, TAVLEN_TEST_EXAMPLES "/staff.csv"));
  window.Sync();
  window.resize(1180, 760);
  window.show();
  QApplication::processEvents();
  // Zoomed in on the top of the chart, where the labels read well.
  SheetView& view = *window.CurrentView();
  view.SetZoom(0.6, QPointF(view.viewport()->width() / 2.0, view.viewport()->height() * 0.3));
  Save(window, "host-staff.png");
  window.close();
}

TEST_F(HostScreenshots, AddInsDialog) {
  test::LoadTexts();
  test::ScopedEnv system{{"XDG_DATA_DIRS", desktop.folder.Path("system").c_str()}};
  ScopedErrorCapture quiet;  // the add-in whose library is gone is reported
  ASSERT_EQ(RecordComponents({{"Acme.clsAddIn", "{ACE00000-0000-4000-8000-000000000001}",
                               "/opt/acme/lib/libacme-shapes.so", true}}),
            "");
  AddInLoader loader(host);
  HostMainWindow window(host, test::Answering(answers));
  window.UseAddIns(loader);
  ASSERT_EQ(loader.InstallLibrary(TAVLEN_ADDIN_LIBRARY), "");
  ASSERT_TRUE(test::ChartSample(host));
  window.Sync();
  window.resize(1180, 760);
  window.show();
  bool shown = false;
  answers->onDialog = [&](QDialog& dialog) {
    dialog.resize(820, 300);
    dialog.show();
    Save(Over(window, dialog), "host-addins.png");
    dialog.hide();
    shown = true;
  };
  window.ShowAddIns();
  EXPECT_TRUE(shown);
  window.close();
}

}  // namespace
}  // namespace tavlen::host
