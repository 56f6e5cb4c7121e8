#pragma once
// One wizard run on the embedded host, driven through its buttons offscreen:
// message boxes, the file dialog and program starts are answered here and
// recorded, never shown.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/embedded_host.h"
#include "hostif/message_service.h"
#include "platform/runtime_paths.h"
#include "wizard/frm_wizard.h"

namespace tavlen::test {

struct ProgramCall {
  std::string mimeType;
  std::string path;
};

class WizardRun {
 public:
  explicit WizardRun(std::string workbookTemplate = "")
      : templateFile(std::move(workbookTemplate)) {
    host = host::EmbeddedHost::Create(HostSymbolFolder());
    document = host->NewDocument();
    command = std::make_shared<host::EmbeddedBasicCommand>(host);
    wizard::WizardServices services;
    services.showMessage = [this](QWidget*, const Message& m) { return messages.Show(m); };
    services.openFile = [this](QWidget*, const std::string& title, const std::string& filter) {
      dialogs.push_back({title, filter});
      std::optional<std::string> answer = fileAnswer;
      return answer;
    };
    services.defaultProgram = [this](const std::string&) { return spreadsheetProgram; };
    services.openWith = [this](const std::string& type, const std::string& path) {
      programCalls.push_back({type, path});
      return launchAnswer;
    };
    services.templateFile = templateFile;
    wizard = std::make_unique<wizard::frmWizard>(std::move(services));
  }

  // Hands the command over: loads the window and raises Initialize. The
  // window is then shown without a modal loop so that tests drive it.
  void Start() {
    wizard->koCommand1().SetCommand(command);
    wizard->Window()->show();
  }

  QDialog& Window() const { return *wizard->Window(); }

  template <class T = QWidget>
  T* Find(const char* name) const {
    return Window().findChild<T*>(QString::fromLatin1(name));
  }
  void Click(const char* name) const {
    auto* button = Find<QAbstractButton>(name);
    if (!button) throw std::runtime_error(std::string("no button ") + name);
    // Options and check boxes take clicks on their mark and caption only.
    const bool checkable = button->isCheckable();
    QTest::mouseClick(button, Qt::LeftButton, {},
                      checkable ? QPoint(6, button->height() / 2) : QPoint());
  }
  void Next() const { Click("cmdNav_3"); }
  void Back() const { Click("cmdNav_2"); }
  void Finish() const { Click("cmdNav_4"); }
  void Cancel() const { Click("cmdNav_1"); }
  void Type(const char* box, const std::string& text) const {
    Find<QLineEdit>(box)->setText(QString::fromStdString(text));
  }
  std::vector<std::string> Items(const char* list) const {
    std::vector<std::string> items;
    auto* l = Find<QListWidget>(list);
    for (int i = 0; i < l->count(); ++i) items.push_back(l->item(i)->text().toStdString());
    return items;
  }
  // A click (or a double click) on the entry `text` of a list box.
  void ClickItem(const char* list, const std::string& text, bool twice = false) const {
    auto* l = Find<QListWidget>(list);
    QList<QListWidgetItem*> found = l->findItems(QString::fromStdString(text), Qt::MatchExactly);
    if (found.isEmpty()) throw std::runtime_error("no entry " + text + " in " + list);
    const QPoint at = l->visualItemRect(found.front()).center();
    // A double click starts as a click, as a person's does.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, at);
  }
  // The selected entry of a list box, or "" when none is.
  std::string Selected(const char* list) const {
    QList<QListWidgetItem*> selected = Find<QListWidget>(list)->selectedItems();
    return selected.isEmpty() ? "" : selected.front()->text().toStdString();
  }
  bool Enabled(const char* control) const { return Find(control)->isEnabled(); }

  // From step 0 to the top-level step with `path` as the existing file.
  void ToTopLevel(const std::string& path) {
    Next();
    Click("optInputFile");
    Type("txtInputFile", path);
    Next();
  }

  std::shared_ptr<host::EmbeddedHost> host;
  std::shared_ptr<host::EmbeddedDocument> document;
  std::shared_ptr<host::EmbeddedBasicCommand> command;
  RecordingMessageService messages;
  std::vector<std::pair<std::string, std::string>> dialogs;  // title, filter
  std::optional<std::string> fileAnswer;
  std::optional<std::string> spreadsheetProgram = std::string("Gnumeric");
  ProgramLaunch launchAnswer{true, "Text Editor", ""};
  std::vector<ProgramCall> programCalls;
  std::string templateFile;
  std::unique_ptr<wizard::frmWizard> wizard;
};

// Texts of the message boxes shown, in order.
inline std::vector<std::string> Texts(const RecordingMessageService& messages) {
  std::vector<std::string> texts;
  for (const Message& m : messages.shown) texts.push_back(m.text);
  return texts;
}

}  // namespace tavlen::test
