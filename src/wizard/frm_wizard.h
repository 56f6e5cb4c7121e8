#pragma once
// frmWizard: the chart wizard's window and all state of one wizard run.
//
// How a host drives it (one window per command; nothing carries over):
//
//   auto command = std::make_shared<host::EmbeddedBasicCommand>(application);
//   auto wizard = std::make_unique<wizard::frmWizard>();  // created, not loaded
//   wizard->koCommand1().SetCommand(command);  // loads the window (Form_Load),
//                                              // binds the command, raises
//                                              // Initialize: step 0 is set up
//   command->RaiseActivate();    // shows the window modally; returns once it
//                                // is hidden again (Cancel, Finish, title-bar
//                                // close)
//   command->Ended();            // true once the wizard has ended the command
//   application->Cancelled();    // true when the user cancelled
//   command->RaiseTerminate();   // releases the run's objects
//   wizard.reset();              // Class_Terminate: unloads the window without
//                                // telling the host anything
//
// Activate and Deactivate may come any number of times; Deactivate hides the
// window. Finish on the last step draws on the host application's active
// document (HostApplication::ActiveDocument), which the host must have open.
// Everything runs on the thread of the QApplication, which must exist before
// the command is handed over.
//
// The window reaches the host only through hostif: the host application
// comes from the command's host context (control property 1), the end of the
// command goes to HostBasicCommand::SetEnded (control property 3) and a
// cancel to HostApplication::SetCancelled (application property 30).

#include <cstdint>
#include <memory>
#include <string>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "hostif/host_application.h"
#include "hostif/message_log.h"
#include "hostif/page_outline.h"
#include "wizard/wizard_services.h"

class QDialog;

namespace tavlen::wizard {

class WizardWindow;
class WizardCommandControl;

class frmWizard {
 public:
  // `services`: members left empty take DefaultWizardServices()'s.
  explicit frmWizard(WizardServices services = {});
  ~frmWizard();  // unloads the window (Class_Terminate)
  frmWizard(const frmWizard&) = delete;
  frmWizard& operator=(const frmWizard&) = delete;

  // The window's command control. Its SetCommand loads the window on first
  // use, binds the basic command to it and raises Initialize; its Context()
  // and SetEnded() go to that basic command.
  HostCommandControl& koCommand1();
  std::shared_ptr<HostCommandControl> koCommand1Shared();

  // Unloads the window from code: no cancel and no end are told to the host.
  // The next SetCommand loads it afresh.
  void Unload();
  bool Loaded() const;

  // ---- what tests and the screenshot helper read ----
  // The dialog (object name "frmWizard"); null while the window is not
  // loaded. Its controls carry the system's names as object names
  // ("optNoDataSource", "cmdNav_3", "fraStep_8", ...).
  QDialog* Window() const;
  int16_t CurrentStep() const;  // iCurrentStep
  bool FinishStep() const;      // bFinishStep
  bool DataSourceOpen() const;  // rsDataSource is not null
  // The choices as the controls show them: what Finish feeds the engine.
  ChartOptions Options() const;
  // tvwHierarchy's tree and the log of its loading (step 8).
  const NodeTree& Hierarchy() const;
  const MessageLog& LoadLog() const;
  // What Finish learnt of the pages it drew (their titles, nesting and
  // links), for the export's bookmarks; empty for a chart on one page.
  const PageOutline& Outline() const;

  // The run's state and procedures; only the window's own files see inside.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tavlen::wizard
