#pragma once
// Inside frmWizard: the state of one wizard run and its procedures, split
// over one file per step (data_source_step.cpp, column_step.cpp,
// choice_steps.cpp, finish_actions.cpp) and the frame (frm_wizard.cpp).

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "datasource/record_set.h"
#include "drawing/drawing_run.h"
#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "hostif/host_application.h"
#include "hostif/message_log.h"
#include "layout/layout_run.h"
#include "wizard/frm_wizard.h"
#include "wizard/wizard_services.h"
#include "wizard/wizard_window.h"

namespace tavlen::wizard {

// The window's own command control: the host's basic command holds the
// context and hears of the end; the window hears the events.
class WizardCommandControl : public HostCommandControl {
 public:
  explicit WizardCommandControl(frmWizard::State& owner) : owner_(owner) {}
  void SetEvents(HostCommandEvents* events) override { events_ = events; }
  void SetCommand(std::shared_ptr<HostBasicCommand> command) override;
  std::shared_ptr<HostContext> Context() override;
  void SetEnded(bool ended) override;
  void Release();  // lets go of the command and unbinds it

 private:
  frmWizard::State& owner_;
  HostCommandEvents* events_ = nullptr;
  std::shared_ptr<HostBasicCommand> command_;
};

struct frmWizard::State : public HostCommandEvents {
  explicit State(WizardServices s);
  ~State() override;

  WizardServices services;
  std::unique_ptr<WizardWindow> window;  // null while the window is not loaded
  std::shared_ptr<WizardCommandControl> koCommand1;
  bool activating = false;  // inside Activate's modal loop

  // ---- the fields of one run ----
  int16_t iCurrentStep = 0;
  bool bFinishStep = false;
  std::unique_ptr<RecordSet> rsDataSource;
  std::string rsDataSourcePath;  // the path rsDataSource was opened from
  std::shared_ptr<HostApplication> objApp;
  LayoutRun layout;    // iPageCount and the extents
  DrawingRun drawing;  // objSheet, aConnectPoints, objSymbolPlacer, vChartBaseName, ...
  NodeTree tvwHierarchy;
  MessageLog treeLog;
  // The manager list's order: its sort column and direction.
  int managerSortColumn = 0;
  bool managerSortDescending = true;  // the first click sorts ascending
  // The user's own tick of chkCompactTeams; until they click it the box
  // shows the chosen rule's default.
  std::optional<bool> compactTeamsPicked;

  // ---- the frame (frm_wizard.cpp) ----
  void Load();  // creates the window and runs Form_Load
  void Unload();
  void Form_Load();
  bool Form_QueryUnload(int unloadMode);  // true: cancel the close
  void Initialize() override;             // koCommand1_Initialize
  void Activate() override;               // koCommand1_Activate
  void Deactivate() override;             // koCommand1_Deactivate
  void Terminate() override;
  void SetCaptions();
  void SetStep(int16_t& step);
  void SetNavBtns(int16_t& step);
  void cmdNav_Click(int index);
  void EndWizard();
  void ShowPicture(int imgIndex, int picture);
  MessageAnswer Tell(long textId, MessageIcon icon = MessageIcon::Information);
  MessageAnswer Ask(const Message& message);
  void ConnectControls();
  ChartOptions Options() const;

  // ---- step 1 (data_source_step.cpp) ----
  void optNoDataSource_Click();
  void optTextFile_Click();
  void optExcelFile_Click();
  void optInputFile_Click();
  void ResetStepDataSource();
  void cmdBrowse_Click();
  void CheckForExcelEditor();
  bool NextFromDataSource();  // false: stay on step 1
  void GetTopLevelManagers();

  // ---- step 5 (column_step.cpp) ----
  void GetDataSourceColumns();
  void SetDataSourceColumnDefaults();
  void lstDataSourceColumns_Click();
  void lstDataSourceColumns_DblClick();
  void lstDataToDisplay_Click();
  void lstDataToDisplay_DblClick();
  void cmdAdd_Click();
  void cmdRemove_Click();
  void cmdMoveup_Click();
  void cmdMoveDown_Click();
  void Move(int by);
  void cmdUseDefaults_Click();

  // ---- steps 4 and 6 (choice_steps.cpp) ----
  void chkTopLevelManager_Click();
  void lvwTopLevelManagers_ColumnClick(int column);
  void optAutoScale_Click();
  void optNewPageAfterXLevels_Click();
  void optOnlyXLevels_Click();
  void optIgnorePageSize_Click();
  void optPagesOfPaper_Click();
  void chkCompactTeams_Click();
  void SetPaperControls();  // after any page-break option is chosen
  // A data-source choice: `option` becomes the rule and the compact box
  // forgets the user's tick.
  void ResetPageRule(QRadioButton& option);

  // ---- step 8 and the three Finish actions (finish_actions.cpp) ----
  void LoadHierarchy();  // LoadTree or LoadEmptyTree, then the view and the log
  void ShowHierarchy();
  bool FinishTextFile();   // false: stay on step 2
  bool FinishExcelFile();  // false: stay on step 3
  void FinishChart();
};

}  // namespace tavlen::wizard
