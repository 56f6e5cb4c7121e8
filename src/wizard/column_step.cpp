// Step 5: the columns written into every box, moved between two lists.
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "datasource/data_source.h"
#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "wizard/wizard_state.h"

namespace tavlen::wizard {

namespace {

// Checked in cmdAdd_Click before a column moves over: with two columns shown already, a third
// stays in the source list and a message tells the user that the list is full.
constexpr int kMaxDisplayColumns = 2;

// Goes by the selection and not by the current row, since a list can have a current row with
// nothing selected. The callers take -1 as nothing to act on.
int SelectedRow(const QListWidget& list) {
  const QList<QListWidgetItem*> selected = list.selectedItems();
  return selected.isEmpty() ? -1 : list.row(selected.front());
}

// Edits made by the program do not count as clicks in the list, so the
// buttons keep their state; the list is left without a selection.
void Append(QListWidget& list, const QString& text) {
  const QSignalBlocker quiet(list);
  list.addItem(text);
}

// takeItem hands the item over to the caller, so it is deleted here; a text still needed must be
// copied out before this call. Qt may make a neighbour current after the removal, hence the two
// resets.
void RemoveRow(QListWidget& list, int row) {
  const QSignalBlocker quiet(list);
  delete list.takeItem(row);
  list.clearSelection();
  list.setCurrentRow(-1);
}

void Empty(QListWidget& list) {
  const QSignalBlocker quiet(list);
  list.clear();
}

}  // namespace

// Refills the source list alone. The display list keeps its columns, so whoever wants no column in
// both lists has to empty that one too, as SetDataSourceColumnDefaults does. Without a record set
// the source list stays empty.
void frmWizard::State::GetDataSourceColumns() {
  Trap("zutTavlen.frmWizard:GetDataSourceColumns", [&] {
    QListWidget& source = *window->lstDataSourceColumns;
    Empty(source);
    if (!rsDataSource) return;
    for (const std::string& column : tavlen::GetDataSourceColumns(*rsDataSource))
      Append(source, QString::fromStdString(column));
  });
}

// Expects a freshly filled source list, since the columns shown so far are dropped and not moved
// back. The names must match exactly, case included. With Name, Title, Department: Name leaves row
// 0, Title is then found at row 0 and passed over, and Department leaves row 1.
void frmWizard::State::SetDataSourceColumnDefaults() {
  Trap("zutTavlen.frmWizard:SetDataSourceColumnDefaults", [&] {
    QListWidget& source = *window->lstDataSourceColumns;
    QListWidget& display = *window->lstDataToDisplay;
    Empty(display);
    // The entry after one just moved takes its row and is visited too.
    for (int row = 0; row < source.count();) {
      const QString text = source.item(row)->text();
      if (text == QLatin1String("Name") || text == QLatin1String("Department")) {
        Append(display, text);
        RemoveRow(source, row);
      } else {
        ++row;
      }
    }
  });
}

void frmWizard::State::lstDataSourceColumns_Click() {
  Trap("zutTavlen.frmWizard:lstDataSourceColumns_Click",
       [&] { window->cmdAdd->setEnabled(SelectedRow(*window->lstDataSourceColumns) >= 0); });
}

void frmWizard::State::lstDataSourceColumns_DblClick() {
  Trap("zutTavlen.frmWizard:lstDataSourceColumns_DblClick", [&] {
    cmdAdd_Click();
    window->cmdAdd->setEnabled(false);
  });
}

void frmWizard::State::lstDataToDisplay_Click() {
  Trap("zutTavlen.frmWizard:lstDataToDisplay_Click", [&] {
    const bool selected = SelectedRow(*window->lstDataToDisplay) >= 0;
    for (QPushButton* b : {window->cmdRemove, window->cmdMoveup, window->cmdMoveDown})
      b->setEnabled(selected);
  });
}

void frmWizard::State::lstDataToDisplay_DblClick() {
  Trap("zutTavlen.frmWizard:lstDataToDisplay_DblClick", [&] {
    cmdRemove_Click();
    window->cmdRemove->setEnabled(false);
  });
}

void frmWizard::State::cmdAdd_Click() {
  Trap("zutTavlen.frmWizard:cmdAdd_Click", [&] {
    QListWidget& source = *window->lstDataSourceColumns;
    QListWidget& display = *window->lstDataToDisplay;
    const int row = SelectedRow(source);
    if (row >= 0 && !source.item(row)->text().isEmpty()) {
      if (display.count() >= kMaxDisplayColumns) {
        Ask({ResourceText(kTextDisplayListFull), ResourceText(kTextTitle), MessageIcon::None,
             MessageButtons::Ok});
      } else {
        // The text is read from the item that RemoveRow deletes, so the append has to come first.
        Append(display, source.item(row)->text());
        RemoveRow(source, row);
      }
    }
    window->cmdAdd->setEnabled(false);
  });
}

void frmWizard::State::cmdRemove_Click() {
  Trap("zutTavlen.frmWizard:cmdRemove_Click", [&] {
    QListWidget& display = *window->lstDataToDisplay;
    const int row = SelectedRow(display);
    if (row >= 0 && !display.item(row)->text().isEmpty()) {
      Append(*window->lstDataSourceColumns, display.item(row)->text());
      RemoveRow(display, row);
    }
    for (QPushButton* b : {window->cmdRemove, window->cmdMoveup, window->cmdMoveDown})
      b->setEnabled(false);
  });
}

// Swaps the texts of two neighbouring rows; the items themselves stay in place. Both ends are
// tested because each can fail alone: with nothing selected, i is -1 and a move down gives j = 0,
// a valid row; with row 0 selected, a move up gives j = -1.
void frmWizard::State::Move(int by) {
  QListWidget& display = *window->lstDataToDisplay;
  const int i = SelectedRow(display);
  const int j = i + by;
  if (i < 0 || j < 0 || j >= display.count() || display.item(j)->text().isEmpty()) return;
  const QString moved = display.item(i)->text();
  {
    const QSignalBlocker quiet(display);
    display.item(i)->setText(display.item(j)->text());
    display.item(j)->setText(moved);
  }
  // The selection follows the moved column; a selection by the program
  // counts as a click in the list.
  display.setCurrentRow(j);
  lstDataToDisplay_Click();
}

void frmWizard::State::cmdMoveup_Click() {
  Trap("zutTavlen.frmWizard:cmdMoveup_Click", [&] { Move(-1); });
}

void frmWizard::State::cmdMoveDown_Click() {
  Trap("zutTavlen.frmWizard:cmdMoveDown_Click", [&] { Move(+1); });
}

// The order matters: the defaults are picked out of the source list, so it must hold all columns
// again first.
void frmWizard::State::cmdUseDefaults_Click() {
  Trap("zutTavlen.frmWizard:cmdUseDefaults_Click", [&] {
    GetDataSourceColumns();
    SetDataSourceColumnDefaults();
  });
}

}  // namespace tavlen::wizard
