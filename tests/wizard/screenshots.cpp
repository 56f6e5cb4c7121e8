// Renders every step of the wizard offscreen in English, German and
// Japanese to <build>/screenshots/wizard-<lang>-step<N>.png, and checks that
// no label, button or option there needs more room than it has.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>
#include <clocale>
#include <cstdlib>

#include "localization/resource_strings.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "wizard/control_fonts.h"
#include "wizard_fixture.h"

namespace tavlen::test {
namespace {

struct Language {
  const char* name;
  const char* locale;
};

// Every text control whose text is cut where it is shown.
std::vector<std::string> ClippedTexts(QWidget& window) {
  std::vector<std::string> clipped;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || w->objectName().isEmpty()) continue;
    QSize needed;
    if (auto* label = qobject_cast<QLabel*>(w)) {
      if (label->text().isEmpty()) continue;
      needed = label->wordWrap()
                   ? QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()))
                   : label->sizeHint();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      needed = button->sizeHint();
    } else {
      continue;
    }
    // A child must also lie inside its panel.
    const QRect inWindow(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (needed.width() > w->width() + 1 || needed.height() > w->height() + 1 ||
        !window.rect().contains(inWindow))
      clipped.push_back(w->objectName().toStdString() + " needs " + std::to_string(needed.width()) +
                        "x" + std::to_string(needed.height()) + ", has " +
                        std::to_string(w->width()) + "x" + std::to_string(w->height()));
  }
  return clipped;
}

class Screenshots : public ::testing::TestWithParam<Language> {};

TEST_P(Screenshots, EveryStepFitsItsTexts) {
  const Language language = GetParam();
  ::setenv("LC_ALL", language.locale, 1);
  // The add-in's own load, in the user's language.
  LoadResourceLibrary(TranslationsFolder(), "zutTavlen.clsAddIn:Initialize");
  const QString folder = QStringLiteral(TAVLEN_TEST_BUILD_DIR "/screenshots");
  QDir().mkpath(folder);
  // The example list with two rows that its loading leaves out, so that
  // step 8 shows its findings too.
  TempFolder data;
  const std::string staff = data.Write(
      "staff.csv", FileBytes(TAVLEN_TEST_EXAMPLES "/staff.csv") +
                       "Quinn Fairweather,Somebody Else,Analyst,Finance,5552000,Position.sym\n"
                       "Rosa Delgado,Rosa Delgado,Advisor,Board,5552001,Position.sym\n");
  {
    WizardRun run;
    run.Start();
    auto shoot = [&](int step, const char* variant = "") {
      QApplication::processEvents();
      ASSERT_EQ(run.wizard->CurrentStep(), step);
      EXPECT_EQ(ClippedTexts(run.Window()), std::vector<std::string>{})
          << language.name << " step " << step;
      const QString file = QStringLiteral("%1/wizard-%2-step%3%4.png")
                               .arg(folder, QString::fromLatin1(language.name))
                               .arg(step)
                               .arg(QString::fromLatin1(variant));
      EXPECT_TRUE(run.Window().grab().save(file)) << file.toStdString();
    };
    shoot(0);
    run.Next();
    run.Click("optInputFile");
    run.Type("txtInputFile", staff);
    shoot(1);
    run.Click("optTextFile");
    run.Next();
    run.Type("txtTextFile", "~/Documents/new-staff.csv");
    shoot(2);
    run.Back();
    run.Click("optExcelFile");
    run.Next();
    shoot(3);
    run.Back();
    run.Click("optInputFile");
    run.Next();
    run.Click("chkTopLevelManager");
    shoot(4);
    run.Next();
    shoot(5);
    run.Next();
    // The longest hint of the four first rules must fit too; the picture
    // shows the fifth rule with its paper list and the compact box.
    run.Click("optNewPageAfterXLevels");
    QApplication::processEvents();
    EXPECT_EQ(ClippedTexts(run.Window()), std::vector<std::string>{}) << language.name;
    // Pages every N levels with compact teams; the tick then holds for
    // pages of paper as their default does.
    run.Click("chkCompactTeams");
    shoot(6, "-levels-compact");
    run.Click("optPagesOfPaper");
    shoot(6);
    run.Next();
    shoot(8);
  }
  ::setenv("LC_ALL", "C.UTF-8", 1);
  LoadResourceLibrary(TranslationsFolder(), "zutTavlen.clsAddIn:Initialize");
}

INSTANTIATE_TEST_SUITE_P(Languages, Screenshots,
                         ::testing::Values(Language{"en", "en_US.UTF-8"},
                                           Language{"de", "de_DE.UTF-8"},
                                           Language{"ja", "ja_JP.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen::test
