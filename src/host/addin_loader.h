#pragma once
// The host's side of the add-in protocol. At start it loads every add-in
// the component registry records (InitializeApplication, Install,
// UIInitialize); a picked menu entry makes the command object its
// programmatic identifier names and runs it through the command events; at
// exit it takes the add-ins down again (UIUnInitialize, UnInstall, release)
// and closes each library once its DllCanUnloadNow allows.
//
// A library that is missing, damaged, not a component library or not
// registered, a record that points nowhere, and an add-in whose members fail
// are reported through the error reporter (procedure sources
// "dravont.AddInLoader:<step>") and skipped; the host goes on.
//
// The registries are the user's and those of XDG_DATA_DIRS; a program calls
// UseShippedDesktopData() first so that the registry of its own tree or
// installation (<share>/dravont/components.ini) is among them.
//
// The window drives it so:
//   host::AddInLoader addIns(application);
//   addIns.StartInstalled();            // after the main window is up
//   addIns.RunCommand(entry.ProgId());  // a menu entry with a progId picked
//   addIns.AddIns();                    // the add-ins dialog's list
//   addIns.InstallLibrary(path); addIns.UninstallLibrary(path);
//   addIns.StopAll();                   // at exit (the destructor does too)

#include <memory>
#include <string>
#include <vector>

#include "hostif/addin_protocol.h"
#include "hostif/host_application.h"

namespace tavlen::host {

class ComponentLibrary;

// One add-in as the registry records it and as this session knows it.
struct AddInState {
  std::string progId;       // "zutTavlen412.clsAddIn"
  std::string library;      // the library's path
  std::string name;         // what the add-in's "name" gave; empty until it runs
  std::string description;  // its "description"
  bool running = false;     // started in this session and not stopped
  std::string problem;      // why it did not start, empty when it did
};

class AddInLoader {
 public:
  explicit AddInLoader(std::shared_ptr<HostApplication> application);
  ~AddInLoader();  // StopAll(true)
  AddInLoader(const AddInLoader&) = delete;
  AddInLoader& operator=(const AddInLoader&) = delete;

  // Starts every recorded add-in that is not running yet; returns how many
  // run now.
  int StartInstalled();

  // The recorded add-ins, in the registry's order, with what is known of
  // them in this session.
  std::vector<AddInState> AddIns() const;

  // Registers the library through its VEXRegisterServer, then starts its
  // add-ins. "" on success, else what went wrong (also reported).
  std::string InstallLibrary(const std::string& libraryPath);

  // Stops the add-ins of the library, unregisters it through its
  // VEXUnregisterServer and closes it if it may be closed.
  std::string UninstallLibrary(const std::string& libraryPath);

  // Runs the command of a picked menu entry: makes the object of `progId`
  // through the registry and its library's class factory, hands it a basic
  // command whose host context gives the application, raises Activate
  // (which returns once the command's window is hidden), Deactivate and
  // Terminate, then releases the object. False when the command could not
  // be made (reported).
  bool RunCommand(const std::string& progId);

  // Takes every running add-in down and closes the libraries that may be
  // closed. `appShuttingDown` is handed to UIUnInitialize.
  void StopAll(bool appShuttingDown = true);

  // The libraries open now, by path.
  std::vector<std::string> OpenLibraries() const;

 private:
  struct Running;
  ComponentLibrary* LibraryFor(const std::string& path, std::string& problem);
  bool Start(const std::string& progId, const std::string& classId, const std::string& library,
             std::string& problem);
  void Stop(Running& addIn, bool appShuttingDown);
  void CloseUnused();

  std::shared_ptr<HostApplication> application_;
  std::shared_ptr<HostContext> context_;
  std::vector<std::unique_ptr<ComponentLibrary>> libraries_;
  std::vector<std::unique_ptr<Running>> running_;
  std::vector<AddInState> known_;  // names and problems of this session
};

}  // namespace tavlen::host
