#pragma once
// What the wizard asks of the desktop, each behind a function that tests
// replace: message boxes, the open-file dialog and starting the desktop's
// programs. DefaultWizardServices() gives the real ones (Qt boxes and
// dialog, GIO's default applications).

#include <functional>
#include <optional>
#include <string>

#include "hostif/message_service.h"
#include "platform/desktop_programs.h"

class QWidget;

namespace tavlen::wizard {

struct WizardServices {
  // Shows a message box over `parent` (the wizard window, or null) and
  // returns the answer.
  std::function<MessageAnswer(QWidget* parent, const Message& message)> showMessage;
  // The open-file dialog: title, filter in Qt's "Text (*.csv);;All (*)"
  // form; the full path of an existing file, or nullopt on cancel.
  std::function<std::optional<std::string>(QWidget* parent, const std::string& title,
                                           const std::string& filter)>
      openFile;
  // The name of the desktop's default program for `mimeType`, or nullopt
  // when there is none.
  std::function<std::optional<std::string>(const std::string& mimeType)> defaultProgram;
  // Starts the desktop's default program for `mimeType` on `path`, detached,
  // with an argument vector (never a shell line).
  std::function<ProgramLaunch(const std::string& mimeType, const std::string& path)> openWith;
  // The folder of the string tables that the window loads at its start.
  std::string translationsFolder;
  // The workbook template that a new Excel data file is made from.
  std::string templateFile;
};

// Qt message boxes and file dialog, GIO's default applications, the
// shipped string tables and template. A member left empty in a caller's
// services is taken from here.
WizardServices DefaultWizardServices();

// `services` with every empty member taken from DefaultWizardServices().
WizardServices CompleteServices(WizardServices services);

}  // namespace tavlen::wizard
