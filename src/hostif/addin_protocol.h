#pragma once
// The two protocols a component library serves the host: the add-in
// protocol (the object the host starts with itself and that puts entries
// into the host's menus) and the command protocol (the object a menu entry
// names, made when the entry is picked). A library's own default interfaces
// derive from these; the host finds their identifiers in the library's type
// library and calls them through these shapes. Every argument is passed by
// reference; a member traps its own failures and still returns kOk.

#include <memory>
#include <string>

#include "hostif/component.h"
#include "hostif/host_application.h"

namespace tavlen {

class HostAddIn : public Unknown {
 public:
  // Members in the order of the protocol.
  virtual Status InitializeApplication(std::shared_ptr<HostApplication>& objApp) noexcept = 0;
  virtual Status GetName(std::string& value) noexcept = 0;  // "name"
  virtual Status SetName(std::string& value) noexcept = 0;
  virtual Status GetDescription(std::string& value) noexcept = 0;  // "description"
  virtual Status SetDescription(std::string& value) noexcept = 0;
  virtual Status GetIsInstalled(bool& value) noexcept = 0;  // "IsInstalled"
  virtual Status SetIsInstalled(bool& value) noexcept = 0;
  // `app`: a host object whose VexApplication is the host application;
  // `doc`: the active document, or null.
  virtual Status UnInstall(std::shared_ptr<HostContext>& app,
                           std::shared_ptr<HostDocument>& doc) noexcept = 0;
  virtual Status UIInitialize(std::shared_ptr<HostContext>& app,
                              std::shared_ptr<HostDocument>& doc) noexcept = 0;
  virtual Status UIUnInitialize(std::shared_ptr<HostContext>& app,
                                std::shared_ptr<HostDocument>& doc,
                                bool& bAppShuttingDown) noexcept = 0;
  virtual Status Install(std::shared_ptr<HostContext>& app,
                         std::shared_ptr<HostDocument>& doc) noexcept = 0;

 protected:
  ~HostAddIn() = default;
};

class HostCommandObject : public Unknown {
 public:
  // Called once, right after the object is made: the host's basic command
  // of this run.
  virtual Status Command_Initialize(std::shared_ptr<HostBasicCommand>& BasicCmd) noexcept = 0;

 protected:
  ~HostCommandObject() = default;
};

}  // namespace tavlen
