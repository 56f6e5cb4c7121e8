// Steps 4 and 6: the top of the chart and the page-break rule.
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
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

}  // namespace tavlen::wizard
