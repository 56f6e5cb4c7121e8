// The component library zutTavlen412 as the host meets it: loaded from its
// file through its four entry points, registered in a component registry
// under a temporary XDG folder, started and stopped by the host's loader.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/addin_loader.h"
#include "host/component_library.h"
#include "host/embedded_host.h"
#include "hostif/error_reporter.h"
#include "localization/scoped_env.h"
#include "platform/component_registry.h"
#include "support/file_bytes.h"
#include "support/private_desktop.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

namespace fs = std::filesystem;
using host::ComponentLibrary;
using test::ScopedEnv;
using test::TempFolder;

// Checks the add-in library from the outside, by what it leaves in the component registry, the
// Tools menu and the error reporter. Some tests hold a ComponentLibrary and call it step by step,
// so each result code can be compared; others go through AddInLoader and see just the effects. The
// staging test runs the registration program as a separate process with its own environment. In
// all of them objects must be released before their library can be unloaded. The path is resolved
// during static initialisation, so a missing library file ends the program before any test starts.
const std::string kLibrary = fs::canonical(TAVLEN_ADDIN_LIBRARY).string();
const std::string kRegister = TAVLEN_REGISTER_PROGRAM;
// CreateObject hands back a void pointer that is cast to HostAddIn unchecked, so this id has to
// stay that of the add-in class.
const Guid kClsAddIn = *ParseGuid("{672E74B4-4AFC-4AD1-90EE-D4B3AA2947D4}");

class AddInLibrary : public ::testing::Test {
 protected:
  // Declared first because folder refers into it; members are destroyed in reverse order, so the
  // host goes before the desktop does.
  test::PrivateDesktop desktop;
  TempFolder& folder = desktop.folder;
  std::shared_ptr<host::EmbeddedHost> embedded = host::EmbeddedHost::Create("");
  std::shared_ptr<HostApplication> app = embedded;

  // Gives 0 both for an empty menu and for one that is not found, so a 0 says most where the same
  // test has seen a 1 before it.
  size_t EntriesIn(const std::string& menu) {
    auto found = std::dynamic_pointer_cast<host::EmbeddedMenuItem>(app->Menus()->Find(menu));
    return found ? found->EntryList()->Items().size() : 0;
  }
};

TEST_F(AddInLibrary, DescribesItsClassesInItsTypeLibrary) {
  std::string problem;
  auto library = ComponentLibrary::Open(kLibrary, problem);
  ASSERT_TRUE(library) << problem;
  const TypeLibrary& types = library->Types();
  EXPECT_EQ(types.name, "zutTavlen412");
  EXPECT_EQ(types.majorVersion, 1);
  EXPECT_EQ(types.minorVersion, 0);
  EXPECT_EQ(types.localeId, 1033);
  EXPECT_FALSE(types.description.empty());
  ASSERT_TRUE(types.FindClass("clsAddIn"));
  ASSERT_TRUE(types.FindClass("clsTavlen"));
  EXPECT_EQ(types.FindClass("clsAddIn")->interfaceName, "_clsAddIn");
  EXPECT_EQ(types.FindClass("clsTavlen")->interfaceName, "_clsTavlen");
  EXPECT_TRUE(types.FindClass("clsAddIn")->dual && types.FindClass("clsTavlen")->dual);
}

TEST_F(AddInLibrary, RegistersBothClassesOnceAndUnregistersThem) {
  std::string problem;
  auto library = ComponentLibrary::OpenForRegistration(kLibrary, problem);
  ASSERT_TRUE(library) << problem;
  ASSERT_EQ(library->RegisterServer(), kOk);
  // Comparing the bytes of the whole file is stricter than counting records: a second registration
  // may neither add, reorder nor rewrite anything.
  const std::string once = test::FileBytes(UserComponentRegistry());
  ASSERT_EQ(library->RegisterServer(), kOk);
  EXPECT_EQ(test::FileBytes(UserComponentRegistry()), once);

  RegistryRead read = ReadComponentRegistries();
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].progId, "zutTavlen412.clsAddIn");
  EXPECT_TRUE(read.records[0].addIn);
  EXPECT_EQ(read.records[1].progId, "zutTavlen412.clsTavlen");
  EXPECT_FALSE(read.records[1].addIn);
  // A plain string comparison works because kLibrary is already in canonical form.
  for (const ComponentRecord& r : read.records) EXPECT_EQ(r.library, kLibrary);

  // The second call finds nothing left to remove and must still succeed.
  ASSERT_EQ(library->UnregisterServer(), kOk);
  ASSERT_EQ(library->UnregisterServer(), kOk);
  EXPECT_TRUE(ReadComponentRegistries().records.empty());
}

TEST_F(AddInLibrary, TheRegistrationProgramRecordsTheInstalledPathOfAStagedLibrary) {
  // A staged installation: the library and its type library below DESTDIR.
  const std::string stage = folder.Path("stage");
  fs::create_directories(stage + "/usr/lib/tavlen");
  fs::copy_file(kLibrary, stage + "/usr/lib/tavlen/libzutTavlen412.so");
  fs::copy_file(fs::path(kLibrary).parent_path() / "zutTavlen412.tlb",
                stage + "/usr/lib/tavlen/zutTavlen412.tlb");
  const std::string registry = stage + "/usr/share";
  // XDG_DATA_HOME sends the child's registry into the stage, and DESTDIR is the prefix it must
  // drop from the recorded path: stage + "/usr/lib/tavlen/..." is recorded as
  // "/usr/lib/tavlen/...". Leak detection is off so that a leak report cannot change the exit
  // status checked below.
  const std::vector<std::string> environment = {"XDG_DATA_HOME=" + registry, "DESTDIR=" + stage,
                                                "ASAN_OPTIONS=detect_leaks=0"};
  auto run =
      test::RunProgram({kRegister, stage + "/usr/lib/tavlen/libzutTavlen412.so"}, environment);
  ASSERT_EQ(run.status, 0) << run.err;
  const RegistryRead read = ReadComponentRegistryFile(registry + "/dravont/components.ini");
  ASSERT_EQ(read.records.size(), 2u);
  EXPECT_EQ(read.records[0].library, "/usr/lib/tavlen/libzutTavlen412.so");

  // The argument is the staged path while the record holds the installed one, so removal has to
  // drop the same prefix to find its records.
  run = test::RunProgram({kRegister, "--unregister", stage + "/usr/lib/tavlen/libzutTavlen412.so"},
                         environment);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(ReadComponentRegistryFile(registry + "/dravont/components.ini").records.empty());

  // Without its type library the library refuses to register.
  fs::remove(stage + "/usr/lib/tavlen/zutTavlen412.tlb");
  run = test::RunProgram({kRegister, stage + "/usr/lib/tavlen/libzutTavlen412.so"}, environment);
  // Status 1 is a registration that failed, with the missing file named on the error stream;
  // status 2 is a call without a library argument.
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("zutTavlen412.tlb"), std::string::npos) << run.err;
  EXPECT_EQ(test::RunProgram({kRegister}, environment).status, 2);
}

TEST_F(AddInLibrary, TheAddInObjectThroughTheEntryPoints) {
  std::string problem;
  auto library = ComponentLibrary::Open(kLibrary, problem);
  ASSERT_TRUE(library) << problem;
  EXPECT_EQ(library->CanUnloadNow(), kOk);
  void* made = nullptr;
  ASSERT_EQ(library->CreateObject(kClsAddIn, &made, problem), kOk) << problem;
  // The one Reset below is enough to let the library go, so this reference must be the sole owner
  // of the object.
  auto addIn = ComRef<HostAddIn>::Adopt(static_cast<HostAddIn*>(made));
  EXPECT_EQ(library->CanUnloadNow(), kFalse);
  EXPECT_FALSE(library->Unload());  // its code stays while the object lives

  // Filled with "x" beforehand, so that an empty result proves the calls wrote to the strings; the
  // name appears once InitializeApplication has run.
  std::string name = "x", description = "x";
  addIn->GetName(name);
  addIn->GetDescription(description);
  EXPECT_EQ(name, "");
  EXPECT_EQ(description, "");

  std::shared_ptr<HostContext> context = std::make_shared<host::EmbeddedContext>(app);
  // Stays null throughout: the add-in is installed and started here with no document open.
  std::shared_ptr<HostDocument> doc;
  addIn->InitializeApplication(app);
  addIn->GetName(name);
  EXPECT_EQ(name, "Tavlen Org Chart Wizard");
  addIn->Install(context, doc);
  addIn->UIInitialize(context, doc);
  // Repeated on purpose: a second start must not add a second menu entry.
  addIn->UIInitialize(context, doc);
  EXPECT_EQ(EntriesIn("Tools"), 1u);
  bool shuttingDown = true;
  addIn->UIUnInitialize(context, doc, shuttingDown);
  EXPECT_EQ(EntriesIn("Tools"), 0u);
  addIn->UnInstall(context, doc);
  // Has to come before Unload, since the object's code lives in the library.
  addIn.Reset();
  EXPECT_EQ(library->CanUnloadNow(), kOk);
  EXPECT_TRUE(library->Unload());
}

TEST_F(AddInLibrary, ItsFailuresReachTheHostsErrorReporter) {
  TempFolder noTables;
  ScopedEnv empty{{"TAVLEN_DATA_DIR", noTables.Path().c_str()}};
  // Outlives the loader's block, so the single report expected covers stopping the add-in as well
  // as starting it.
  ScopedErrorCapture errors;
  {
    host::AddInLoader loader(app);
    // Installing still succeeds; the failure shows in the error report and the absent menu entry.
    ASSERT_EQ(loader.InstallLibrary(kLibrary), "");
    // Without its string tables the add-in has no menu name to look for.
    EXPECT_EQ(EntriesIn("Tools"), 0u);
  }
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].procedureSource, "zutTavlen.clsAddIn:Initialize");
  EXPECT_EQ(errors.reports[0].description, "Failed to Load zutTavlen_<>.dll Resource Lib");
}

TEST_F(AddInLibrary, TheHostInstallsStartsAndStopsIt) {
  ScopedErrorCapture errors;
  {
    host::AddInLoader loader(app);
    ASSERT_EQ(loader.InstallLibrary(kLibrary), "");
    // The entry is there without a call to StartInstalled, so installing also starts the add-in.
    EXPECT_EQ(EntriesIn("Tools"), 1u);
    // The result counts the add-ins that are running, not those newly started, hence 1 here too.
    EXPECT_EQ(loader.StartInstalled(), 1);  // already running: nothing new
    EXPECT_EQ(EntriesIn("Tools"), 1u);
    const auto list = loader.AddIns();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].progId, "zutTavlen412.clsAddIn");
    EXPECT_EQ(list[0].name, "Tavlen Org Chart Wizard");
    EXPECT_TRUE(list[0].running);
    EXPECT_EQ(loader.OpenLibraries(), std::vector<std::string>{kLibrary});

    // Stops the add-in but keeps its registration, which the restart below depends on.
    loader.StopAll();
    EXPECT_EQ(EntriesIn("Tools"), 0u);
    EXPECT_TRUE(loader.OpenLibraries().empty());  // DllCanUnloadNow let it go

    // A new session starts it from the registry alone.
    EXPECT_EQ(loader.StartInstalled(), 1);
    EXPECT_EQ(EntriesIn("Tools"), 1u);
    // Called while the add-in runs, so it has to stop it, drop its record and close the library in
    // one go.
    ASSERT_EQ(loader.UninstallLibrary(kLibrary), "");
    EXPECT_EQ(EntriesIn("Tools"), 0u);
    EXPECT_TRUE(loader.AddIns().empty());
    EXPECT_TRUE(loader.OpenLibraries().empty());
  }
  EXPECT_TRUE(errors.reports.empty());
}

}  // namespace
}  // namespace tavlen
