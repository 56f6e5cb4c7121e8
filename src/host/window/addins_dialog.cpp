/*
 * Shows the loader's add-ins as rows and passes install and uninstall requests to it. Refresh
 * rebuilds the rows from the loader, storing each one's library and details text on the row
 * itself. Selecting a row then fills the label below from that text, and uninstalling reads the
 * library back from it. Both actions end by refreshing the list and emitting changed.
 */
#include "host/window/addins_dialog.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tavlen::host {

namespace {
// The order must match the header labels set in the constructor.
enum Column { kName, kState, kDescription };
constexpr int kLibraryRole = Qt::UserRole;
constexpr int kDetailsRole = Qt::UserRole + 1;
const QString kLibraryFilter = QObject::tr("Component libraries (*.so);;All files (*)");
}  // namespace

// Both references are kept, so the loader and the dialogs must outlive this window.
AddInsDialog::AddInsDialog(AddInLoader& loader, const HostDialogs& dialogs, QWidget* parent)
    : QDialog(parent), loader_(loader), dialogs_(dialogs) {
  setObjectName(QStringLiteral("addInsDialog"));
  setWindowTitle(tr("Add-ins"));
  resize(760, 360);

  auto* intro =
      new QLabel(tr("Add-ins installed for this host. Each one starts with the host "
                    "and puts its commands into the host's menus."));
  intro->setWordWrap(true);

  list_ = new QTreeWidget;
  list_->setObjectName(QStringLiteral("addInList"));
  list_->setRootIsDecorated(false);
  list_->setAlternatingRowColors(true);
  list_->setHeaderLabels({tr("Add-in"), tr("State"), tr("Description")});
  list_->header()->setStretchLastSection(true);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  QPushButton* install = buttons->addButton(tr("&Install..."), QDialogButtonBox::ActionRole);
  install->setObjectName(QStringLiteral("installButton"));
  uninstall_ = buttons->addButton(tr("&Uninstall"), QDialogButtonBox::ActionRole);
  uninstall_->setObjectName(QStringLiteral("uninstallButton"));
  connect(install, &QPushButton::clicked, this, &AddInsDialog::InstallPicked);
  connect(uninstall_, &QPushButton::clicked, this, &AddInsDialog::UninstallSelected);
  // Close carries the reject role, so it arrives here as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  details_ = new QLabel;
  details_->setObjectName(QStringLiteral("addInDetails"));
  details_->setWordWrap(true);
  details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Room for identifier, library and a one-line problem, so the layout holds still as the
  // selection moves between add-ins.
  details_->setMinimumHeight(details_->fontMetrics().lineSpacing() * 3);
  details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The row is null when nothing is current; the details are then emptied and Uninstall is
  // disabled.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* row) {
    uninstall_->setEnabled(row != nullptr);
    details_->setText(row ? row->data(kName, kDetailsRole).toString() : QString());
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(list_);
  layout->addWidget(details_);
  layout->addWidget(buttons);
  // Last, because it uses the list and the button, and selecting a row writes to the details
  // label.
  Refresh();
}

void AddInsDialog::Refresh() {
  list_->clear();
  for (const AddInState& a : loader_.AddIns()) {
    auto* row = new QTreeWidgetItem(list_);
    const QString library = QString::fromStdString(a.library);
    row->setText(kName, QString::fromStdString(a.name.empty() ? a.progId : a.name));
    row->setText(kState, a.running ? tr("Running") : tr("Not started"));
    row->setText(kDescription, QString::fromStdString(a.description));
    row->setData(kName, kLibraryRole, library);
    // The label shows this as rich text, so the inserted values are escaped. Both go into one
    // arg() call, so a "%2" within the identifier is not taken for a placeholder.
    QString details =
        tr("Identifier: %1<br>Library: %2")
            .arg(QString::fromStdString(a.progId).toHtmlEscaped(), library.toHtmlEscaped());
    if (!a.problem.empty())
      details +=
          tr("<br><b>Not started:</b> %1").arg(QString::fromStdString(a.problem).toHtmlEscaped());
    row->setData(kName, kDetailsRole, details);
    row->setToolTip(kName, QString::fromStdString(a.progId));
  }
  for (int c : {kName, kState}) list_->resizeColumnToContents(c);
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0));
  // With no add-ins no row is made current, so the button's state is not left to the selection
  // signal.
  uninstall_->setEnabled(list_->currentItem() != nullptr);
}

void AddInsDialog::InstallPicked() {
  const QString path = dialogs_.openFile(this, tr("Install Add-in"), QString(), kLibraryFilter);
  if (path.isEmpty()) return;
  const std::string problem =
      loader_.InstallLibrary(QFileInfo(path).absoluteFilePath().toStdString());
  // A failure is shown but does not return early: the list is read again and changed is emitted
  // either way.
  if (!problem.empty()) dialogs_.warn(this, tr("Install Add-in"), QString::fromStdString(problem));
  Refresh();
  emit changed();
}

void AddInsDialog::UninstallSelected() {
  QTreeWidgetItem* row = list_->currentItem();
  // The button is disabled without a row, but this method is public and can be called directly.
  if (!row) return;
  // Copied out of the row first, since Refresh deletes every row.
  const std::string library = row->data(kName, kLibraryRole).toString().toStdString();
  const std::string problem = loader_.UninstallLibrary(library);
  if (!problem.empty())
    dialogs_.warn(this, tr("Uninstall Add-in"), QString::fromStdString(problem));
  Refresh();
  emit changed();
}

}  // namespace tavlen::host
