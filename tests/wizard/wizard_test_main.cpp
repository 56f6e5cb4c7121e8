// The wizard tests need one QApplication for the whole run, and no window
// may outlive the test that opened it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "localization/resource_strings.h"
#include "platform/runtime_paths.h"

namespace {

class NoWindowLeftOpen : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList left = QApplication::topLevelWidgets();
    EXPECT_TRUE(left.isEmpty()) << left.size() << " window(s) left open, the first "
                                << left.front()->objectName().toStdString();
    for (QWidget* w : left) delete w;
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Listing the tests at build time needs no display either.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // As the add-in does when the host starts it.
  tavlen::LoadResourceLibrary(tavlen::TranslationsFolder(), "zutTavlen.clsAddIn:Initialize");
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new NoWindowLeftOpen);
  return RUN_ALL_TESTS();
}
