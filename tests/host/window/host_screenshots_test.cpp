// Pictures of the host window as a person sees it, written to
// <build>/screenshots: the sample chart, examples/staff.csv charted, and the
// add-ins dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "host/window/host_main_window.h"
#include "host/window/sheet_view.h"
#include "support/temp_folder.h"
#include "window/answering_dialogs.h"
#include "window/charts_on_host.h"
#include "window/scoped_desktop.h"

namespace tavlen::host {
namespace {

const QString kScreenshots = QStringLiteral(TAVLEN_SCREENSHOT_FOLDER);

void Save(QWidget& widget, const QString& name) {
  QApplication::processEvents();
  ASSERT_TRUE(QDir().mkpath(kScreenshots));
  const QPixmap shot = widget.grab();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(kScreenshots + "/" + name)) << name.toStdString();
}

class HostScreenshots : public testing::Test {
 protected:
  test::ScopedDesktop desktop;
  std::shared_ptr<EmbeddedHost> host = EmbeddedHost::Create(HostSymbolFolder());
  // Closing a charted drawing asks about saving it: the answer is not to.
  std::shared_ptr<test::DialogAnswers> answers = std::make_shared<test::DialogAnswers>(
      test::DialogAnswers{{}, {UnsavedAnswer::Discard}, {}, {}});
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
  Save(window, "host-staff.png");
  window.close();
}

}  // namespace
}  // namespace tavlen::host
