// The whole add-in path on the embedded host, with no window of the host:
// the library registered in a temporary XDG folder and started from it,
// its menu entry picked, the wizard walked through its buttons to Finish,
// and the chart found on new sheets of the active document.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <filesystem>

#include "host/addin_loader.h"
#include "host/component_library.h"
#include "host/embedded_host.h"
#include "host/sheet_export.h"
#include "host/zut_document.h"
#include "hostif/error_reporter.h"
#include "localization/scoped_env.h"
#include "platform/runtime_paths.h"
#include "support/file_bytes.h"
#include "support/private_desktop.h"
#include "support/temp_folder.h"
#include "support/wizard_walk.h"

namespace tavlen {
namespace {

namespace fs = std::filesystem;
using test::Click;
using test::NextUntilFinish;
using test::ScopedEnv;
using test::TempFolder;
using test::WhenTheWizardShows;
using test::Wizards;

// Drives the wizard by clicking its named controls, then judges the result by the sheets, the open
// wizard windows and the state of the host. One test picks the menu entry through the loader,
// twice on the same document; the other makes two command objects directly from the library and
// keeps both windows open together. Closed windows are deleted through Qt's deferred deletes,
// which the tests flush themselves before they count windows. The program has its own main because
// the windows need a QApplication.
const std::string kLibrary = fs::canonical(TAVLEN_ADDIN_LIBRARY).string();
const std::string kStaff = TAVLEN_TEST_EXAMPLES "/staff.csv";
const Guid kClsTavlen = *ParseGuid("{DDC71151-1714-4E29-83E4-BCF056DE947A}");

class AddInWizard : public ::testing::Test {
 protected:
  test::PrivateDesktop desktop;
  TempFolder& folder = desktop.folder;
  std::shared_ptr<host::EmbeddedHost> host = host::EmbeddedHost::Create(HostSymbolFolder());
  // Both charts of the first test land in this document, which is why their sheets are counted
  // together.
  std::shared_ptr<host::EmbeddedDocument> document = host->NewDocument();

  std::vector<std::shared_ptr<host::EmbeddedMenuItem>> Entries() {
    auto menu = std::dynamic_pointer_cast<host::EmbeddedMenuItem>(host->Menus()->Find(kToolsMenu));
    return menu ? menu->EntryList()->Items()
                : std::vector<std::shared_ptr<host::EmbeddedMenuItem>>{};
  }
  // Counts every symbol on the sheet, so it equals the number of people just as long as the chart
  // draws nothing but boxes as symbols.
  int32_t Boxes(const std::shared_ptr<host::EmbeddedSheet>& sheet) {
    return sheet->ObjectsOfKind(kKindSymbols)->Count();
  }
  static constexpr const char* kToolsMenu = "Tools";  // text 1029 in English
};

TEST_F(AddInWizard, TheMenuEntryRunsTheWizardAndTheChartLandsOnNewSheets) {
  {
    host::AddInLoader loader(host);
    ASSERT_EQ(loader.InstallLibrary(kLibrary), "");
    ASSERT_EQ(Entries().size(), 1u);
    // Read from the entry rather than written out, so that RunCommand starts what the menu really
    // names.
    const std::string progId = Entries()[0]->ProgId();
    EXPECT_EQ(progId, "zutTavlen412.clsTavlen");

    // No data source: the sample.
    bool walked = false;
    // Arranged before RunCommand, which returns after the wizard has been walked to its end;
    // clicks placed after that call would come too late.
    WhenTheWizardShows(
        [](QDialog* wizard) {
          Click(wizard, "cmdNav_3");
          Click(wizard, "optNoDataSource");
          NextUntilFinish(wizard);
        },
        walked);
    ASSERT_TRUE(loader.RunCommand(progId));
    EXPECT_TRUE(walked);
    EXPECT_FALSE(host->Cancelled());

    // The staff list.
    walked = false;
    // The flag was cleared first, or the true left by the first run would hide a wizard that never
    // showed.
    WhenTheWizardShows(
        [](QDialog* wizard) {
          Click(wizard, "cmdNav_3");
          Click(wizard, "optInputFile");
          wizard->findChild<QLineEdit*>("txtInputFile")->setText(QString::fromStdString(kStaff));
          NextUntilFinish(wizard);
        },
        walked);
    ASSERT_TRUE(loader.RunCommand(progId));
    EXPECT_TRUE(walked);

    // No event loop is running here to carry out the deferred deletes, so without this the closed
    // windows would still be listed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Wizards().empty());  // each command object took its window with it

    const auto& sheets = document->SheetList();
    // One sheet for each run and no blank one besides; the chart number goes up from run to run
    // while the page number starts again at 1.
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(sheets[0]->Name(), "Org Chart 1 Page 1");
    EXPECT_EQ(Boxes(sheets[0]), 9);
    EXPECT_EQ(sheets[1]->Name(), "Org Chart 2 Page 1");
    EXPECT_EQ(Boxes(sheets[1]), 25);  // every person of the list

    // Saved, opened again: the same sheets, drawn the same.
    const std::string saved = folder.Path("chart.zut");
    ASSERT_TRUE(host::SaveZutDocument(*document, saved));
    const host::ZutOpening opened = host::OpenZutDocument(*host, saved);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_EQ(opened.document->SheetList().size(), 2u);
    // Both documents are exported and compared byte by byte, so a difference in anything drawn
    // fails the test, not just a lost box.
    const auto before = host::ExportSheets(sheets, folder.Path("before.svg"));
    const auto after = host::ExportSheets(opened.document->SheetList(), folder.Path("after.svg"));
    ASSERT_TRUE(before && after) << before.error << after.error;
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(opened.document->SheetList()[i]->Name(), sheets[i]->Name());
      EXPECT_EQ(test::FileBytes(after.files[i]), test::FileBytes(before.files[i]));
    }

    loader.StopAll();
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(loader.OpenLibraries().empty());  // DllCanUnloadNow let it go
  }
}

TEST_F(AddInWizard, TwoCommandObjectsHaveTwoWindowsWithTheirOwnState) {
  std::string problem;
  auto library = host::ComponentLibrary::Open(kLibrary, problem);
  ASSERT_TRUE(library) << problem;
  auto make = [&] {
    void* made = nullptr;
    // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and this lambda
    // has to return one.
    EXPECT_EQ(library->CreateObject(kClsTavlen, &made, problem), kOk) << problem;
    return ComRef<HostCommandObject>::Adopt(static_cast<HostCommandObject*>(made));
  };
  // A separate command for each object, so that Ended can be checked for each on its own.
  auto firstCommand = std::make_shared<host::EmbeddedBasicCommand>(host);
  auto secondCommand = std::make_shared<host::EmbeddedBasicCommand>(host);

  ComRef<HostCommandObject> first = make();
  std::shared_ptr<HostBasicCommand> basic = firstCommand;
  first->Command_Initialize(basic);
  ASSERT_EQ(Wizards().size(), 1u);
  QDialog* firstWindow = Wizards()[0];
  // No RunCommand is involved here, so the test shows the window itself.
  firstWindow->show();
  Click(firstWindow, "cmdNav_3");
  Click(firstWindow, "optInputFile");
  firstWindow->findChild<QLineEdit*>("txtInputFile")->setText(QString::fromStdString(kStaff));
  Click(firstWindow, "cmdNav_3");  // opens the staff list: the top-level step

  // Made after the first wizard has moved on and taken a file name, so any state the two shared
  // would show up in the second.
  ComRef<HostCommandObject> second = make();
  basic = secondCommand;
  second->Command_Initialize(basic);
  ASSERT_EQ(Wizards().size(), 2u);
  // Takes whichever window is not the first, so the order of the list does not matter.
  QDialog* secondWindow = Wizards()[0] == firstWindow ? Wizards()[1] : Wizards()[0];
  EXPECT_NE(secondWindow, firstWindow);
  secondWindow->show();
  EXPECT_TRUE(secondWindow->findChild<QWidget*>("fraStep_0")->isEnabled());
  EXPECT_TRUE(firstWindow->findChild<QWidget*>("fraStep_4")->isEnabled());
  EXPECT_TRUE(secondWindow->findChild<QLineEdit*>("txtInputFile")->text().isEmpty());

  // Releasing a command object unloads its window and ends nothing more.
  first.Reset();
  second.Reset();
  // Needed before the count below, as the released windows may still be waiting for their
  // deletion.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(Wizards().empty());
  EXPECT_FALSE(firstCommand->Ended());
  EXPECT_FALSE(secondCommand->Ended());
  EXPECT_FALSE(host->Cancelled());
  // With both objects released nothing may hold the library any more.
  EXPECT_EQ(library->CanUnloadNow(), kOk);
}

}  // namespace
}  // namespace tavlen

int main(int argc, char** argv) {
  // Must precede the QApplication, which reads the variable when it is constructed. A platform
  // already set by the caller is kept; an empty value counts as unset.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Lives until the tests have returned, since no widget may exist without it.
  QApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
