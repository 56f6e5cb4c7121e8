/*
 * Builds the wizard's dialog: the step panels lie on top of one another in one area, with the
 * navigation bar below. The constructor makes the panels, then the bar, then measures; the
 * controls end up in public members, through which other code fills and connects them. No captions
 * are set here, so FitToContents has to run again once the texts are in. Nothing here decides
 * which panel is seen. Esc and the title bar's close button take separate paths: the first presses
 * Cancel, the second asks onCloseRequest.
 */
#include "wizard/wizard_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavlen::wizard {

namespace {

constexpr int kPictureWidth = 150;
// Less the margins of 12 and 16, the picture's 150 and the gap of 16, this leaves 446 pixels for
// the texts and controls.
constexpr int kPanelWidth = 640;
constexpr int kMinPanelHeight = 340;
constexpr int kHeadlineSize = 12;

template <class W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// Word wrap makes the label's height depend on its width, which FitToContents takes into account.
// Plain text shows angle brackets as they are instead of letting Qt guess that a caption is rich
// text.
QLabel* TextLabel(QWidget* parent, const QString& name) {
  auto* label = Named(new QLabel(parent), name);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QLabel* Headline(QWidget* parent, int index) {
  QLabel* label = TextLabel(parent, QStringLiteral("lblStep_%1").arg(index));
  QFont font = label->font();
  font.setBold(true);
  font.setPointSize(kHeadlineSize);
  label->setFont(font);
  return label;
}

QLabel* Picture(QWidget* parent, int index) {
  auto* picture = Named(new QLabel(parent), QStringLiteral("imgStep_%1").arg(index));
  picture->setFixedWidth(kPictureWidth);
  picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  return picture;
}

// A panel: the picture on the left, the texts and controls on the right.
QVBoxLayout* PanelColumns(QFrame* panel, QLabel* picture) {
  // With the panel as its parent the row becomes the panel's layout. FitToContents uses
  // panel->layout() without a null test, so a new panel has to get its layout here or in the same
  // way.
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(12, 12, 16, 8);
  row->setSpacing(16);
  row->addWidget(picture, 0, Qt::AlignTop);
  auto* column = new QVBoxLayout;
  column->setSpacing(8);
  row->addLayout(column, 1);
  return column;
}

// Item i holds the number i + 2: "3" is at index 1 and "9" at index 7.
QComboBox* LevelList(QWidget* parent, const QString& name) {
  auto* list = Named(new QComboBox(parent), name);
  list->setEditable(false);  // accepts no typed text
  for (int n = 2; n <= 9; ++n) list->addItem(QString::number(n));
  // An empty combo box makes its first added item current, so without this "2" would already be
  // chosen.
  list->setCurrentIndex(-1);  // none chosen until the wizard sets "3"
  list->setMinimumContentsLength(2);
  list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return list;
}

}  // namespace

WizardWindow::WizardWindow() {
  setObjectName(QStringLiteral("frmWizard"));
  // A fixed dialog border: no minimize, maximize or context help.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);
  setSizeGripEnabled(false);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // Ties the window to its size hint: the user cannot resize it, and when FitToContents gives
  // panelArea_ a new size the window follows by itself.
  outer->setSizeConstraint(QLayout::SetFixedSize);
  panelArea_ = Named(new QWidget(this), QStringLiteral("panelArea"));
  outer->addWidget(panelArea_);
  BuildPanels();
  BuildNavigationBar();
  outer->addWidget(picNav);
  FitToContents();
}

// Step numbers differ from picture and headline numbers: step 1 uses picture 3, step 4 picture 1
// and step 8 picture 5. Slot 4 of imgStep stays null, as do slots 4, 6 and 7 of lblStep, so code
// that walks these arrays needs a null test.
void WizardWindow::BuildPanels() {
  for (int step = 0; step <= kLastStep; ++step) {
    if (step == 7) continue;
    fraStep[step] = Named(new QFrame(panelArea_), QStringLiteral("fraStep_%1").arg(step));
    fraStep[step]->setFrameShape(QFrame::NoFrame);
    // A disabled panel blocks its controls without changing their own flags, so what is disabled
    // singly below stays so when the panel is enabled.
    fraStep[step]->setEnabled(false);  // every panel starts disabled
  }

  // Step 0: introduction.
  {
    QFrame* p = fraStep[0];
    imgStep[0] = Picture(p, 0);
    QVBoxLayout* c = PanelColumns(p, imgStep[0]);
    lblStep[0] = Headline(p, 0);
    Label6 = TextLabel(p, "Label6");
    Label7 = TextLabel(p, "Label7");
    c->addWidget(lblStep[0]);
    c->addWidget(Label6);
    c->addWidget(Label7);
    c->addStretch(1);
  }

  // Step 1: data source.
  {
    QFrame* p = fraStep[1];
    imgStep[3] = Picture(p, 3);
    QVBoxLayout* c = PanelColumns(p, imgStep[3]);
    lblStep[3] = Headline(p, 3);
    c->addWidget(lblStep[3]);
    // Radio buttons with the same parent exclude one another, so these four form one group by
    // being children of the panel. None is checked at this point.
    optNoDataSource = Named(new QRadioButton(p), "optNoDataSource");
    optTextFile = Named(new QRadioButton(p), "optTextFile");
    optExcelFile = Named(new QRadioButton(p), "optExcelFile");
    optInputFile = Named(new QRadioButton(p), "optInputFile");
    for (QRadioButton* o : {optNoDataSource, optTextFile, optExcelFile, optInputFile})
      c->addWidget(o);
    auto* file = new QGridLayout;
    file->setContentsMargins(24, 0, 0, 0);
    lblInputFile = TextLabel(p, "lblInputFile");
    txtInputFile = Named(new QLineEdit(p), "txtInputFile");
    cmdBrowse = Named(new QPushButton(p), "cmdBrowse");
    lblExample = TextLabel(p, "lblExample");
    file->addWidget(lblInputFile, 0, 0, 1, 2);
    file->addWidget(txtInputFile, 1, 0);
    file->addWidget(cmdBrowse, 1, 1);
    file->addWidget(lblExample, 2, 0, 1, 2);
    file->setColumnStretch(0, 1);
    c->addLayout(file);
    lblDataSourceHint = TextLabel(p, "lblDataSourceHint");
    c->addSpacing(4);
    c->addWidget(lblDataSourceHint);
    c->addStretch(1);
  }

  // Step 2: new text file.
  {
    QFrame* p = fraStep[2];
    imgStep[6] = Picture(p, 6);
    QVBoxLayout* c = PanelColumns(p, imgStep[6]);
    Label8 = TextLabel(p, "Label8");
    Label9 = TextLabel(p, "Label9");
    QFont mono = Label9->font();
    mono.setBold(true);
    Label9->setFont(mono);
    Label10 = TextLabel(p, "Label10");
    Label11 = TextLabel(p, "Label11");
    Label12 = TextLabel(p, "Label12");
    txtTextFile = Named(new QLineEdit(p), "txtTextFile");
    Label13 = TextLabel(p, "Label13");
    for (QWidget* w : std::initializer_list<QWidget*>{Label8, Label9, Label10, Label11})
      c->addWidget(w);
    c->addSpacing(6);
    c->addWidget(Label12);
    c->addWidget(txtTextFile);
    c->addWidget(Label13);
    c->addStretch(1);
  }

  // Step 3: new Excel file.
  {
    QFrame* p = fraStep[3];
    imgStep[7] = Picture(p, 7);
    QVBoxLayout* c = PanelColumns(p, imgStep[7]);
    Label16 = TextLabel(p, "Label16");
    Label15 = TextLabel(p, "Label15");
    Label14 = TextLabel(p, "Label14");
    c->addWidget(Label16);
    c->addWidget(Label15);
    c->addWidget(Label14);
    c->addStretch(1);
  }

  // Step 4: top of the chart.
  {
    QFrame* p = fraStep[4];
    imgStep[1] = Picture(p, 1);
    QVBoxLayout* c = PanelColumns(p, imgStep[1]);
    lblStep[1] = Headline(p, 1);
    chkTopLevelManager = Named(new QCheckBox(p), "chkTopLevelManager");
    // No signal is connected in this class, so the box does not switch the list. If its start
    // value changes, the list's setEnabled at the end of this block has to change with it.
    chkTopLevelManager->setChecked(true);
    lvwTopLevelManagers = Named(new QTreeWidget(p), "lvwTopLevelManagers");
    lvwTopLevelManagers->setColumnCount(2);
    lvwTopLevelManagers->setRootIsDecorated(false);
    lvwTopLevelManagers->setItemsExpandable(false);
    lvwTopLevelManagers->setAllColumnsShowFocus(true);
    lvwTopLevelManagers->setSortingEnabled(false);  // the column click sorts
    // Has to follow setSortingEnabled, which on a tree view sets the header's clickability to the
    // same value. Without it a click on a column would send no signal to sort by.
    lvwTopLevelManagers->header()->setSectionsClickable(true);
    lvwTopLevelManagers->header()->setSectionResizeMode(QHeaderView::Stretch);
    lvwTopLevelManagers->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwTopLevelManagers->setEnabled(false);  // as the ticked box says
    c->addWidget(lblStep[1]);
    c->addWidget(chkTopLevelManager);
    c->addWidget(lvwTopLevelManagers, 1);
  }

  // Step 5: the columns shown in each box.
  {
    QFrame* p = fraStep[5];
    imgStep[2] = Picture(p, 2);
    QVBoxLayout* c = PanelColumns(p, imgStep[2]);
    lblStep[2] = Headline(p, 2);
    Label3 = TextLabel(p, "Label3");
    c->addWidget(lblStep[2]);
    c->addWidget(Label3);
    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(8);
    Label1 = TextLabel(p, "Label1");
    lstDataSourceColumns = Named(new QListWidget(p), "lstDataSourceColumns");
    cmdAdd = Named(new QPushButton(p), "cmdAdd");
    cmdRemove = Named(new QPushButton(p), "cmdRemove");
    Da = TextLabel(p, "Da");
    lstDataToDisplay = Named(new QListWidget(p), "lstDataToDisplay");
    cmdMoveup = Named(new QPushButton(p), "cmdMoveup");
    cmdMoveDown = Named(new QPushButton(p), "cmdMoveDown");
    cmdUseDefaults = Named(new QPushButton(p), "cmdUseDefaults");
    for (QListWidget* l : {lstDataSourceColumns, lstDataToDisplay}) {
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      // Rows stay in the order they are put in; a sorted list would undo each move up or down.
      l->setSortingEnabled(false);
      l->setMinimumWidth(110);
    }
    for (QPushButton* b : {cmdAdd, cmdRemove, cmdMoveup, cmdMoveDown}) b->setEnabled(false);
    auto* leftButtons = new QVBoxLayout;
    leftButtons->addWidget(cmdAdd);
    leftButtons->addWidget(cmdRemove);
    leftButtons->addStretch(1);
    auto* rightButtons = new QVBoxLayout;
    rightButtons->addWidget(cmdMoveup);
    rightButtons->addWidget(cmdMoveDown);
    rightButtons->addSpacing(8);
    rightButtons->addWidget(cmdUseDefaults);
    rightButtons->addStretch(1);
    lists->addWidget(Label1, 0, 0);
    lists->addWidget(lstDataSourceColumns, 1, 0);
    lists->addLayout(leftButtons, 1, 1);
    lists->addWidget(Da, 0, 2);
    lists->addWidget(lstDataToDisplay, 1, 2);
    lists->addLayout(rightButtons, 1, 3);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    lists->setRowStretch(1, 1);
    c->addLayout(lists, 1);
  }

  // Step 6: page breaks. Each option reads as one line with its list.
  {
    QFrame* p = fraStep[6];
    imgStep[8] = Picture(p, 8);
    QVBoxLayout* c = PanelColumns(p, imgStep[8]);
    lblStep[8] = Headline(p, 8);
    Label17 = TextLabel(p, "Label17");
    c->addWidget(lblStep[8]);
    c->addWidget(Label17);
    // All five rule buttons must be children of this panel, even those placed in a line with a
    // list: a wrapper widget around one would take it out of the exclusive group.
    optAutoScale = Named(new QRadioButton(p), "optAutoScale");
    optNewPageAfterXLevels = Named(new QRadioButton(p), "optNewPageAfterXLevels");
    cboNewPageAfterLevels = LevelList(p, "cboNewPageAfterLevels");
    Label5 = Named(new QLabel(p), "Label5");
    optOnlyXLevels = Named(new QRadioButton(p), "optOnlyXLevels");
    cboOnlyLevels = LevelList(p, "cboOnlyLevels");
    Label4 = Named(new QLabel(p), "Label4");
    optIgnorePageSize = Named(new QRadioButton(p), "optIgnorePageSize");
    optAutoScale->setChecked(true);  // chosen in the form
    c->addWidget(optAutoScale);
    auto lineWithList = [&](QRadioButton* option, QComboBox* list, QLabel* word) {
      auto* line = new QHBoxLayout;
      line->addWidget(option);
      line->addWidget(list);
      line->addWidget(word);
      line->addStretch(1);
      c->addLayout(line);
    };
    lineWithList(optNewPageAfterXLevels, cboNewPageAfterLevels, Label5);
    lineWithList(optOnlyXLevels, cboOnlyLevels, Label4);
    c->addWidget(optIgnorePageSize);
    // Pages of paper, after the four rules, with its paper list.
    optPagesOfPaper = Named(new QRadioButton(p), "optPagesOfPaper");
    cboPaper = Named(new QComboBox(p), "cboPaper");
    cboPaper->setEditable(false);
    cboPaper->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cboPaper->setEnabled(false);  // as the rule chosen in the form says
    auto* paperLine = new QHBoxLayout;
    paperLine->addWidget(optPagesOfPaper);
    paperLine->addWidget(cboPaper);
    paperLine->addStretch(1);
    c->addLayout(paperLine);
    chkCompactTeams = Named(new QCheckBox(p), "chkCompactTeams");
    c->addSpacing(4);
    c->addWidget(chkCompactTeams);
    Label18 = TextLabel(p, "Label18");
    c->addSpacing(4);
    c->addWidget(Label18);
    c->addStretch(1);
  }

  // Step 8: finished; the hierarchy and what its loading found.
  {
    QFrame* p = fraStep[8];
    imgStep[5] = Picture(p, 5);
    imgStep[5]->setScaledContents(true);  // stretched to its place
    QVBoxLayout* c = PanelColumns(p, imgStep[5]);
    lblStep[5] = Headline(p, 5);
    Label2 = TextLabel(p, "Label2");
    c->addWidget(lblStep[5]);
    c->addWidget(Label2);
    lblHierarchy = TextLabel(p, "lblHierarchy");
    tvwHierarchy = Named(new QTreeWidget(p), "tvwHierarchy");
    tvwHierarchy->setHeaderHidden(true);
    tvwHierarchy->setColumnCount(1);
    // The findings sit beside the tree and take no room while there are none.
    fraLoadMessages = Named(new QWidget(p), "fraLoadMessages");
    lblLoadMessages = TextLabel(fraLoadMessages, "lblLoadMessages");
    lstLoadMessages = Named(new QListWidget(fraLoadMessages), "lstLoadMessages");
    lstLoadMessages->setWordWrap(true);
    lstLoadMessages->setTextElideMode(Qt::ElideNone);
    lstLoadMessages->setAlternatingRowColors(true);
    lstLoadMessages->setSpacing(1);
    auto* findings = new QVBoxLayout(fraLoadMessages);
    findings->setContentsMargins(0, 0, 0, 0);
    findings->addWidget(lblLoadMessages);
    findings->addWidget(lstLoadMessages, 1);
    auto* tree = new QVBoxLayout;
    tree->addWidget(lblHierarchy);
    tree->addWidget(tvwHierarchy, 1);
    // Both halves have stretch 1: with the findings shown each gets half the width, without them
    // the tree gets it all.
    auto* views = new QHBoxLayout;
    views->addLayout(tree, 1);
    views->addWidget(fraLoadMessages, 1);
    c->addLayout(views, 1);
    // An explicitly hidden widget stays hidden when its panel is shown and is left out of the
    // layout's measure, so FitToContents counts the findings only if it runs after they are shown.
    fraLoadMessages->hide();
  }
}

void WizardWindow::BuildNavigationBar() {
  picNav = Named(new QFrame(this), QStringLiteral("picNav"));
  auto* bar = new QVBoxLayout(picNav);
  bar->setContentsMargins(0, 0, 0, 10);
  bar->setSpacing(10);
  // Two lines along the top of the bar, a dark one over a light one.
  auto* lines = new QVBoxLayout;
  lines->setSpacing(0);
  for (int i = 1; i <= 2; ++i) {
    auto* line = Named(new QFrame(picNav), QStringLiteral("Line%1").arg(i));
    line->setFixedHeight(1);
    // A plain QFrame does not paint its background; this makes it fill itself with the palette's
    // Window colour set below.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, i == 1 ? QColor(160, 160, 160) : QColor(255, 255, 255));
    line->setPalette(palette);
    lines->addWidget(line);
  }
  bar->addLayout(lines);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(12, 0, 12, 0);
  buttons->addStretch(1);
  for (int i = 1; i <= 4; ++i) {
    cmdNav[i] = Named(new QPushButton(picNav), QStringLiteral("cmdNav_%1").arg(i));
    // Push buttons in a QDialog are auto-default, so without this Enter in a text field could
    // press one of these.
    cmdNav[i]->setAutoDefault(false);
    cmdNav[i]->setMinimumWidth(90);
  }
  // Back and Next, then Cancel and Finish sharing the right-most place.
  buttons->addWidget(cmdNav[2]);
  buttons->addWidget(cmdNav[3]);
  buttons->addSpacing(12);
  // Cancel and Finish are two neighbours in the row. A hidden button takes no room, so the one
  // that is visible stands at the right end; if both were visible, they would sit side by side.
  buttons->addWidget(cmdNav[1]);
  buttons->addWidget(cmdNav[4]);
  bar->addLayout(buttons);
}

// The tallest panel decides: needs of 310, 420 and 365 give a height of 420, and if none needs
// more than 340 it is 340. Each call starts from the minimum again, so the window can also shrink
// after shorter texts.
void WizardWindow::FitToContents() {
  int height = kMinPanelHeight;
  for (QFrame* panel : fraStep) {
    if (!panel) continue;
    QLayout* layout = panel->layout();
    layout->activate();
    // Wrapped labels need more lines the narrower they are, so the height has to be asked for at
    // the real panel width.
    const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(kPanelWidth)
                                                   : layout->totalSizeHint().height();
    height = std::max(height, needed);
  }
  panelArea_->setFixedSize(kPanelWidth, height);
  // The panels are in no layout, so they get their place by hand: all the same rectangle, which
  // lets steps change without a jump.
  for (QFrame* panel : fraStep) {
    if (panel) panel->setGeometry(0, 0, kPanelWidth, height);
  }
}

// The base class is not called, so the dialog does not close by itself; the click runs the same
// code as a press of Cancel. While Cancel is hidden or disabled, Esc does nothing.
void WizardWindow::reject() {
  QPushButton* cancel = cmdNav[1];
  if (cancel && cancel->isVisible() && cancel->isEnabled()) cancel->click();
}

// QDialog's own closeEvent would go through reject() and so press Cancel; it is not called, which
// keeps the two paths apart. With no onCloseRequest set the close goes ahead; if it returns false,
// the window stays open.
void WizardWindow::closeEvent(QCloseEvent* event) {
  if (onCloseRequest && !onCloseRequest()) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace tavlen::wizard
