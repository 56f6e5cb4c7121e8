#pragma once
// Walking the chart wizard through its buttons, as a person does, from a
// test that opens it modally.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

namespace tavlen::test {

// The wizard windows open now.
inline std::vector<QDialog*> Wizards() {
  std::vector<QDialog*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == "frmWizard") found.push_back(qobject_cast<QDialog*>(w));
  return found;
}

inline void Click(QDialog* wizard, const char* name) {
  auto* button = wizard->findChild<QAbstractButton*>(name);
  ASSERT_TRUE(button) << name;
  QTest::mouseClick(button, Qt::LeftButton, {},
                    button->isCheckable() ? QPoint(6, button->height() / 2) : QPoint());
}

// Next until Finish shows, then Finish.
inline void NextUntilFinish(QDialog* wizard) {
  auto* finish = wizard->findChild<QAbstractButton*>("cmdNav_4");
  ASSERT_TRUE(finish);
  for (int steps = 0; steps < 8 && !finish->isVisible(); ++steps) Click(wizard, "cmdNav_3");
  ASSERT_TRUE(finish->isVisible());
  Click(wizard, "cmdNav_4");
}

// Walks the modal wizard once it shows; a box nobody answers ends the test
// instead of hanging it.
inline void WhenTheWizardShows(std::function<void(QDialog*)> walk, bool& walked) {
  QTimer::singleShot(0, [walk, &walked] {
    auto* wizard = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_TRUE(wizard && wizard->objectName() == "frmWizard");
    walk(wizard);
    walked = true;
    if (QWidget* left = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "a modal window stayed open: " << left->objectName().toStdString();
      left->close();
    }
  });
}

}  // namespace tavlen::test
