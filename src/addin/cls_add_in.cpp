/*
 * Presents the add-in to its host: texts from the resource library, an installed flag and one menu
 * entry. InitializeApplication has to load the texts and Install has to store the application
 * before UIInitialize can add the entry. UIUnInitialize has to run before UnInstall, which forgets
 * the entry. Members do their work inside Trap and then return kOk, so the status does not tell
 * the host of a trapped failure.
 */
#include "addin/cls_add_in.h"

#include <new>

#include "addin/class_makers.h"
#include "addin/identifiers.h"
#include "addin/library_location.h"
#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"

namespace tavlen::addin {

namespace {

// Throws for a missing host object, so call it only inside a Trap body, as Install and
// UIUnInitialize do.
std::shared_ptr<HostApplication> ApplicationOf(std::shared_ptr<HostContext>& app) {
  if (!app) throw Failure(91, "Object variable not set: no host object");
  return app->VexApplication();
}
}  // namespace

// The procedure source of a member's failure reports.
#define ADD_IN_SOURCE(procedure) "zutTavlen.clsAddIn:" procedure

clsAddIn::clsAddIn() {
  Trap(ADD_IN_SOURCE("Class_Initialize"), [&] { bInstalled = false; });
}

clsAddIn::~clsAddIn() {
  Trap(ADD_IN_SOURCE("Class_Terminate"), [] { FreeResourceLibrary(); });
}

Status clsAddIn::QueryInterface(const Guid& iid, void** object) noexcept {
  return Answer(iid, object, {kIidClsAddIn});
}

Status clsAddIn::InitializeApplication(std::shared_ptr<HostApplication>&) noexcept {
  Trap(ADD_IN_SOURCE("InitializeApplication"), [&] {
    // A failed load is reported under this source and the texts stay empty.
    LoadResourceLibrary(AddInResourceFolder(), ADD_IN_SOURCE("Initialize"));
    sName = ResourceText(kTextTitle);
    sDescription = ResourceText(kTextDescription);
  });
  return kOk;
}

Status clsAddIn::GetName(std::string& value) noexcept {
  Trap(ADD_IN_SOURCE("Get_Name"), [&] { value = sName; });
  return kOk;
}
Status clsAddIn::SetName(std::string& value) noexcept {
  Trap(ADD_IN_SOURCE("Let_Name"), [&] { sName = value; });
  return kOk;
}
Status clsAddIn::GetDescription(std::string& value) noexcept {
  Trap(ADD_IN_SOURCE("Get_description"), [&] { value = sDescription; });
  return kOk;
}
Status clsAddIn::SetDescription(std::string& value) noexcept {
  Trap(ADD_IN_SOURCE("Let_description"), [&] { sDescription = value; });
  return kOk;
}
Status clsAddIn::GetIsInstalled(bool& value) noexcept {
  Trap(ADD_IN_SOURCE("Get_IsInstalled"), [&] { value = bInstalled; });
  return kOk;
}
// Changes the flag alone; the application and the menu entry stay as they are.
Status clsAddIn::SetIsInstalled(bool& value) noexcept {
  Trap(ADD_IN_SOURCE("Let_IsInstalled"), [&] { bInstalled = value; });
  return kOk;
}

Status clsAddIn::Install(std::shared_ptr<HostContext>& app,
                         std::shared_ptr<HostDocument>&) noexcept {
  Trap(ADD_IN_SOURCE("Install"), [&] {
    // Comes before the flag, so that a null host object leaves bInstalled as it was.
    objApplication = ApplicationOf(app);
    bInstalled = true;
  });
  return kOk;
}

Status clsAddIn::UnInstall(std::shared_ptr<HostContext>&, std::shared_ptr<HostDocument>&) noexcept {
  // The entry stays in the host's menu; only UIUnInitialize takes it out.
  Trap(ADD_IN_SOURCE("UnInstall"), [&] {
    objMenuEntry = nullptr;
    objApplication = nullptr;
    bInstalled = false;
  });
  return kOk;
}

Status clsAddIn::UIInitialize(std::shared_ptr<HostContext>&,
                              std::shared_ptr<HostDocument>&) noexcept {
  // The menu name is read before CreateMenuEntry sets its own Trap, so a failure in reading it is
  // reported under UIInitialize.
  Trap(ADD_IN_SOURCE("UIInitialize"), [&] { CreateMenuEntry(ResourceText(kTextHostMenu)); });
  return kOk;
}

void clsAddIn::CreateMenuEntry(std::string sMenuName) {
  Trap(ADD_IN_SOURCE("CreateMenuEntry"), [&] {
    // Without a prior Install, or after UnInstall, there is no application and the call quietly
    // does nothing.
    if (!objApplication) return;
    std::shared_ptr<HostMenuItem> menu = objApplication->Menus()->Find(sMenuName);
    if (!menu) return;
    std::shared_ptr<HostMenuCollection> entries = menu->Entries();
    // The caption is also the key by which an earlier entry is found again, so changed text
    // between two calls would add a second entry.
    const std::string caption = ResourceText(kTextMenuEntry);
    if (std::shared_ptr<HostMenuItem> existing = entries->Find(caption)) {
      objMenuEntry = existing;  // a second UIInitialize keeps the one entry
      return;
    }
    // The pieces join to "zutTavlen412.clsTavlen"; the first must be a std::string, as two
    // literals cannot be added.
    objMenuEntry = entries->AddEntry(caption, std::string("zutTavlen") + "412" + ".clsTavlen");
  });
}

Status clsAddIn::UIUnInitialize(std::shared_ptr<HostContext>& app, std::shared_ptr<HostDocument>&,
                                bool&) noexcept {
  // Whether the host is shutting down makes no difference: the entry goes.
  Trap(ADD_IN_SOURCE("UIUnInitialize"), [&] {
    // With no entry known, the host object is not touched, so even a null one causes no failure.
    if (objMenuEntry) {
      std::shared_ptr<HostMenuCollection> menus = ApplicationOf(app)->Menus();
      const int32_t n = menus->Count();
      // Menu items count from 1, so n itself is included. The entry is removed only if a menu with
      // its parent's name is still there; otherwise it is just forgotten below.
      for (int32_t i = 1; i <= n; ++i) {
        if (menus->Item(i)->Name() == objMenuEntry->Parent()->Name()) {
          objMenuEntry->Remove();
          break;
        }
      }
    }
    // A failure above leaves the entry known, so that a later call can
    // still take it out.
    objMenuEntry = nullptr;
  });
  return kOk;
}

Unknown* MakeClsAddIn() noexcept { return new (std::nothrow) clsAddIn(); }

}  // namespace tavlen::addin
