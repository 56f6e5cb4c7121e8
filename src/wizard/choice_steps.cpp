// Steps 4 and 6: the top of the chart and the page-break rule.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "wizard/step_pictures.h"
#include "wizard/wizard_state.h"

namespace tavlen::wizard {

void frmWizard::State::chkTopLevelManager_Click() {
  Trap("zutTavlen.frmWizard:chkTopLevelManager_Click", [&] {
    // The list keeps its items and its selection either way.
    window->lvwTopLevelManagers->setEnabled(!window->chkTopLevelManager->isChecked());
  });
}

void frmWizard::State::lvwTopLevelManagers_ColumnClick(int column) {
  Trap("zutTavlen.frmWizard:lvwTopLevelManagers_ColumnClick", [&] {
    QTreeWidget& list = *window->lvwTopLevelManagers;
    // The direction turns on every click, whichever column was clicked.
    managerSortColumn = column;
    managerSortDescending = !managerSortDescending;
    const Qt::SortOrder order = managerSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    QList<QTreeWidgetItem*> picked = list.selectedItems();
    list.header()->setSortIndicatorShown(true);
    list.header()->setSortIndicator(column, order);
    list.sortItems(column, order);
    for (QTreeWidgetItem* item : picked) item->setSelected(true);
  });
}

namespace {

void ShowPageRuleHint(WizardWindow& w, long hint) {
  w.Label18->setText(QString::fromStdString(ResourceText(hint)));
}

}  // namespace

void frmWizard::State::optAutoScale_Click() {
  Trap("zutTavlen.frmWizard:optAutoScale_Click", [&] {
    ShowPicture(8, 9);
    ShowPageRuleHint(*window, kTextHintAutoScale);
  });
}

void frmWizard::State::optNewPageAfterXLevels_Click() {
  Trap("zutTavlen.frmWizard:optNewPageAfterXLevels_Click", [&] {
    ShowPicture(8, 10);
    ShowPageRuleHint(*window, kTextHintNewPageAfterLevels);
  });
}

void frmWizard::State::optOnlyXLevels_Click() {
  Trap("zutTavlen.frmWizard:optOnlyXLevels_Click", [&] {
    ShowPicture(8, 11);
    ShowPageRuleHint(*window, kTextHintOnlyLevels);
  });
}

void frmWizard::State::optIgnorePageSize_Click() {
  Trap("zutTavlen.frmWizard:optIgnorePageSize_Click", [&] {
    ShowPicture(8, 12);
    ShowPageRuleHint(*window, kTextHintIgnorePageSize);
  });
}

void frmWizard::State::optPagesOfPaper_Click() {
  Trap("zutTavlen.frmWizard:optPagesOfPaper_Click", [&] {
    ShowPicture(8, kPaperPagesPicture);
    ShowPageRuleHint(*window, kTextHintPaperPages);
  });
}

void frmWizard::State::chkCompactTeams_Click() {
  Trap("zutTavlen.frmWizard:chkCompactTeams_Click",
       [&] { compactTeamsPicked = window->chkCompactTeams->isChecked(); });
}

void frmWizard::State::SetPaperControls() {
  Trap("zutTavlen.frmWizard:SetPaperControls", [&] {
    WizardWindow& w = *window;
    const bool paper = w.optPagesOfPaper->isChecked();
    w.cboPaper->setEnabled(paper);
    // Compact teams go with every rule; ticked by default for pages of
    // paper only, and the user's tick holds for every rule after it.
    w.chkCompactTeams->setEnabled(true);
    w.chkCompactTeams->setChecked(compactTeamsPicked.value_or(paper));
  });
}

void frmWizard::State::ResetPageRule(QRadioButton& option) {
  Trap("zutTavlen.frmWizard:ResetPageRule", [&] {
    compactTeamsPicked.reset();
    option.setChecked(true);
    SetPaperControls();  // also when `option` was chosen already
  });
}

}  // namespace tavlen::wizard
