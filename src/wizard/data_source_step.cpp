// Step 1: where the chart's people come from.
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "datasource/data_source.h"
#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "wizard/typed_path.h"
#include "wizard/window_messages.h"
#include "wizard/wizard_state.h"

namespace tavlen::wizard {

namespace {
QString Text(long id) { return QString::fromStdString(ResourceText(id)); }
}  // namespace

void frmWizard::State::optNoDataSource_Click() {
  Trap("zutTavlen.frmWizard:optNoDataSource_Click", [&] {
    ShowPicture(3, 1);
    window->lblDataSourceHint->setText(Text(kTextHintNoDataSource));
    ResetPageRule(*window->optIgnorePageSize);
    ResetStepDataSource();
  });
}

void frmWizard::State::optTextFile_Click() {
  Trap("zutTavlen.frmWizard:optTextFile_Click", [&] {
    ShowPicture(3, 4);
    window->lblDataSourceHint->setText(Text(kTextHintTextFile));
    ResetStepDataSource();
  });
}

void frmWizard::State::optExcelFile_Click() {
  Trap("zutTavlen.frmWizard:optExcelFile_Click", [&] {
    ShowPicture(3, 5);
    window->lblDataSourceHint->setText(Text(kTextHintExcelFile));
    ResetStepDataSource();
  });
}

void frmWizard::State::optInputFile_Click() {
  Trap("zutTavlen.frmWizard:optInputFile_Click", [&] {
    WizardWindow& w = *window;
    ShowPicture(3, 6);
    w.lblDataSourceHint->setText(Text(kTextHintInputFile));
    ResetPageRule(*w.optAutoScale);
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.lblInputFile, w.txtInputFile, w.lblExample, w.cmdBrowse})
      c->setEnabled(true);
  });
}

void frmWizard::State::ResetStepDataSource() {
  Trap("zutTavlen.frmWizard:ResetStepDataSource", [&] {
    WizardWindow& w = *window;
    for (QWidget* c :
         std::initializer_list<QWidget*>{w.lblInputFile, w.txtInputFile, w.lblExample, w.cmdBrowse})
      c->setEnabled(false);
  });
}

void frmWizard::State::cmdBrowse_Click() {
  // The dialog's own failures are not reported; a cancel changes nothing.
  try {
    std::optional<std::string> chosen = services.openFile(
        window.get(), ResourceText(kTextBrowseTitle), ResourceText(kTextBrowseFilter));
    if (chosen) window->txtInputFile->setText(QString::fromStdString(*chosen));
  } catch (...) {
  }
}

void frmWizard::State::CheckForExcelEditor() {
  Trap("zutTavlen.frmWizard:CheckForExcelEditor", [&] {
    // Only ever disables: a program found later does not bring it back.
    if (!services.defaultProgram(kWorkbookFileType)) window->optExcelFile->setEnabled(false);
  });
}

bool frmWizard::State::NextFromDataSource() {
  const std::string path = ExpandHome(window->txtInputFile->text().toStdString());
  if (path.empty()) {
    Tell(kTextNoInputFile);
    return false;
  }
  // A record set opened from another path would chart a file the window no
  // longer names: it is opened again from the path shown.
  if (rsDataSource && rsDataSourcePath != path) {
    rsDataSource.reset();
    rsDataSourcePath.clear();
  }
  if (!rsDataSource) {
    WindowMessages messages(*this);
    rsDataSource = OpenInputFile(path, messages);
    if (!rsDataSource) return false;  // the reader has told the user why
    // Without these two no tree can be built: say so here, where the user
    // can pick another file, rather than draw nothing at the end.
    for (const char* needed : {"Name", "Reports To"}) {
      if (rsDataSource->ColumnIndex(needed) >= 0) continue;
      Ask({ResourceText(kTextColumnMissing) + " \"" + needed + "\"\n" + path + ": row 1",
           ResourceText(kTextTitle), MessageIcon::Information, MessageButtons::Ok});
      rsDataSource.reset();
      return false;
    }
    rsDataSourcePath = path;
  }
  GetTopLevelManagers();
  return true;
}

void frmWizard::State::GetTopLevelManagers() {
  Trap("zutTavlen.frmWizard:GetTopLevelManagers", [&] {
    QTreeWidget& list = *window->lvwTopLevelManagers;
    list.clear();
    list.setHeaderLabels({Text(kTextManagersColumn1), Text(kTextManagersColumn2)});
    QList<QTreeWidgetItem*> items;
    for (const ManagerCandidate& c : tavlen::GetTopLevelManagers(*rsDataSource)) {
      items.push_back(new QTreeWidgetItem(
          {QString::fromStdString(c.name), QString::fromStdString(c.department)}));
    }
    list.addTopLevelItems(items);
    if (list.header()->isSortIndicatorShown())
      list.sortItems(managerSortColumn,
                     managerSortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (list.topLevelItemCount() > 0) {
      list.setCurrentItem(list.topLevelItem(0));
      list.topLevelItem(0)->setSelected(true);
    }
  });
}

}  // namespace tavlen::wizard
