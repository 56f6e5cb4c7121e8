/*
 * Starts, runs and stops add-ins that live in component libraries, with the component registry
 * telling which class sits in which library. Starting, installing and running a command get their
 * library from LibraryFor, which opens it or hands back the one already open. libraries_ owns the
 * open libraries, running_ holds the started objects, and known_ keeps names and problems for
 * AddIns. An object's code lives in its library, so references must be released before CloseUnused
 * may close that library.
 */
#include "host/addin_loader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "host/component_library.h"
#include "host/embedded_host.h"
#include "hostif/error_reporter.h"
#include "platform/component_registry.h"

namespace tavlen::host {

namespace {

constexpr const char* kStartSource = "dravont.AddInLoader:StartInstalled";
constexpr const char* kRunSource = "dravont.AddInLoader:RunCommand";
constexpr const char* kInstallSource = "dravont.AddInLoader:InstallLibrary";
constexpr const char* kUninstallSource = "dravont.AddInLoader:UninstallLibrary";
constexpr const char* kStopSource = "dravont.AddInLoader:StopAll";

void Report(const char* source, const std::string& problem) {
  ErrorReporter::Instance().Report(source, problem);
}

// The path as the library itself records it (links resolved), so that a
// library named two ways is loaded once.
std::string SamePath(const std::string& path) {
  // With the error_code overload a failed lookup does not throw; the path is then used as given.
  // The file itself need not exist for this to succeed.
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

// For example, progId "a.b" and member "Install" give "a.b: Install failed (...)", with the status
// text in the brackets.
std::string Failed(const std::string& progId, const char* member, Status status) {
  return progId + ": " + member + " failed (" + StatusText(status) + ")";
}

}  // namespace

// A started add-in. `library` must be the exact Path() of its ComponentLibrary, because
// CloseUnused compares the two strings to see whether the library is still serving. A null
// `object` marks an entry that Stop has finished with.
struct AddInLoader::Running {
  std::string progId;
  std::string library;
  ComRef<HostAddIn> object;
};

AddInLoader::AddInLoader(std::shared_ptr<HostApplication> application)
    : application_(application), context_(std::make_shared<EmbeddedContext>(application)) {}

// The body runs before the members are destroyed, so the add-ins are let go while libraries_ still
// holds their code.
AddInLoader::~AddInLoader() { StopAll(true); }

// The pointer returned is owned by libraries_ and is valid only until CloseUnused erases that
// library. Null means that opening failed.
ComponentLibrary* AddInLoader::LibraryFor(const std::string& path, std::string& problem) {
  const std::string same = SamePath(path);
  for (const auto& library : libraries_)
    if (library->Path() == same && library->Loaded()) return library.get();
  std::unique_ptr<ComponentLibrary> opened = ComponentLibrary::Open(same, problem);
  if (!opened) return nullptr;
  libraries_.push_back(std::move(opened));
  return libraries_.back().get();
}

// Takes one add-in through its three start calls and lists it in running_ only when all of them
// succeed. On failure `problem` says why, and a library opened here stays in libraries_ until the
// caller runs CloseUnused.
bool AddInLoader::Start(const std::string& progId, const std::string& classId,
                        const std::string& libraryPath, std::string& problem) {
  const std::optional<Guid> id = ParseGuid(classId);
  if (!id) {
    problem = progId + ": malformed class identifier " + classId;
    return false;
  }
  ComponentLibrary* library = LibraryFor(libraryPath, problem);
  if (!library) return false;
  void* made = nullptr;
  if (!Succeeded(library->CreateObject(*id, &made, problem))) return false;
  // The cast is unchecked: it relies on the recorded class really being a HostAddIn. From here on
  // the ComRef holds the object, so the early returns below need no release of their own.
  auto addIn = ComRef<HostAddIn>::Adopt(static_cast<HostAddIn*>(made));

  std::shared_ptr<HostApplication> app = application_;
  std::shared_ptr<HostDocument> doc = application_->ActiveDocument();
  std::string name, description;
  Status status = addIn->InitializeApplication(app);
  if (!Succeeded(status)) {
    problem = Failed(progId, "InitializeApplication", status);
    return false;
  }
  status = addIn->Install(context_, doc);
  if (!Succeeded(status)) {
    problem = Failed(progId, "Install", status);
    return false;
  }
  // Install has succeeded by now, so a failure here is undone in reverse order, UIUnInitialize and
  // then UnInstall. Their results are ignored, as `problem` already holds the failure that
  // matters.
  status = addIn->UIInitialize(context_, doc);
  if (!Succeeded(status)) {
    problem = Failed(progId, "UIInitialize", status);
    bool shuttingDown = false;
    addIn->UIUnInitialize(context_, doc, shuttingDown);
    addIn->UnInstall(context_, doc);
    return false;
  }
  // Name and description only label the add-in in the list; failing to
  // read them does not stop it.
  addIn->GetName(name);
  addIn->GetDescription(description);

  running_.push_back(std::make_unique<Running>(Running{progId, library->Path(), std::move(addIn)}));
  // Removing the older entry first keeps one entry per progId, so a restart replaces an earlier
  // problem.
  std::erase_if(known_, [&progId](const AddInState& s) { return s.progId == progId; });
  known_.push_back({progId, library->Path(), name, description, true, ""});
  return true;
}

int AddInLoader::StartInstalled() {
  const RegistryRead registry = ReadComponentRegistries();
  for (const std::string& problem : registry.problems) Report(kStartSource, problem);
  int count = 0;
  for (const ComponentRecord& record : registry.records) {
    if (!record.addIn) continue;
    const bool started = std::any_of(running_.begin(), running_.end(), [&record](const auto& r) {
      return r->progId == record.progId;
    });
    std::string problem;
    // An add-in already running counts without being started again, because || skips Start. With
    // three recorded, one running, one starting now and one failing, the result is 2.
    if (started || Start(record.progId, record.classId, record.library, problem)) {
      ++count;
      continue;
    }
    Report(kStartSource, problem);
    std::erase_if(known_, [&record](const AddInState& s) { return s.progId == record.progId; });
    known_.push_back({record.progId, record.library, "", "", false, problem});
  }
  // Closes libraries that were opened only for add-ins that then failed to start.
  CloseUnused();
  return count;
}

// The registry decides what is listed, and known_ only fills in the details. An add-in stopped in
// this session thus keeps its name but shows as not running, and one no longer recorded drops out.
std::vector<AddInState> AddInLoader::AddIns() const {
  std::vector<AddInState> list;
  for (const ComponentRecord& record : ReadComponentRegistries().records) {
    if (!record.addIn) continue;
    AddInState state{record.progId, record.library, "", "", false, ""};
    for (const AddInState& k : known_)
      if (k.progId == record.progId) state = k;
    // The copy from known_ replaced the whole state, so the recorded path is put back and
    // `running` is worked out afresh from running_.
    state.library = record.library;
    state.running = std::any_of(running_.begin(), running_.end(),
                                [&record](const auto& r) { return r->progId == record.progId; });
    list.push_back(std::move(state));
  }
  return list;
}

std::string AddInLoader::InstallLibrary(const std::string& libraryPath) {
  std::string problem;
  ComponentLibrary* library = LibraryFor(libraryPath, problem);
  if (library) {
    const Status status = library->RegisterServer();
    if (!Succeeded(status))
      problem = library->Path() + ": VEXRegisterServer failed (" + StatusText(status) + ")";
  }
  if (!problem.empty()) {
    Report(kInstallSource, problem);
    CloseUnused();
    return problem;
  }
  // This goes through all recorded add-ins, not just those of this library. A failed start is
  // reported there and does not change the empty result returned here.
  StartInstalled();
  return {};
}

std::string AddInLoader::UninstallLibrary(const std::string& libraryPath) {
  const std::string same = SamePath(libraryPath);
  // Stop only empties the entry's object; the entries are erased after the loop, since erasing
  // inside it would invalidate the iteration.
  for (auto& r : running_)
    if (SamePath(r->library) == same) Stop(*r, false);
  std::erase_if(running_, [](const auto& r) { return !r->object; });

  std::string problem;
  ComponentLibrary* library = nullptr;
  // A library that is not open yet is opened just for unregistering and kept out of libraries_, so
  // CloseUnused never sees it.
  std::unique_ptr<ComponentLibrary> forRegistration;
  for (const auto& l : libraries_)
    if (l->Path() == same && l->Loaded()) library = l.get();
  if (!library) {
    forRegistration = ComponentLibrary::OpenForRegistration(same, problem);
    library = forRegistration.get();
  }
  if (library) {
    const Status status = library->UnregisterServer();
    if (!Succeeded(status))
      problem = library->Path() + ": VEXUnregisterServer failed (" + StatusText(status) + ")";
  }
  // `library` may point into this object, so it must not be used after the reset.
  forRegistration.reset();
  CloseUnused();
  if (!problem.empty()) Report(kUninstallSource, problem);
  return problem;
}

bool AddInLoader::RunCommand(const std::string& progId) {
  const RegistryRead registry = ReadComponentRegistries();
  const auto record =
      std::find_if(registry.records.begin(), registry.records.end(),
                   [&progId](const ComponentRecord& r) { return r.progId == progId; });
  std::string problem;
  if (record == registry.records.end()) {
    Report(kRunSource, progId + ": no registered class has this programmatic identifier");
    return false;
  }
  const std::optional<Guid> id = ParseGuid(record->classId);
  ComponentLibrary* library = id ? LibraryFor(record->library, problem) : nullptr;
  if (!id) problem = progId + ": malformed class identifier " + record->classId;
  void* made = nullptr;
  if (library) library->CreateObject(*id, &made, problem);
  // One exit for three failures: a malformed identifier, a library that did not open, and an
  // object that was not made. In each case `made` is still null.
  if (!made) {
    Report(kRunSource, problem);
    CloseUnused();
    return false;
  }
  auto object = ComRef<HostCommandObject>::Adopt(static_cast<HostCommandObject*>(made));

  auto command = std::make_shared<EmbeddedBasicCommand>(application_);
  // `basic` and `command` share one object, so the events raised through `command` come from the
  // very object the add-in was handed.
  std::shared_ptr<HostBasicCommand> basic = command;
  const Status status = object->Command_Initialize(basic);
  if (!Succeeded(status)) {
    Report(kRunSource, Failed(progId, "Command_Initialize", status));
  } else {
    command->RaiseActivate();  // returns once the command's window is hidden
    command->RaiseDeactivate();
    command->RaiseTerminate();
  }
  object.Reset();  // the command object ends and unloads its window
  CloseUnused();
  return Succeeded(status);
}

// A failing member is reported but does not end the teardown, so the object is released
// regardless. An entry already stopped is left alone; removing it from running_ is up to the
// caller.
void AddInLoader::Stop(Running& addIn, bool appShuttingDown) {
  if (!addIn.object) return;
  std::shared_ptr<HostDocument> doc = application_->ActiveDocument();
  bool shuttingDown = appShuttingDown;
  if (const Status s = addIn.object->UIUnInitialize(context_, doc, shuttingDown); !Succeeded(s))
    Report(kStopSource, Failed(addIn.progId, "UIUnInitialize", s));
  if (const Status s = addIn.object->UnInstall(context_, doc); !Succeeded(s))
    Report(kStopSource, Failed(addIn.progId, "UnInstall", s));
  addIn.object.Reset();
  for (AddInState& k : known_)
    if (k.progId == addIn.progId) k.running = false;
}

void AddInLoader::StopAll(bool appShuttingDown) {
  // The last one started goes first.
  for (auto it = running_.rbegin(); it != running_.rend(); ++it) Stop(**it, appShuttingDown);
  running_.clear();
  // With running_ empty no library counts as serving, so Unload alone decides which ones close.
  // Those left over are reported below.
  CloseUnused();
  for (const auto& library : libraries_)
    Report(kStopSource, library->Path() + ": still in use (DllCanUnloadNow), so it stays loaded");
}

void AddInLoader::CloseUnused() {
  std::erase_if(libraries_, [this](const std::unique_ptr<ComponentLibrary>& library) {
    const bool serving = std::any_of(running_.begin(), running_.end(), [&library](const auto& r) {
      return r->library == library->Path();
    });
    // The order matters: Unload is not even tried while a running add-in comes from the library.
    // The library is erased only when Unload returns true; otherwise it stays for a later call to
    // try again.
    return !serving && library->Unload();
  });
}

std::vector<std::string> AddInLoader::OpenLibraries() const {
  std::vector<std::string> paths;
  for (const auto& library : libraries_)
    if (library->Loaded()) paths.push_back(library->Path());
  return paths;
}

}  // namespace tavlen::host
