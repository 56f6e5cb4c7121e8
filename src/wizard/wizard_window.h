#pragma once
// The wizard's dialog and its controls, each carrying the system's own name
// as its Qt object name (control arrays as "cmdNav_3", "fraStep_8"). The
// dialog only holds and lays out the controls; what they do is frmWizard's.

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace tavlen::wizard {

// Step numbers: 0 to 6 and 8.
constexpr int kLastStep = 8;

class WizardWindow : public QDialog {
 public:
  WizardWindow();

  // A close from the title bar asks here; true lets the close go ahead
  // (the window is then hidden, not destroyed).
  std::function<bool()> onCloseRequest;
  // The Esc key: presses Cancel while Cancel can be pressed.
  void reject() override;

  // Sets every panel to the size that its texts need in the current fonts
  // and the window to the largest of them plus the navigation bar.
  void FitToContents();

  // ---- the frame ----
  std::array<QFrame*, kLastStep + 1> fraStep{};  // null for step 7
  std::array<QLabel*, kLastStep + 1> imgStep{};  // indexed as the system does
  std::array<QLabel*, kLastStep + 1> lblStep{};  // 0, 1, 2, 3, 5, 8
  std::array<QPushButton*, 5> cmdNav{};          // 1 Cancel, 2 Back, 3 Next, 4 Finish
  QFrame* picNav = nullptr;

  // ---- step 0 ----
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  // ---- step 1 ----
  QRadioButton* optNoDataSource = nullptr;
  QRadioButton* optTextFile = nullptr;
  QRadioButton* optExcelFile = nullptr;
  QRadioButton* optInputFile = nullptr;
  QLabel* lblInputFile = nullptr;
  QLineEdit* txtInputFile = nullptr;
  QLabel* lblExample = nullptr;
  QPushButton* cmdBrowse = nullptr;
  QLabel* lblDataSourceHint = nullptr;
  // ---- step 2 ----
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QLineEdit* txtTextFile = nullptr;
  QLabel* Label13 = nullptr;
  // ---- step 3 ----
  QLabel* Label16 = nullptr;
  QLabel* Label15 = nullptr;
  QLabel* Label14 = nullptr;
  // ---- step 4 ----
  QCheckBox* chkTopLevelManager = nullptr;
  QTreeWidget* lvwTopLevelManagers = nullptr;
  // ---- step 5 ----
  QLabel* Label3 = nullptr;
  QLabel* Label1 = nullptr;
  QListWidget* lstDataSourceColumns = nullptr;
  QPushButton* cmdAdd = nullptr;
  QPushButton* cmdRemove = nullptr;
  QLabel* Da = nullptr;
  QListWidget* lstDataToDisplay = nullptr;
  QPushButton* cmdMoveup = nullptr;
  QPushButton* cmdMoveDown = nullptr;
  QPushButton* cmdUseDefaults = nullptr;
  // ---- step 6 ----
  QLabel* Label17 = nullptr;
  QRadioButton* optAutoScale = nullptr;
  QRadioButton* optNewPageAfterXLevels = nullptr;
  QComboBox* cboNewPageAfterLevels = nullptr;
  QLabel* Label5 = nullptr;
  QRadioButton* optOnlyXLevels = nullptr;
  QComboBox* cboOnlyLevels = nullptr;
  QLabel* Label4 = nullptr;
  QRadioButton* optIgnorePageSize = nullptr;
  QRadioButton* optPagesOfPaper = nullptr;
  QComboBox* cboPaper = nullptr;         // enabled while optPagesOfPaper is chosen
  QCheckBox* chkCompactTeams = nullptr;  // with every rule but a new page after N levels
  QLabel* Label18 = nullptr;
  // ---- step 8 ----
  QLabel* Label2 = nullptr;
  QLabel* lblHierarchy = nullptr;
  QTreeWidget* tvwHierarchy = nullptr;
  // The findings of the tree loading, shown whenever there are any.
  QWidget* fraLoadMessages = nullptr;
  QLabel* lblLoadMessages = nullptr;
  QListWidget* lstLoadMessages = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* panelArea_ = nullptr;
  void BuildPanels();
  void BuildNavigationBar();
};

}  // namespace tavlen::wizard
