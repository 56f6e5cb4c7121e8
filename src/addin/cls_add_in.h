#pragma once
// clsAddIn: the add-in object the host starts. It takes the host
// application on Install and puts the one menu entry of the add-in, which
// starts "zutTavlen412.clsTavlen", into the host menu named by text 1029.

#include <memory>
#include <string>

#include "addin/library_object.h"
#include "hostif/addin_protocol.h"

namespace tavlen::addin {

// The default interface of clsAddIn (identifier kIidClsAddIn).
class _clsAddIn : public HostAddIn {
 protected:
  ~_clsAddIn() = default;
};

class clsAddIn final : public LibraryObject<_clsAddIn> {
 public:
  clsAddIn();  // Class_Initialize

  Status QueryInterface(const Guid& iid, void** object) noexcept override;

  Status InitializeApplication(std::shared_ptr<HostApplication>& objApp) noexcept override;
  Status GetName(std::string& value) noexcept override;
  Status SetName(std::string& value) noexcept override;
  Status GetDescription(std::string& value) noexcept override;
  Status SetDescription(std::string& value) noexcept override;
  Status GetIsInstalled(bool& value) noexcept override;
  Status SetIsInstalled(bool& value) noexcept override;
  Status UnInstall(std::shared_ptr<HostContext>& app,
                   std::shared_ptr<HostDocument>& doc) noexcept override;
  Status UIInitialize(std::shared_ptr<HostContext>& app,
                      std::shared_ptr<HostDocument>& doc) noexcept override;
  Status UIUnInitialize(std::shared_ptr<HostContext>& app, std::shared_ptr<HostDocument>& doc,
                        bool& bAppShuttingDown) noexcept override;
  Status Install(std::shared_ptr<HostContext>& app,
                 std::shared_ptr<HostDocument>& doc) noexcept override;

 private:
  ~clsAddIn() override;  // Class_Terminate
  void CreateMenuEntry(std::string sMenuName);

  std::shared_ptr<HostApplication> objApplication;
  std::shared_ptr<HostMenuItem> objMenuEntry;
  std::string sName;
  std::string sDescription;
  bool bInstalled = false;
};

}  // namespace tavlen::addin
