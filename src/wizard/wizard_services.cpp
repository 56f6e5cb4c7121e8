/*
 * Supplies the wizard's links to its surroundings: message boxes, the file dialog, default
 * programs and the paths of shipped files. DefaultWizardServices builds the full set on Qt and the
 * platform functions, and CompleteServices fills the gaps in a caller's set from it. A caller can
 * therefore replace a single service, such as the message box, and keep the rest.
 */
#include "wizard/wizard_services.h"

#include <QFileDialog>
#include <QMessageBox>

#include "platform/runtime_paths.h"

namespace tavlen::wizard {

namespace {

// Translates the message's icon and buttons into Qt's, waits for the user and translates the
// button back.
MessageAnswer ShowQtMessage(QWidget* parent, const Message& message) {
  QMessageBox box(parent);
  box.setWindowTitle(QString::fromStdString(message.title));
  box.setText(QString::fromStdString(message.text));
  switch (message.icon) {
    case MessageIcon::None:
      box.setIcon(QMessageBox::NoIcon);
      break;
    case MessageIcon::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case MessageIcon::Exclamation:
      box.setIcon(QMessageBox::Warning);
      break;
    case MessageIcon::Question:
      box.setIcon(QMessageBox::Question);
      break;
    case MessageIcon::Critical:
      box.setIcon(QMessageBox::Critical);
      break;
  }
  switch (message.buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
  }
  // Escape counts as the Cancel button, the No button or the only button, so the answer is one the
  // box offered.
  switch (box.exec()) {
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    default:
      return MessageAnswer::Ok;
  }
}

std::optional<std::string> AskForExistingFile(QWidget* parent, const std::string& title,
                                              const std::string& filter) {
  // getOpenFileName takes only files that exist, in folders that exist.
  const QString path = QFileDialog::getOpenFileName(parent, QString::fromStdString(title),
                                                    QString(), QString::fromStdString(filter));
  // Qt returns an empty path when the dialog is cancelled; nullopt makes that distinct from a
  // chosen file.
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace

// The two paths are looked up now, while the functions are only stored and run when the wizard
// calls them.
WizardServices DefaultWizardServices() {
  WizardServices services;
  services.showMessage = ShowQtMessage;
  services.openFile = AskForExistingFile;
  services.defaultProgram = DefaultProgramName;
  services.openWith = OpenWithDefaultProgram;
  services.translationsFolder = TranslationsFolder();
  services.templateFile = TemplateFile();
  return services;
}

// Takes the set by value and returns it, so the caller's own copy stays unchanged unless it was
// moved in.
WizardServices CompleteServices(WizardServices services) {
  WizardServices defaults = DefaultWizardServices();
  // An empty function would throw when called, so each one is given a default.
  if (!services.showMessage) services.showMessage = std::move(defaults.showMessage);
  if (!services.openFile) services.openFile = std::move(defaults.openFile);
  if (!services.defaultProgram) services.defaultProgram = std::move(defaults.defaultProgram);
  if (!services.openWith) services.openWith = std::move(defaults.openWith);
  // An empty path counts as not given; a caller cannot use it to ask for no folder.
  if (services.translationsFolder.empty())
    services.translationsFolder = std::move(defaults.translationsFolder);
  if (services.templateFile.empty()) services.templateFile = std::move(defaults.templateFile);
  return services;
}

}  // namespace tavlen::wizard
