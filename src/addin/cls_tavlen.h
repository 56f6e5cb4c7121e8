#pragma once
// clsTavlen: the command object a picked menu entry makes. It owns its own
// wizard window, hands the host's basic command to the window's command
// control, and unloads the window when it ends.

#include <memory>

#include "addin/library_object.h"
#include "hostif/addin_protocol.h"

namespace tavlen::wizard {
class frmWizard;
}

namespace tavlen::addin {

// The default interface of clsTavlen (identifier kIidClsTavlen).
class _clsTavlen : public HostCommandObject {
 protected:
  ~_clsTavlen() = default;
};

class clsTavlen final : public LibraryObject<_clsTavlen> {
 public:
  clsTavlen();  // Class_Initialize

  Status QueryInterface(const Guid& iid, void** object) noexcept override;
  Status Command_Initialize(std::shared_ptr<HostBasicCommand>& BasicCmd) noexcept override;

  // The window of this command (null when it could not be made).
  wizard::frmWizard* Wizard() const { return objWizard.get(); }

 private:
  ~clsTavlen() override;  // Class_Terminate

  std::unique_ptr<wizard::frmWizard> objWizard;
};

}  // namespace tavlen::addin
