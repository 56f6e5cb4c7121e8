// The frame of the wizard: loading, the command control's events, the step
// panels, the navigation bar and the end of the command.
#include "wizard/frm_wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"
#include "platform/output_writer.h"
#include "wizard/control_fonts.h"
#include "wizard/control_text.h"
#include "wizard/paper_list.h"
#include "wizard/step_pictures.h"
#include "wizard/wizard_state.h"

namespace tavlen::wizard {

// ---- the command control ----

void WizardCommandControl::SetCommand(std::shared_ptr<HostBasicCommand> command) {
  // The window is loaded first because Initialize, raised at the end, works on its controls.
  owner_.Load();
  // A different command is unbound before it is dropped, since other owners may keep it alive. The
  // same command handed over again stays bound and simply gets a fresh Initialize.
  if (command_ && command_ != command) command_->BindControl(nullptr);
  command_ = std::move(command);
  if (command_) command_->BindControl(events_);
  // Raised for a null command as well: Context() is then null and Initialize leaves objApp null.
  if (events_) events_->Initialize();
}

std::shared_ptr<HostContext> WizardCommandControl::Context() {
  return command_ ? command_->Context() : nullptr;
}

void WizardCommandControl::SetEnded(bool ended) {
  if (command_) command_->SetEnded(ended);
}

// Unbinds without loading the window or raising Initialize, which SetCommand(nullptr) would do.
void WizardCommandControl::Release() {
  if (command_) command_->BindControl(nullptr);
  command_.reset();
}

// ---- the run's state ----

frmWizard::State::State(WizardServices s) : services(std::move(s)) {
  // The state is both the control's owner, whose Load() the control calls, and the receiver of its
  // events.
  koCommand1 = std::make_shared<WizardCommandControl>(*this);
  koCommand1->SetEvents(this);
  drawing.koCommand1 = koCommand1;
}

frmWizard::State::~State() {
  // The command is shared and may outlive this state, so it has to let go of the events pointer
  // before anything is torn down.
  koCommand1->Release();
  Unload();
}

// Does nothing while a window exists, so a second SetCommand reuses it and its connections are
// made only once.
void frmWizard::State::Load() {
  if (window) return;
  window = std::make_unique<WizardWindow>();
  ConnectControls();
  Form_Load();
}

void frmWizard::State::Unload() {
  if (!window) return;
  // Ownership leaves `window` first, so the run already counts as unloaded while the dialog is
  // being taken down.
  WizardWindow* w = window.release();
  // Without this a late close request would reach Form_QueryUnload, which uses `window`, by now
  // null, and reports a cancel to the host.
  w->onCloseRequest = nullptr;
  // Hiding a dialog also ends its exec() loop, which lets a running Activate return.
  w->hide();
  // While its modal loop still runs (an unload from inside Activate) the
  // dialog goes once that loop has returned.
  if (activating)
    w->deleteLater();
  else
    delete w;
}

void frmWizard::State::ConnectControls() {
  WizardWindow& w = *window;
  // The two answers are opposites: Form_QueryUnload returns true to keep the window loaded, while
  // the callback returns true to let it close.
  w.onCloseRequest = [this] { return !Form_QueryUnload(0); };
  // Each handler captures its own copy of i, the button's number in cmdNav_Click: 1 Cancel, 2
  // Back, 3 Next, 4 Finish. The window is the connection's context, so the connections end with
  // it.
  for (int i = 1; i <= 4; ++i)
    QObject::connect(w.cmdNav[i], &QPushButton::clicked, &w, [this, i] { cmdNav_Click(i); });
  // An option's handler runs when it becomes chosen, by a click or by code.
  auto onChosen = [&](QRadioButton* option, void (State::*handler)()) {
    // toggled also fires for the option that loses its mark. Going from optTextFile to
    // optExcelFile emits false for the first and true for the second, and only the second may run
    // its handler.
    QObject::connect(option, &QRadioButton::toggled, &w, [this, handler](bool chosen) {
      if (chosen) (this->*handler)();
    });
  };
  onChosen(w.optNoDataSource, &State::optNoDataSource_Click);
  onChosen(w.optTextFile, &State::optTextFile_Click);
  onChosen(w.optExcelFile, &State::optExcelFile_Click);
  onChosen(w.optInputFile, &State::optInputFile_Click);
  onChosen(w.optAutoScale, &State::optAutoScale_Click);
  onChosen(w.optNewPageAfterXLevels, &State::optNewPageAfterXLevels_Click);
  onChosen(w.optOnlyXLevels, &State::optOnlyXLevels_Click);
  onChosen(w.optIgnorePageSize, &State::optIgnorePageSize_Click);
  onChosen(w.optPagesOfPaper, &State::optPagesOfPaper_Click);
  // After the rule's own handler: the paper list and the compact box follow
  // the rule chosen.
  for (QRadioButton* rule : {w.optAutoScale, w.optNewPageAfterXLevels, w.optOnlyXLevels,
                             w.optIgnorePageSize, w.optPagesOfPaper})
    onChosen(rule, &State::SetPaperControls);
  // Only the user's own clicks count as their pick.
  QObject::connect(w.chkCompactTeams, &QCheckBox::clicked, &w, [this] { chkCompactTeams_Click(); });
  auto onClick = [&](QPushButton* button, void (State::*handler)()) {
    QObject::connect(button, &QPushButton::clicked, &w, [this, handler] { (this->*handler)(); });
  };
  onClick(w.cmdBrowse, &State::cmdBrowse_Click);
  onClick(w.cmdAdd, &State::cmdAdd_Click);
  onClick(w.cmdRemove, &State::cmdRemove_Click);
  onClick(w.cmdMoveup, &State::cmdMoveup_Click);
  onClick(w.cmdMoveDown, &State::cmdMoveDown_Click);
  onClick(w.cmdUseDefaults, &State::cmdUseDefaults_Click);
  // toggled, unlike clicked, also reports changes made by code, so the handler follows the box
  // however it is set.
  QObject::connect(w.chkTopLevelManager, &QCheckBox::toggled, &w,
                   [this] { chkTopLevelManager_Click(); });
  QObject::connect(w.lvwTopLevelManagers->header(), &QHeaderView::sectionClicked, &w,
                   [this](int column) { lvwTopLevelManagers_ColumnClick(column); });
  QObject::connect(w.lstDataSourceColumns, &QListWidget::itemSelectionChanged, &w,
                   [this] { lstDataSourceColumns_Click(); });
  QObject::connect(w.lstDataSourceColumns, &QListWidget::itemDoubleClicked, &w,
                   [this] { lstDataSourceColumns_DblClick(); });
  QObject::connect(w.lstDataToDisplay, &QListWidget::itemSelectionChanged, &w,
                   [this] { lstDataToDisplay_Click(); });
  QObject::connect(w.lstDataToDisplay, &QListWidget::itemDoubleClicked, &w,
                   [this] { lstDataToDisplay_DblClick(); });
  // Set once at load, because SetStep chooses no picture for this image.
  ShowPicture(5, kFinishedPicture);
}

void frmWizard::State::Form_Load() {
  // Every failure here is ignored: the window keeps the fonts it has.
  try {
    ApplyInternationalFonts(*window);
  } catch (...) {
  }
}

// Handles a close from the title bar like the Cancel button: hide, mark the application cancelled,
// then end the command. Other unload modes pass through with false and tell the host nothing.
bool frmWizard::State::Form_QueryUnload(int unloadMode) {
  constexpr int kFromControlMenu = 0;
  return Trap("zutTavlen.frmWizard:Form_QueryUnload", false, [&] {
    if (unloadMode != kFromControlMenu) return false;
    window->hide();
    if (objApp) objApp->SetCancelled(true);
    koCommand1->SetEnded(true);
    return true;  // stays loaded, hidden
  });
}

// Puts the window back to step 0 for each command handed over, including one that meets a window
// already used by an earlier command.
void frmWizard::State::Initialize() {
  Trap("zutTavlen.frmWizard:koCommand1_Initialize", [&] {
    WizardWindow& w = *window;
    // A new run: the files an earlier run read in this process are no
    // longer this run's inputs.
    ForgetInputs();
    bFinishStep = false;
    for (int step = 1; step <= kLastStep; ++step) {
      // Not every number has a frame; SetStep, for one, has no case 7.
      if (!w.fraStep[step]) continue;
      w.fraStep[step]->setEnabled(false);
      w.fraStep[step]->hide();
    }
    w.fraStep[0]->show();
    w.fraStep[0]->setEnabled(true);
    ShowPicture(0, 1);
    // toggled is emitted only on a change, so the handler runs here only if another option, or
    // none, was chosen before.
    w.optNoDataSource->setChecked(true);  // runs optNoDataSource_Click
    ResetStepDataSource();
    w.cmdNav[2]->setEnabled(false);
    w.cmdNav[4]->hide();
    std::shared_ptr<HostContext> context = koCommand1->Context();
    // Null without a command or context, which is why later uses of objApp test it first.
    objApp = context ? context->VexApplication() : nullptr;
    // The drawing state keeps its own reference to the application, so Terminate has to reset
    // both.
    drawing.objApp = objApp;
    // The string tables must be loaded before SetCaptions reads them, and the window is fitted
    // last because its contents depend on the length of the translated texts.
    LoadResourceLibrary(services.translationsFolder, "zutTavlen.frmWizard:Class_Initialize");
    SetCaptions();
    w.FitToContents();
  });
}

void frmWizard::State::SetCaptions() {
  WizardWindow& w = *window;
  w.setWindowTitle(QString::fromStdString(ResourceText(kTextTitle)));
  for (const ControlCaption& caption : kControlCaptions) {
    // A negative index marks a single control, found by its bare name; otherwise the index is
    // appended, so control "cmdNav" with index 3 gives "cmdNav_3".
    const QString name = caption.index < 0
                             ? QString::fromLatin1(caption.control)
                             : QStringLiteral("%1_%2").arg(caption.control).arg(caption.index);
    SetControlText(w, name, ResourceText(caption.id));
  }
  w.lblLoadMessages->setText(QString::fromStdString(ResourceText(kTextLoadMessages)));
  SetPaperListTexts(*w.cboPaper);
}

// Blocks until the dialog is hidden, whether by Cancel, Finish, a close, Deactivate or Unload.
void frmWizard::State::Activate() {
  Trap("zutTavlen.frmWizard:koCommand1_Activate", [&] {
    if (!window) return;
    // Modal, with no owner window: the dialog was made without a parent.
    window->setWindowModality(Qt::ApplicationModal);
    // Tells Unload that the dialog is still on the call stack and must not be deleted at once.
    activating = true;
    // Unload may empty `window` during exec(), so the call goes through a plain pointer taken
    // beforehand.
    QDialog* shown = window.get();
    shown->exec();
    activating = false;
  });
}

void frmWizard::State::Deactivate() {
  Trap("zutTavlen.frmWizard:koCommand1_Deactivate", [&] {
    if (window) window->hide();
  });
}

// Drops the references of the run but not the window, which stays until Unload. The drawing's
// outline is also kept, so Outline() can still be read after the command has terminated.
void frmWizard::State::Terminate() {
  rsDataSource.reset();
  rsDataSourcePath.clear();
  objApp.reset();
  drawing.objApp.reset();
  drawing.aConnectPoints.clear();
  drawing.objSymbolPlacer.reset();
  drawing.objGeometryService.reset();
}

// Draws the picture at the label's present width and records its number as a property, since a
// pixmap does not tell which picture it came from.
void frmWizard::State::ShowPicture(int imgIndex, int picture) {
  window->imgStep[imgIndex]->setPixmap(StepPicture(picture, window->imgStep[imgIndex]->width()));
  window->imgStep[imgIndex]->setProperty("picture", picture);
}

// Moves the wizard to `step`: the step's preparation comes first, then the change of frames, and
// SetNavBtns stores the new number last. Until then iCurrentStep still names the step being left.
// Going from 4 to 5, for example, puts picture 8 in image 2, shows frame 5, hides frame 4 and then
// sets iCurrentStep to 5.
void frmWizard::State::SetStep(int16_t& step) {
  Trap("zutTavlen.frmWizard:SetStep", [&] {
    WizardWindow& w = *window;
    const int16_t old = iCurrentStep;
    switch (step) {
      case 1:
        bFinishStep = false;
        CheckForExcelEditor();
        break;
      case 2:
        ShowPicture(6, 4);
        bFinishStep = true;
        break;
      case 3:
        ShowPicture(7, 5);
        bFinishStep = true;
        break;
      case 4:
        ShowPicture(1, 7);
        bFinishStep = false;
        break;
      case 5:
        ShowPicture(2, 8);
        bFinishStep = false;
        break;
      case 6:
        ShowPicture(8, 9);
        bFinishStep = false;
        break;
      case 8: {
        // With the sample data the tree and its label are hidden, but the hierarchy is loaded in
        // both cases.
        const bool sample = w.optNoDataSource->isChecked();
        w.lblHierarchy->setVisible(!sample);
        w.tvwHierarchy->setVisible(!sample);
        LoadHierarchy();
        bFinishStep = true;
        break;
      }
      case 0:
        bFinishStep = false;
        break;
      default:
        // Thrown before any frame is touched, so an unknown number such as 7 leaves the current
        // step on screen.
        throw Failure(9, "no step " + std::to_string(step));
    }
    // The order also serves a step that is set again: its frame is disabled here and enabled
    // below, and the test before hide() keeps it from vanishing.
    w.fraStep[old]->setEnabled(false);
    w.fraStep[step]->show();
    if (step != old) w.fraStep[old]->hide();
    w.fraStep[step]->setEnabled(true);
    // Only now can the box take the focus, because Qt gives none to a disabled widget.
    if (step == 2) {
      w.txtTextFile->setFocus();
      w.txtTextFile->setCursorPosition(0);
    }
    SetNavBtns(step);
  });
}

// Records the step and fits the buttons to it. It reads bFinishStep, so SetStep must have set that
// flag before the call.
void frmWizard::State::SetNavBtns(int16_t& step) {
  Trap("zutTavlen.frmWizard:SetNavBtns", [&] {
    WizardWindow& w = *window;
    iCurrentStep = step;
    QPushButton* back = w.cmdNav[2];
    QPushButton* next = w.cmdNav[3];
    back->setEnabled(step != 0);
    next->setEnabled(step != kLastStep);
    // Finish and Cancel take turns. On step 2, for instance, Finish is visible, Cancel is hidden
    // and Next is disabled, while Back stays available.
    w.cmdNav[4]->setVisible(bFinishStep);
    w.cmdNav[1]->setVisible(!bFinishStep);
    next->setEnabled(!bFinishStep);
  });
}

// Holds the map of the wizard. From step 1 the sample leads to 8, a text file to 2, an Excel file
// to 3 and an input file through 4, 5 and 6 to 8. Steps 2, 3 and 8 are the ends where Finish acts.
void frmWizard::State::cmdNav_Click(int index) {
  Trap("zutTavlen.frmWizard:cmdNav_Click", [&] {
    WizardWindow& w = *window;
    int16_t target = iCurrentStep;
    switch (index) {
      case 1:  // Cancel
        // The cancel is reported before the end, so the host can already tell the two outcomes
        // apart when the command ends.
        if (objApp) objApp->SetCancelled(true);
        w.hide();
        koCommand1->SetEnded(true);
        return;
      case 2:  // Back
        switch (iCurrentStep) {
          case 1:
            target = 0;
            break;
          case 2:
          case 3:
          case 4:
            target = 1;
            break;
          case 5:
            target = 4;
            break;
          case 6:
            target = 5;
            break;
          case 8:
            // Two paths meet at step 8, so Back looks at the chosen source: the sample came
            // straight from step 1, an input file from step 6.
            target = w.optNoDataSource->isChecked() ? 1 : 6;
            break;
          default:
            return;
        }
        SetStep(target);
        return;
      case 3:  // Next
        switch (iCurrentStep) {
          case 0:
            target = 1;
            break;
          case 1:
            if (w.optNoDataSource->isChecked())
              target = 8;
            else if (w.optTextFile->isChecked())
              target = 2;
            else if (w.optExcelFile->isChecked())
              target = 3;
            else if (w.optInputFile->isChecked()) {
              // A false result keeps the user on step 1.
              if (!NextFromDataSource()) return;
              target = 4;
            } else
              return;
            break;
          case 4:
            // Runs on every Next from step 4, also after a Back, and before step 5 is shown.
            GetDataSourceColumns();
            SetDataSourceColumnDefaults();
            target = 5;
            break;
          case 5:
            // Both level boxes are set to 3 on each Next from step 5, whatever was picked on an
            // earlier pass.
            w.cboNewPageAfterLevels->setCurrentText(QStringLiteral("3"));
            w.cboOnlyLevels->setCurrentText(QStringLiteral("3"));
            target = 6;
            break;
          case 6:
            target = 8;
            break;
          default:
            return;
        }
        SetStep(target);
        return;
      case 4:  // Finish
        switch (iCurrentStep) {
          case 2:
            // If the text file step reports false the wizard stays open on it; the Excel step
            // works the same way.
            if (FinishTextFile()) EndWizard();
            return;
          case 3:
            if (FinishExcelFile()) EndWizard();
            return;
          case 8:
            // FinishChart gives no result to test, so the wizard ends after it in every case in
            // which it returns.
            FinishChart();
            EndWizard();
            return;
          default:
            return;
        }
      default:
        return;
    }
  });
}

// Ends the run without SetCancelled, which is what sets a finish apart from a cancel. Hiding the
// window lets Activate return.
void frmWizard::State::EndWizard() {
  window->hide();
  koCommand1->SetEnded(true);
}

// The window is the box's parent; the pointer is null while no window is loaded.
MessageAnswer frmWizard::State::Ask(const Message& message) {
  return services.showMessage(window.get(), message);
}

MessageAnswer frmWizard::State::Tell(long textId, MessageIcon icon) {
  return Ask({ResourceText(textId), ResourceText(kTextTitle), icon, MessageButtons::Ok});
}

// Reads the controls afresh on every call and changes nothing. Without a window the defaults of
// ChartOptions come back.
ChartOptions frmWizard::State::Options() const {
  ChartOptions options;
  if (!window) return options;
  const WizardWindow& w = *window;
  options.wholeOrganisation = w.chkTopLevelManager->isChecked();
  const QList<QTreeWidgetItem*> picked = w.lvwTopLevelManagers->selectedItems();
  // The name is in the first column; with no row selected topManager keeps its default.
  if (!picked.isEmpty()) options.topManager = picked.front()->text(0).toStdString();
  // The default columns are removed so that the result holds exactly the list's entries in the
  // order shown, or nothing for an empty list.
  options.displayColumns.clear();
  for (int i = 0; i < w.lstDataToDisplay->count(); ++i)
    options.displayColumns.push_back(w.lstDataToDisplay->item(i)->text().toStdString());
  if (w.optAutoScale->isChecked()) {
    options.pageRule = PageRule::AutoScale;
  } else if (w.optNewPageAfterXLevels->isChecked()) {
    options.pageRule = PageRule::NewPageAfterLevels;
    // toInt gives 0 for text that is not a number.
    options.levels = w.cboNewPageAfterLevels->currentText().toInt();
  } else if (w.optOnlyXLevels->isChecked()) {
    options.pageRule = PageRule::OnlyLevels;
    options.levels = w.cboOnlyLevels->currentText().toInt();
  } else if (w.optPagesOfPaper->isChecked()) {
    options.pageRule = PageRule::PaperPages;
    ReadPaperChoice(*w.cboPaper, options);
  } else {
    // Stands for optIgnorePageSize and also for the case that no rule is chosen.
    options.pageRule = PageRule::IgnorePageSize;
  }
  options.compact = w.chkCompactTeams->isChecked();
  return options;
}

// ---- the public face ----

frmWizard::frmWizard(WizardServices services)
    : state_(std::make_unique<State>(CompleteServices(std::move(services)))) {}

// Defined here, where State is a complete type; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
frmWizard::~frmWizard() = default;

// The control is made in State's constructor, so it exists before any window is loaded.
HostCommandControl& frmWizard::koCommand1() { return *state_->koCommand1; }
std::shared_ptr<HostCommandControl> frmWizard::koCommand1Shared() { return state_->koCommand1; }
void frmWizard::Unload() { state_->Unload(); }
bool frmWizard::Loaded() const { return state_->window != nullptr; }
// The state keeps ownership; the pointer is good only until the window is unloaded.
QDialog* frmWizard::Window() const { return state_->window.get(); }
int16_t frmWizard::CurrentStep() const { return state_->iCurrentStep; }
bool frmWizard::FinishStep() const { return state_->bFinishStep; }
bool frmWizard::DataSourceOpen() const { return state_->rsDataSource != nullptr; }
ChartOptions frmWizard::Options() const { return state_->Options(); }
// This and the two accessors below return references into the state, valid as long as the
// frmWizard object lives.
const NodeTree& frmWizard::Hierarchy() const { return state_->tvwHierarchy; }
const MessageLog& frmWizard::LoadLog() const { return state_->treeLog; }
const PageOutline& frmWizard::Outline() const { return state_->drawing.outline; }

}  // namespace tavlen::wizard
