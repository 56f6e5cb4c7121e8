#pragma once
// The host application, its view, the host-context object and the command
// control through which a command runs.

#include <memory>

#include "hostif/host_document.h"
#include "hostif/host_geometry.h"
#include "hostif/host_menu.h"

namespace tavlen {

class HostView {
 public:
  virtual ~HostView() = default;
  // "Fit": fits the view to the sheet.
  virtual void Fit() = 0;
};

class HostApplication {
 public:
  virtual ~HostApplication() = default;
  // 30 put: true on cancel.
  virtual void SetCancelled(bool cancelled) = 0;
  // 51 get / "Menus": menu collection.
  virtual std::shared_ptr<HostMenuCollection> Menus() = 0;
  // 38 get: active document (null when none is open).
  virtual std::shared_ptr<HostDocument> ActiveDocument() = 0;
  // 40 get: view.
  virtual std::shared_ptr<HostView> View() = 0;
  // 80 get: geometry service.
  virtual std::shared_ptr<HostGeometryService> GeometryService() = 0;
};

// The host-context object of a command.
class HostContext {
 public:
  virtual ~HostContext() = default;
  // "VexApplication": the host application.
  virtual std::shared_ptr<HostApplication> VexApplication() = 0;
};

// What the command control raises.
class HostCommandEvents {
 public:
  virtual ~HostCommandEvents() = default;
  virtual void Initialize() = 0;  // event 16
  virtual void Activate() = 0;    // event 9
  virtual void Deactivate() = 0;  // event 10
  virtual void Terminate() = 0;   // event 11
};

// The host's basic command object, handed to the command control. The host
// keeps it for the whole command: it raises the command's events through
// it, and learns through it that the command has ended.
class HostBasicCommand {
 public:
  virtual ~HostBasicCommand() = default;
  // The control that now holds the command; the host raises Activate,
  // Deactivate and Terminate there (null: nowhere). Not owned.
  virtual void BindControl(HostCommandEvents* events) = 0;
  // What the holding control's property 1 gives: the host-context object.
  virtual std::shared_ptr<HostContext> Context() = 0;
  // The holding control's property 3 put: true, the command has ended.
  virtual void SetEnded(bool ended) = 0;
};

class HostCommandControl {
 public:
  virtual ~HostCommandControl() = default;
  // Where the events go (null: nowhere). Not owned.
  virtual void SetEvents(HostCommandEvents* events) = 0;
  // "Command" put: the host basic command; then the control raises
  // Initialize.
  virtual void SetCommand(std::shared_ptr<HostBasicCommand> command) = 0;
  // 1 get: host-context object.
  virtual std::shared_ptr<HostContext> Context() = 0;
  // 3 put: true, the command has ended.
  virtual void SetEnded(bool ended) = 0;
};

}  // namespace tavlen
