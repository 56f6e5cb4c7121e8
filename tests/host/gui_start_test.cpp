#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QThread>
#include <clocale>
#include <stdexcept>
#include <thread>

#include "host/gui_application.h"
#include "platform/fork_gate.h"

namespace tavlen::host {
namespace {

// The work runs beside this thread, keeps the locale the program started
// with until it asks for the application object, and then finds one made
// here, on the main thread, that measures text. A fork in the work (a
// workbook read in a child) waits until the application object has set
// the process's locale, whose lock a child forked meanwhile would keep.
TEST(GuiStart, TheWorkRunsBesideTheMainThreadThatMakesTheApplicationObject) {
  if (QCoreApplication::instance()) GTEST_SKIP() << "an application object exists already";
  const std::thread::id here = std::this_thread::get_id();
  std::thread::id ranOn;
  bool ownLocaleBefore = false, processLocaleAfter = false, made = false, madeBeforeFork = false;
  double width = 0;
  const int result = RunWhileGuiStarts([&] {
    ranOn = std::this_thread::get_id();
    ownLocaleBefore = uselocale(nullptr) != LC_GLOBAL_LOCALE;
    WaitBeforeFork();
    madeBeforeFork = QCoreApplication::instance() != nullptr;
    made = EnsureGuiApplication();
    processLocaleAfter = uselocale(nullptr) == LC_GLOBAL_LOCALE;
    QImage image(8, 8, QImage::Format_ARGB32);
    width = QFontMetricsF(QFont(QStringLiteral("DejaVu Sans")), &image).horizontalAdvance("Okafor");
    return 7;
  });
  EXPECT_EQ(result, 7);
  EXPECT_NE(ranOn, here);
  EXPECT_TRUE(ownLocaleBefore);
  EXPECT_TRUE(madeBeforeFork);
  EXPECT_TRUE(processLocaleAfter);
  ASSERT_TRUE(made);
  ASSERT_NE(qobject_cast<QGuiApplication*>(QCoreApplication::instance()), nullptr);
  EXPECT_EQ(QCoreApplication::instance()->thread(), QThread::currentThread());
  EXPECT_GT(width, 0);
}

// What the work throws reaches the caller, with or without a thread of its
// own.
TEST(GuiStart, AFailureOfTheWorkReachesTheCaller) {
  EXPECT_THROW(RunWhileGuiStarts([]() -> int { throw std::runtime_error("unreadable"); }),
               std::runtime_error);
  EXPECT_EQ(RunWhileGuiStarts([] { return 3; }), 3);
}

}  // namespace
}  // namespace tavlen::host
