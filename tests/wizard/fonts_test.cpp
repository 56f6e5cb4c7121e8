// The window's load gives every control the system's interface face and the
// character set of the user's locale; double-byte locales also get size 9.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include "wizard/control_fonts.h"
#include "wizard/wizard_window.h"
#include "wizard_fixture.h"

namespace tavlen::test {
namespace {

struct FontCase {
  const char* name;
  const char* locale;
  int charset;
  double size;  // 0: the size each control was designed with
};

class WindowFonts : public ::testing::TestWithParam<FontCase> {};

TEST_P(WindowFonts, FollowTheLocale) {
  const FontCase& c = GetParam();
  ::setenv("LC_ALL", c.locale, 1);
  const wizard::WizardWindow designed;
  WizardRun run;
  run.Start();
  ::setenv("LC_ALL", "C.UTF-8", 1);
  const QString face = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  EXPECT_EQ(run.Window().font().family(), face);
  EXPECT_EQ(run.Window().font().pointSizeF(), 8);
  int controls = 0;
  for (const char* name : {"lblStep_0", "Label6", "cmdNav_3", "optAutoScale", "txtInputFile",
                           "lstDataToDisplay", "tvwHierarchy", "cboOnlyLevels"}) {
    QWidget* control = run.Find(name);
    ASSERT_TRUE(control) << name;
    ++controls;
    EXPECT_EQ(control->font().family(), face) << name;
    EXPECT_EQ(control->property("charset").toInt(), c.charset) << name;
    const double size = c.size ? c.size : designed.findChild<QWidget*>(name)->font().pointSizeF();
    EXPECT_EQ(control->font().pointSizeF(), size) << name;
  }
  EXPECT_EQ(controls, 8);
  // Pictures and panels have no font of their own to set.
  EXPECT_FALSE(wizard::HasFont(*run.Find("imgStep_0")));
  EXPECT_FALSE(wizard::HasFont(*run.Find("fraStep_0")));
}

INSTANTIATE_TEST_SUITE_P(Locales, WindowFonts,
                         ::testing::Values(
                             // sizes stay as designed; the default character set
                             FontCase{"English", "en_US.UTF-8", 1, 0},
                             FontCase{"German", "de_DE.UTF-8", 1, 0},
                             // Shift JIS, and 9 points everywhere
                             FontCase{"Japanese", "ja_JP.UTF-8", 128, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen::test
