#pragma once
// The engine's message boxes, shown over the wizard window through the
// window's message service.

#include "hostif/message_service.h"
#include "wizard/wizard_state.h"

namespace tavlen::wizard {

class WindowMessages : public MessageService {
 public:
  explicit WindowMessages(frmWizard::State& state) : state_(state) {}
  MessageAnswer Show(const Message& message) override { return state_.Ask(message); }

 private:
  frmWizard::State& state_;
};

}  // namespace tavlen::wizard
