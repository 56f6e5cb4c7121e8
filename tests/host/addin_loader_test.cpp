/*
 * Checks how an add-in loader copes with add-ins that cannot be started. The parameterised fixture
 * builds a private data folder with one working and one broken add-in, records both in an ini
 * file, and starts them through the loader. The test then compares the captured error reports with
 * the loader's own list and its open libraries, before and after stopping. A separate test uses a
 * folder with no records and calls the loader with names and files it cannot use.
 */
#include "host/addin_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/embedded_host.h"
#include "hostif/error_reporter.h"
#include "localization/scoped_env.h"
#include "support/temp_folder.h"

namespace tavlen::host {
namespace {

namespace fs = std::filesystem;
using test::ScopedEnv;
using test::TempFolder;

const std::string kFake = TAVLEN_FAKE_COMPONENT;
const std::string kNotAComponent = TAVLEN_FAKE_NOT_A_COMPONENT;
constexpr const char* kStart = "dravont.AddInLoader:StartInstalled";

// The mode becomes the last digit of the first group, so mode 2 gives
// {FA4E0002-0000-4000-8000-000000000000}. Modes must stay a single digit to keep that group at
// eight; the text is then 38 characters plus the terminator, which fits the buffer.
std::string FakeClass(int mode) {
  char text[40];
  std::snprintf(text, sizeof text, "{FA4E000%d-0000-4000-8000-000000000000}", mode);
  return text;
}

// The type library of the fake library: classes for modes 0 to 4.
std::string FakeTypeLibrary() {
  std::string text =
      "[library]\nname=fake\nuuid={FA4E2000-0000-4000-8000-000000000000}\nversion=1.0\n"
      "lcid=1033\nhelpstring=fake\n"
      "[interface _fake]\nuuid={FA4E1000-0000-4000-8000-000000000000}\nflags=dual\n";
  // Stops at 4 so that mode 9 has a well-formed class identifier that no coclass section declares.
  for (int mode = 0; mode <= 4; ++mode)
    text +=
        "[coclass fake" + std::to_string(mode) + "]\nuuid=" + FakeClass(mode) + "\ndefault=_fake\n";
  return text;
}

enum class Library { Missing, Garbage, NotAComponent, Fake };
enum class Types { Good, Missing, Damaged };

// One row of the table below. The name becomes the test's suffix, so it must be unique and hold
// only letters, digits or underscores.
struct BrokenAddIn {
  const char* name;
  Library library;
  Types types;
  int mode;          // the fake class whose object is made (9: one not declared)
  const char* said;  // part of the report
};

class AddInLoaderFailures : public ::testing::TestWithParam<BrokenAddIn> {
 protected:
  // Declared before env, whose initialiser asks it for paths; members are initialised in
  // declaration order.
  TempFolder folder;
  // Both variables point into the temporary folder, so add-ins installed on the machine cannot
  // change the counts. Nothing creates "none".
  ScopedEnv env{{"XDG_DATA_HOME", folder.Path("user").c_str()},
                {"XDG_DATA_DIRS", folder.Path("none").c_str()}};

  // Puts a library and, unless told otherwise, its type library into `dir`.
  std::string Place(const std::string& dir, Library library, Types types) {
    // Must come first, since copy_file does not create parent folders. For Library::Missing
    // nothing is put at the returned path.
    fs::create_directories(folder.Path(dir));
    const std::string path = folder.Path(dir + "/libfake.so");
    // The literal is split because E is a hexadecimal digit: written in one piece, the escape
    // would swallow it.
    if (library == Library::Garbage)
      folder.Write(dir + "/libfake.so",
                   "\x7f"
                   "ELF but not really");
    if (library == Library::NotAComponent) fs::copy_file(kNotAComponent, path);
    if (library == Library::Fake) fs::copy_file(kFake, path);
    if (types == Types::Good) folder.Write(dir + "/fake.tlb", FakeTypeLibrary());
    if (types == Types::Damaged) folder.Write(dir + "/fake.tlb", "[library]\nname=fake\n");
    return path;
  }
};

TEST_P(AddInLoaderFailures, AreReportedAndSkippedAndTheOtherAddInStillRuns) {
  const BrokenAddIn& c = GetParam();
  const std::string good = Place("good", Library::Fake, Types::Good);
  const std::string broken = Place("broken", c.library, c.types);
  fs::create_directories(folder.Path("user/dravont"));
  // The broken record stands first, so the good one is started after a failure; the checks below
  // expect the list in this order.
  folder.Write("user/dravont/components.ini",
               "[fake.Broken]\nclass=" + FakeClass(c.mode) + "\nlibrary=" + broken +
                   "\nkind=addin\n[fake.Good]\nclass=" + FakeClass(0) + "\nlibrary=" + good +
                   "\nkind=addin\n");

  // Made before the loader, so reports from its whole life are captured.
  ScopedErrorCapture errors;
  auto application = EmbeddedHost::Create("");
  AddInLoader loader(application);
  EXPECT_EQ(loader.StartInstalled(), 1);
  // An assertion, because reports[0] is read next.
  ASSERT_EQ(errors.CountFrom(kStart), 1);
  EXPECT_NE(errors.reports[0].description.find(c.said), std::string::npos)
      << errors.reports[0].description;

  const std::vector<AddInState> list = loader.AddIns();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0].running);
  EXPECT_EQ(list[0].problem, errors.reports[0].description);
  EXPECT_TRUE(list[1].running);
  // The name differs from the record's key, fake.Good.
  EXPECT_EQ(list[1].name, "Fake 0");
  EXPECT_EQ(loader.OpenLibraries(), std::vector<std::string>{good});  // the broken one is closed

  // Stopping closes the library but keeps the entry in the list, which is why index 1 is still
  // valid below.
  loader.StopAll();
  EXPECT_TRUE(loader.OpenLibraries().empty());
  EXPECT_FALSE(loader.AddIns()[1].running);
  // Counts reports from every source, so stopping must not add one either.
  EXPECT_EQ(errors.reports.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Loader, AddInLoaderFailures,
    ::testing::Values(
        // the record names a library file that is not there
        BrokenAddIn{"PointsNowhere", Library::Missing, Types::Good, 0, "no such library"},
        // the file is no loadable library
        BrokenAddIn{"Damaged", Library::Garbage, Types::Good, 0, "cannot be loaded"},
        // a loadable library without the entry points
        BrokenAddIn{"NotAComponent", Library::NotAComponent, Types::Good, 0,
                    "not a component library"},
        // no type library beside it
        BrokenAddIn{"NoTypeLibrary", Library::Fake, Types::Missing, 0, "no usable type library"},
        // a type library without its identifier and version
        BrokenAddIn{"DamagedTypeLibrary", Library::Fake, Types::Damaged, 0,
                    "no usable type library"},
        // the recorded class is not in the type library
        BrokenAddIn{"UndeclaredClass", Library::Fake, Types::Good, 9, "declares no class"},
        // the library refuses a factory
        BrokenAddIn{"FactoryRefused", Library::Fake, Types::Good, 1, "DllGetClassObject refused"},
        // members of the add-in fail
        BrokenAddIn{"InitializeFails", Library::Fake, Types::Good, 2,
                    "InitializeApplication failed"},
        BrokenAddIn{"InstallFails", Library::Fake, Types::Good, 3, "Install failed"},
        BrokenAddIn{"UIInitializeFails", Library::Fake, Types::Good, 4, "UIInitialize failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddInLoader, AnUnregisteredCommandOrLibraryIsReportedAndTheHostGoesOn) {
  TempFolder folder;
  ScopedEnv env{{"XDG_DATA_HOME", folder.Path("user").c_str()},
                {"XDG_DATA_DIRS", folder.Path("none").c_str()}};
  ScopedErrorCapture errors;
  AddInLoader loader(EmbeddedHost::Create(""));
  // No components.ini was written here, so there is nothing to start.
  EXPECT_EQ(loader.StartInstalled(), 0);
  EXPECT_FALSE(loader.RunCommand("nobody.clsNothing"));
  EXPECT_EQ(errors.CountFrom("dravont.AddInLoader:RunCommand"), 1);
  EXPECT_NE(loader.InstallLibrary(folder.Path("libmissing.so")), "");
  // This file exists, unlike the one above, but is no component library; both calls must return a
  // non-empty text and file a report.
  EXPECT_NE(loader.UninstallLibrary(kNotAComponent), "");
  EXPECT_EQ(errors.CountFrom("dravont.AddInLoader:InstallLibrary"), 1);
  EXPECT_EQ(errors.CountFrom("dravont.AddInLoader:UninstallLibrary"), 1);
  EXPECT_TRUE(loader.AddIns().empty());
  EXPECT_TRUE(loader.OpenLibraries().empty());
}

}  // namespace
}  // namespace tavlen::host
