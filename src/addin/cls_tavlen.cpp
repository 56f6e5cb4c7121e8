#include "addin/cls_tavlen.h"

#include <new>

#include "addin/class_makers.h"
#include "addin/identifiers.h"
#include "hostif/trap.h"
#include "wizard/frm_wizard.h"

namespace tavlen::addin {

namespace {
wizard::frmWizard& WizardOf(const std::unique_ptr<wizard::frmWizard>& objWizard) {
  if (!objWizard) throw Failure(91, "Object variable not set: the command has no window");
  return *objWizard;
}
}  // namespace

clsTavlen::clsTavlen() {
  // Created, not loaded: the first command handed to it loads it.
  Trap("zutTavlen.clsTavlen:Class_Initialize",
       [&] { objWizard = std::make_unique<wizard::frmWizard>(); });
}

clsTavlen::~clsTavlen() {
  // An unload from code: the window tells the host nothing, so a command
  // that has ended is not ended a second time.
  Trap("zutTavlen.clsTavlen:Class_Terminate", [&] {
    WizardOf(objWizard).Unload();
    objWizard.reset();
  });
}

Status clsTavlen::QueryInterface(const Guid& iid, void** object) noexcept {
  return Answer(iid, object, {kIidClsTavlen});
}

Status clsTavlen::Command_Initialize(std::shared_ptr<HostBasicCommand>& BasicCmd) noexcept {
  Trap("zutTavlen.clsTavlen:Command_Initialize",
       [&] { WizardOf(objWizard).koCommand1().SetCommand(BasicCmd); });
  return kOk;
}

Unknown* MakeClsTavlen() noexcept { return new (std::nothrow) clsTavlen(); }

}  // namespace tavlen::addin
