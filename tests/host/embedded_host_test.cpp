#include "host/embedded_host.h"

#include <gtest/gtest.h>

#include "host/symbol_fixtures.h"
#include "hostif/trap.h"
#include "support/temp_folder.h"

namespace tavlen::host {
namespace {

class EmbeddedHostTest : public testing::Test {
 protected:
  void SetUp() override {
    folder.Write("Box.sym", test::BoxSymbol(test::Mark(0, -20) + test::Mark(0, 0)));
    document = host->NewDocument();
    sheet = document->AddSheet("One");
  }
  test::TempFolder folder;
  std::shared_ptr<EmbeddedHost> host = EmbeddedHost::Create(folder.Path());
  std::shared_ptr<EmbeddedDocument> document;
  std::shared_ptr<EmbeddedSheet> sheet;
};

TEST_F(EmbeddedHostTest, SymbolsAreIndexedInPlacingOrderAndConnectorsTakeNoIndex) {
  auto objects = sheet->DrawingObjects();
  auto first = objects->PlaceSymbol(4, "Box.sym", 0.1, 0.05);
  ASSERT_TRUE(first) << sheet->LastPlacementError();
  sheet->ObjectsOfKind(kKindConnectors)->AddConnector();
  auto second = objects->PlaceSymbol(4, folder.Path() + "/Box.sym", 0.2, 0.05);
  ASSERT_TRUE(second);
  EXPECT_EQ(first->Index(), 1);
  EXPECT_EQ(second->Index(), 2);
  EXPECT_EQ(objects->Count(), 2);
  EXPECT_EQ(objects->Item(2), second);
  EXPECT_EQ(sheet->ObjectsOfKind(kKindSymbols)->Item(2), second);
  EXPECT_EQ(sheet->ObjectsOfKind(kKindConnectors)->Count(), 1);
  EXPECT_EQ(first->Type(), kTypePlacedSymbol);
  double x0, y0, x1, y1;
  first->Range(x0, y0, x1, y1);
  EXPECT_NEAR(x0, 0.08, 1e-12);
  EXPECT_NEAR(y0, 0.05 - 0.0005, 1e-12);  // the bottom mark reaches below the box
  EXPECT_NEAR(x1, 0.12, 1e-12);
  EXPECT_NEAR(y1, 0.07 + 0.0005, 1e-12);
  auto members = first->DrawingObjects();
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[0]->Type(), kTypeMarkCarrier);
  EXPECT_EQ(members[1]->Type(), kTypeTextObject);
  EXPECT_EQ(members[1]->Text(), "Name\nTitle");
  EXPECT_EQ(members[2]->AttributeSets().at(0)->Name(), "_ConnectPoint");
  // A symbol file is read once however often it is placed.
  EXPECT_EQ(host->Symbols().Reads(), 1);
}

TEST_F(EmbeddedHostTest, NestedGroupsKeepTheirMembersAndEachLabelItsOwn) {
  // Texts before, inside and after two levels of groups, and a mark in a
  // group: every member is found where the file has it, and each label
  // stays its own.
  folder.Write("Nested.sym",
               "<svg><text x=\"0\" y=\"0\">A</text>"
               "<g><rect x=\"0\" y=\"0\" width=\"1\" height=\"1\"/><text x=\"0\" y=\"0\">B</text>"
               "<g><text x=\"0\" y=\"0\">C</text>" +
                   test::Mark(0, 0) +
                   "</g></g>"
                   "<text x=\"0\" y=\"0\">D</text></svg>");
  auto first = sheet->DrawingObjects()->PlaceSymbol(4, "Nested.sym", 0, 0);
  auto second = sheet->DrawingObjects()->PlaceSymbol(4, "Nested.sym", 0.1, 0);
  ASSERT_TRUE(first && second) << sheet->LastPlacementError();
  ASSERT_EQ(first->DrawingObjectCount(), 3u);
  auto outer = first->DrawingObject(1);
  ASSERT_EQ(outer->Type(), kTypeGroup);
  ASSERT_EQ(outer->DrawingObjectCount(), 3u);
  auto inner = outer->DrawingObject(2);
  ASSERT_EQ(inner->Type(), kTypeGroup);
  EXPECT_EQ(inner->DrawingObject(1)->Type(), kTypeMarkCarrier);
  EXPECT_EQ(inner->DrawingObject(1)->Index(), 2);
  EXPECT_EQ(outer->DrawingObjects()[1]->Text(), "B");
  first->DrawingObject(0)->SetText("a");
  outer->DrawingObject(1)->SetText("b");
  inner->DrawingObject(0)->SetText("c");
  first->DrawingObject(2)->SetText("d");
  EXPECT_EQ(first->DrawingObject(0)->Text(), "a");
  EXPECT_EQ(outer->DrawingObject(1)->Text(), "b");
  EXPECT_EQ(inner->DrawingObjects()[0]->Text(), "c");
  EXPECT_EQ(first->DrawingObject(2)->Text(), "d");
  // The other box keeps the file's texts, and a member is the same object
  // however it is reached.
  EXPECT_EQ(second->DrawingObject(1)->DrawingObject(2)->DrawingObject(0)->Text(), "C");
  EXPECT_EQ(second->DrawingObject(2)->Text(), "D");
  EXPECT_EQ(inner->DrawingObject(0), outer->DrawingObjects()[2]->DrawingObject(0));
  EXPECT_THROW(inner->DrawingObject(2), std::out_of_range);
  // A member keeps its symbol alive.
  std::shared_ptr<HostDrawingObject> kept = inner->DrawingObject(0);
  first.reset();
  outer.reset();
  inner.reset();
  sheet.reset();
  document.reset();
  EXPECT_EQ(kept->Text(), "c");
}

// A symbol of one group of `graphics` graphics (not readable from a file,
// which holds far fewer elements).
std::shared_ptr<const SymbolDefinition> OneGroupOf(size_t graphics) {
  auto symbol = std::make_shared<SymbolDefinition>();
  symbol->elements.resize(1);
  symbol->elements[0].kind = ElementKind::Group;
  symbol->elements[0].members.resize(graphics);
  return symbol;
}

TEST(PlacedFile, NumbersAsManyMembersAsAPlaceCanAndRefusesMore) {
  // The group counts among the members: 1 + 32,766 members fill every place.
  auto most = std::make_shared<const PlacedFile>(OneGroupOf(INT16_MAX - 1), "Big.sym");
  auto box = PlacedSymbol::Make(most, QPointF(), 1);
  auto group = box->DrawingObject(0);
  ASSERT_EQ(group->DrawingObjectCount(), size_t{INT16_MAX - 1});
  EXPECT_EQ(group->DrawingObject(INT16_MAX - 2)->Index(), INT16_MAX - 1);
  try {
    PlacedFile tooMany(OneGroupOf(INT16_MAX), "Big.sym");
    ADD_FAILURE() << "a symbol of 32,768 members was taken";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), 6);
    EXPECT_STREQ(f.what(), "Overflow: a symbol of 32768 members");
  }
}

TEST_F(EmbeddedHostTest, FilesThatCannotBeUsedAreNotPlaced) {
  folder.Write("Broken.sym", "<svg><rect/></svg>");
  auto objects = sheet->DrawingObjects();
  EXPECT_FALSE(objects->PlaceSymbol(4, "Missing.sym", 0, 0));
  EXPECT_NE(sheet->LastPlacementError().find(folder.Path() + "/Missing.sym"), std::string::npos);
  EXPECT_FALSE(objects->PlaceSymbol(4, "Broken.sym", 0, 0));
  EXPECT_NE(sheet->LastPlacementError().find("needs width"), std::string::npos);
  EXPECT_FALSE(objects->PlaceSymbol(4, "", 0, 0));
  EXPECT_FALSE(objects->PlaceSymbol(4, folder.Path(), 0, 0));  // a folder
  EXPECT_EQ(objects->Count(), 0);
  EXPECT_THROW(objects->PlaceSymbol(3, "Box.sym", 0, 0), Failure);
  // A file mended on disk is read again.
  folder.Write("Broken.sym", test::BoxSymbol());
  EXPECT_TRUE(objects->PlaceSymbol(4, "Broken.sym", 0, 0));
}

TEST_F(EmbeddedHostTest, SizeCodesGiveA4LandscapeOrTheCustomSize) {
  auto setup = sheet->Setup();
  EXPECT_EQ(setup->SizeCode(), 13);
  setup->SetWidth(0.5);
  setup->SetHeight(0.25);
  EXPECT_DOUBLE_EQ(setup->Width(), 0.297);  // kept for the custom size
  EXPECT_DOUBLE_EQ(setup->Height(), 0.210);
  setup->SetSizeCode(-2);
  EXPECT_DOUBLE_EQ(setup->Width(), 0.5);
  EXPECT_DOUBLE_EQ(setup->Height(), 0.25);
  EXPECT_THROW(setup->SetSizeCode(7), Failure);
  EXPECT_THROW(setup->SetWidth(0), Failure);
}

TEST_F(EmbeddedHostTest, SheetsAreNamedUniquelyAndActivationMakesTheCurrentSheet) {
  EXPECT_EQ(document->CurrentSheet(), nullptr);
  auto sheets = document->Sheets();
  auto two = sheets->Add("Two");
  EXPECT_THROW(sheets->Add("One"), Failure);
  EXPECT_THROW(sheets->Add(""), Failure);
  EXPECT_EQ(sheets->Count(), 2);
  EXPECT_EQ(sheets->Item(2)->Name(), "Two");
  two->Activate();
  EXPECT_EQ(document->CurrentSheet(), two);
  EXPECT_EQ(host->ActiveDocument(), document);
  EXPECT_EQ(host->NewDocument()->Sheets()->Count(), 0);
}

TEST_F(EmbeddedHostTest, ConnectorEndsMeetTheirMarksOrTheFacingEdge) {
  folder.Write("Plain.sym", test::BoxSymbol());
  auto parent = sheet->Place(4, "Box.sym", 0.1, 0.1);
  auto child = sheet->Place(4, "Plain.sym", 0.2, 0.0);
  auto c = sheet->AddConnector();
  c->AttachEnd(0, parent->DrawingObjects()[3], 1, parent);
  EXPECT_FALSE(c->Joined());
  c->AttachEnd(1, nullptr, 1, child);
  EXPECT_TRUE(c->Joined());
  EXPECT_NEAR(c->EndPoint(0).x(), 0.1, 1e-12);  // the bottom mark
  EXPECT_NEAR(c->EndPoint(0).y(), 0.1, 1e-12);
  EXPECT_NEAR(c->EndPoint(1).x(), 0.2, 1e-12);  // no mark: the top edge, facing the parent
  EXPECT_NEAR(c->EndPoint(1).y(), 0.02, 1e-12);
  EXPECT_THROW(c->AttachEnd(2, nullptr, 1, child), Failure);
}

TEST_F(EmbeddedHostTest, SymbolsConnectorsAndTheSetupOutliveTheirSheetAndDocument) {
  // Symbols and connectors of the sheets of one document are made side by
  // side in blocks, and a setup is part of its sheet: a symbol and a
  // connector of an early block, ones of a later block, and the setup stay
  // as they were however many follow, once nothing else holds their sheet,
  // document and host.
  auto parent = sheet->Place(4, "Box.sym", 0.1, 0.1);
  auto child = sheet->Place(4, "Box.sym", 0.2, 0.0);
  auto first = sheet->AddConnector();
  first->AttachEnd(0, parent->DrawingObjects()[3], 1, parent);
  first->AttachEnd(1, child->DrawingObjects()[2], 1, child);
  auto other = document->AddSheet("Two");
  for (int i = 0; i < 700; ++i) other->AddConnector()->SetSetting1(i);
  auto late = other->Connectors().back();
  for (int i = 0; i < 700; ++i) other->Place(4, "Box.sym", 0.001 * i, 0);
  std::shared_ptr<HostDrawingObject> lateLabel;
  for (const auto& m : other->Symbols().back()->DrawingObjects())
    if (m->Type() == kTypeTextObject) lateLabel = m;
  ASSERT_TRUE(lateLabel);
  lateLabel->SetText("late\rbox");
  std::shared_ptr<HostDrawingObject> lateBox = other->Symbols().back();
  auto setup = sheet->Setup();
  setup->SetSizeCode(-2);
  setup->SetWidth(0.5);
  parent.reset();
  child.reset();
  sheet.reset();
  other.reset();
  document.reset();
  host.reset();
  EXPECT_TRUE(first->Joined());
  EXPECT_NEAR(first->EndPoint(0).y(), 0.1, 1e-12);   // the parent's bottom mark
  EXPECT_NEAR(first->EndPoint(1).y(), 0.02, 1e-12);  // the child's top mark
  EXPECT_EQ(late->Setting(1), 699);
  EXPECT_FALSE(late->Joined());
  EXPECT_EQ(lateLabel->Text(), "late\rbox");
  double x0, y0, x1, y1;
  lateBox->Range(x0, y0, x1, y1);
  EXPECT_NEAR((x0 + x1) / 2, 0.699, 1e-12);
  EXPECT_EQ(lateBox->Index(), 700);
  EXPECT_DOUBLE_EQ(setup->Width(), 0.5);
}

TEST_F(EmbeddedHostTest, TheMeasurerGivesTheDistanceToAMark) {
  auto symbol = sheet->Place(4, "Box.sym", 0.1, 0.1);
  auto mark = symbol->DrawingObjects()[3];  // at the bottom middle, radius 0.5 mm
  auto measurer = host->GeometryService()->Measurer();
  double nx, ny;
  measurer->SetReferencePoint(0.1, 0.1);
  EXPECT_DOUBLE_EQ(measurer->MeasureDistance(*mark->GetGeometry(), nx, ny), 0);
  measurer->SetReferencePoint(0.1, 0.05);
  EXPECT_NEAR(measurer->MeasureDistance(*mark->GetGeometry(), nx, ny), 0.0495, 1e-6);
  EXPECT_THROW(symbol->DrawingObjects()[1]->GetGeometry(), Failure);  // a text object
}

TEST(EmbeddedMenus, EntriesAreFoundAddedAndTakenOut) {
  auto host = EmbeddedHost::Create("");
  auto tools = host->Menus()->Find("Tools");
  ASSERT_TRUE(tools);
  EXPECT_EQ(host->Menus()->Find("&Tools"), nullptr);  // the accelerator is the caption's only
  EXPECT_EQ(std::dynamic_pointer_cast<EmbeddedMenuItem>(tools)->Caption(), "&Tools");
  auto entries = tools->Entries();
  auto entry = entries->AddEntry("Org Chart", "zutTavlen412.clsTavlen");
  EXPECT_EQ(entries->Name(), "Tools");
  EXPECT_EQ(entry->Parent(), entries);
  EXPECT_EQ(entries->Find("Org Chart"), entry);
  entry->Remove();
  EXPECT_EQ(entries->Count(), 0);
  EXPECT_THROW(entry->Remove(), Failure);
}

TEST(EmbeddedMenus, AreNamedInTheUsersLanguage) {
  struct Bar {
    const char* language;
    std::vector<std::string> names;
    const char* toolsCaption;
  };
  for (const Bar& bar : {
           Bar{"en", {"File", "Edit", "View", "Tools", "Help"}, "&Tools"},
           Bar{"de", {"Datei", "Bearbeiten", "Ansicht", "Extras", "Hilfe"}, "E&xtras"},
           Bar{"ja", {"ファイル", "編集", "表示", "ツール", "ヘルプ"}, "ツール(&T)"},
           Bar{"xx", {"File", "Edit", "View", "Tools", "Help"}, "&Tools"},  // unknown: English
       }) {
    auto menus = EmbeddedMenuCollection::StandardMenus(bar.language);
    std::vector<std::string> names;
    for (const auto& item : menus->Items()) names.push_back(item->Name());
    EXPECT_EQ(names, bar.names) << bar.language;
    EXPECT_EQ(menus->Items()[3]->Caption(), bar.toolsCaption);
  }
}

}  // namespace
}  // namespace tavlen::host
