/*
 * Drives the add-in object, made through the class factory, with the calls a host makes:
 * InitializeApplication, Install, UIInitialize, UIUnInitialize and UnInstall. The tests then read
 * the result from the embedded host's menus, the add-in's own answers and the captured error
 * reports. AddInTest gives each test a new host, add-in and English locale, and puts a wrapper
 * before the host so that menu access can be made to fail. The language tests set up their own
 * host under each locale.
 */
#include <gtest/gtest.h>

#include "addin/add_in_fixture.h"
#include "hostif/error_reporter.h"
#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/scoped_env.h"
#include "support/temp_folder.h"

namespace tavlen::addin {
namespace {

using test::EntriesOf;
using test::ScopedEnv;

// The embedded host, with a switch that makes its menu collection fail.
class FailingMenusHost : public HostApplication {
 public:
  // Passes each call on to the inner host, except that Menus() throws while failMenus is set. The
  // add-in and EntriesOf(objApp, ...) both go through this wrapper, so a test that counts entries
  // during a failure has to ask the embedded host.
  explicit FailingMenusHost(std::shared_ptr<HostApplication> inner) : inner_(std::move(inner)) {}
  void SetCancelled(bool c) override { inner_->SetCancelled(c); }
  std::shared_ptr<HostMenuCollection> Menus() override {
    if (failMenus) throw Failure(438, "Object doesn't support this property or method");
    return inner_->Menus();
  }
  std::shared_ptr<HostDocument> ActiveDocument() override { return inner_->ActiveDocument(); }
  std::shared_ptr<HostView> View() override { return inner_->View(); }
  std::shared_ptr<HostGeometryService> GeometryService() override {
    return inner_->GeometryService();
  }
  bool failMenus = false;

 private:
  std::shared_ptr<HostApplication> inner_;
};

// Members are built in the order written: the locale comes first, then the host, its wrapper and a
// context on the wrapper, then the add-in. LC_ALL and LC_MESSAGES outrank LANG by the POSIX rules,
// so they are covered too.
class AddInTest : public ::testing::Test {
 protected:
  ScopedEnv env{{"LANG", "en_US.UTF-8"},
                {"LC_ALL", nullptr},
                {"LC_MESSAGES", nullptr},
                {"TAVLEN_DATA_DIR", nullptr}};
  std::shared_ptr<host::EmbeddedHost> embedded = host::EmbeddedHost::Create("");
  std::shared_ptr<FailingMenusHost> app = std::make_shared<FailingMenusHost>(embedded);
  std::shared_ptr<HostApplication> objApp = app;
  std::shared_ptr<HostContext> context = std::make_shared<host::EmbeddedContext>(app);
  std::shared_ptr<HostDocument> doc;
  ComRef<HostAddIn> addIn = test::MakeObject<HostAddIn>(kClsidClsAddIn, kIidClsAddIn);
  ScopedErrorCapture errors;

  // Starts from "unset" so that an empty answer can be told from a call that wrote nothing.
  std::string Name() {
    std::string value = "unset";
    addIn->GetName(value);
    return value;
  }
  std::string Description() {
    std::string value = "unset";
    addIn->GetDescription(value);
    return value;
  }
  // Starts from true, so a false answer must have come from the add-in.
  bool Installed() {
    bool value = true;
    addIn->GetIsInstalled(value);
    return value;
  }
  // UIInitialize adds the entry only after Install, so this order matters.
  void StartAll() {
    addIn->InitializeApplication(objApp);
    addIn->Install(context, doc);
    addIn->UIInitialize(context, doc);
  }
  // Read on the embedded host itself, which never fails.
  size_t ToolsEntries() { return EntriesOf(embedded, "Tools").size(); }
};

TEST_F(AddInTest, NameAndDescriptionAreEmptyUntilInitializeApplication) {
  // MakeObject only records a failure and can return null, so the test stops here before the first
  // use.
  ASSERT_TRUE(addIn);
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(Description(), "");
  EXPECT_FALSE(Installed());
  addIn->InitializeApplication(objApp);
  EXPECT_EQ(Name(), "Tavlen Org Chart Wizard");
  EXPECT_EQ(Description(), "Draws an organisation chart from a staff list, step by step.");
  std::string renamed = "Renamed";
  addIn->SetName(renamed);
  EXPECT_EQ(Name(), "Renamed");
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(AddInTest, OneEntryInTheToolsMenuAlsoAfterASecondUIInitialize) {
  StartAll();
  EXPECT_TRUE(Installed());
  // The first call has added the entry; this one must not add another.
  addIn->UIInitialize(context, doc);
  const auto entries = EntriesOf(objApp, "Tools");
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->Name(), "Org Chart Wizard...");
  EXPECT_EQ(entries[0]->ProgId(), "zutTavlen412.clsTavlen");
  for (const char* other : {"File", "Edit", "View", "Help"})
    EXPECT_TRUE(EntriesOf(objApp, other).empty());
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(AddInTest, UIInitializeWithoutInstallAddsNothing) {
  addIn->InitializeApplication(objApp);
  addIn->UIInitialize(context, doc);
  EXPECT_EQ(ToolsEntries(), 0u);
  // Nor once the add-in is uninstalled again.
  addIn->Install(context, doc);
  addIn->UnInstall(context, doc);
  addIn->UIInitialize(context, doc);
  EXPECT_EQ(ToolsEntries(), 0u);
}

TEST_F(AddInTest, UnInstallLeavesTheEntryAndOnlyUIUnInitializeTakesItOut) {
  StartAll();
  bool shuttingDown = false;
  addIn->UIUnInitialize(context, doc, shuttingDown);
  EXPECT_EQ(ToolsEntries(), 0u);

  // The same object is started again after its entry was taken out, which has to work as it did
  // the first time.
  StartAll();
  addIn->UnInstall(context, doc);
  EXPECT_FALSE(Installed());
  EXPECT_EQ(ToolsEntries(), 1u);
  // The uninstalled add-in has forgotten the entry; taking the UI down
  // does not reach it.
  addIn->UIUnInitialize(context, doc, shuttingDown);
  EXPECT_EQ(ToolsEntries(), 1u);
  EXPECT_TRUE(errors.reports.empty());
}

TEST_F(AddInTest, UIUnInitializeTakesTheEntryOutOnlyWhileItsMenuIsAmongTheHostsMenus) {
  StartAll();
  // Held here so that the menu outlives its removal and its entries can still be counted.
  auto tools = std::dynamic_pointer_cast<host::EmbeddedMenuItem>(objApp->Menus()->Find("Tools"));
  ASSERT_TRUE(tools);
  auto menus = std::dynamic_pointer_cast<host::EmbeddedMenuCollection>(objApp->Menus());
  menus->Erase(tools.get());  // the host dropped its Tools menu
  bool shuttingDown = true;
  addIn->UIUnInitialize(context, doc, shuttingDown);
  EXPECT_EQ(tools->EntryList()->Items().size(), 1u);  // left where it is
  EXPECT_TRUE(errors.reports.empty());
}

struct Language {
  const char* locale;
  const char* menu;     // text 1029, the host menu's name
  const char* caption;  // text 1023
};

// Not built on AddInTest, whose members would make a host and an add-in under en_US before the
// parameter's locale is set.
class AddInLanguages : public ::testing::TestWithParam<Language> {};

TEST_P(AddInLanguages, TheEntryGoesIntoTheMenuNamedByText1029) {
  ScopedEnv env{{"LANG", GetParam().locale},
                {"LC_ALL", nullptr},
                {"LC_MESSAGES", nullptr},
                {"TAVLEN_DATA_DIR", nullptr}};
  std::shared_ptr<HostApplication> app = host::EmbeddedHost::Create("");
  std::shared_ptr<HostContext> context = std::make_shared<host::EmbeddedContext>(app);
  std::shared_ptr<HostDocument> doc;
  auto addIn = test::MakeObject<HostAddIn>(kClsidClsAddIn, kIidClsAddIn);
  addIn->InitializeApplication(app);
  addIn->Install(context, doc);
  addIn->UIInitialize(context, doc);
  const auto entries = EntriesOf(app, GetParam().menu);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->Name(), GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, AddInLanguages,
    ::testing::Values(Language{"en_GB.UTF-8", "Tools", "Org Chart Wizard..."},
                      Language{"de_DE.UTF-8", "Extras", "Organigramm-Assistent..."},
                      Language{"ja_JP.UTF-8", "ツール", "組織図ウィザード..."}));

TEST_F(AddInTest, AMissingStringTableIsReportedAndLeavesTheTextsEmpty) {
  test::TempFolder empty;
  // The fixture made the add-in before this variable is set; it still takes effect because the
  // tables are looked up when StartAll calls InitializeApplication.
  ScopedEnv noTables{{"TAVLEN_DATA_DIR", empty.Path().c_str()}};
  StartAll();
  EXPECT_EQ(errors.CountFrom("zutTavlen.clsAddIn:Initialize"), 1);
  EXPECT_EQ(errors.reports.at(0).description, "Failed to Load zutTavlen_<>.dll Resource Lib");
  EXPECT_EQ(Name(), "");
  EXPECT_EQ(Description(), "");
  // With no texts there is no menu name to find: nothing is added.
  EXPECT_EQ(ToolsEntries(), 0u);
}

TEST_F(AddInTest, HostFailuresAreReportedUnderTheMemberAndTheHostGoesOn) {
  addIn->InitializeApplication(objApp);
  std::shared_ptr<HostContext> none;
  // A null context is the failing input: Install reports it and leaves the add-in not installed,
  // and the next Install with a real one works.
  addIn->Install(none, doc);
  EXPECT_EQ(errors.CountFrom("zutTavlen.clsAddIn:Install"), 1);
  EXPECT_FALSE(Installed());

  addIn->Install(context, doc);
  app->failMenus = true;
  // The call still answers kOk; the failure shows only in the report, which names CreateMenuEntry
  // and not UIInitialize.
  EXPECT_EQ(addIn->UIInitialize(context, doc), kOk);
  EXPECT_EQ(errors.CountFrom("zutTavlen.clsAddIn:CreateMenuEntry"), 1);
  app->failMenus = false;
  // With the menus back, a repeated call adds the missing entry.
  addIn->UIInitialize(context, doc);
  ASSERT_EQ(ToolsEntries(), 1u);

  // A failure while taking the entry out keeps it known, so a later call
  // still takes it out.
  app->failMenus = true;
  bool shuttingDown = false;
  addIn->UIUnInitialize(context, doc, shuttingDown);
  EXPECT_EQ(errors.CountFrom("zutTavlen.clsAddIn:UIUnInitialize"), 1);
  EXPECT_EQ(ToolsEntries(), 1u);
  app->failMenus = false;
  addIn->UIUnInitialize(context, doc, shuttingDown);
  EXPECT_EQ(ToolsEntries(), 0u);
}

}  // namespace
}  // namespace tavlen::addin
