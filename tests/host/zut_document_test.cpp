// Documents saved as .zut files and opened again: everything comes back,
// without the symbol files; files that are damaged, too large or newer are
// refused with a message that names them.
#include "host/zut_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>

#include "host/symbol_fixtures.h"
#include "host/zut_format.h"
#include "support/describe_document.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"
#include "xlsx_builder.h"

namespace tavlen::host {
namespace {

// A box whose second member is a group holding a text and a connect point.
std::string GroupedSymbol() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\">\n"
         "<rect x=\"-20\" y=\"-20\" width=\"40\" height=\"20\" fill=\"#ffeedd\"/>\n"
         "<g><text x=\"0\" y=\"-15\" font-size=\"2.5\">Team</text>" +
         test::Mark(0, -20) + "</g>\n<text x=\"0\" y=\"-7\">Name</text>\n" + test::Mark(0, 0) +
         "</svg>\n";
}

class ZutDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("Box.sym", test::BoxSymbol(test::Mark(0, 0)));
    folder.Write("Grouped.sym", GroupedSymbol());
    document = host->NewDocument();
    auto first = document->AddSheet("First");
    auto a = first->Place(4, "Grouped.sym", 0.1, 0.15);
    auto b = first->Place(4, "Box.sym", -0.05, 0.0125);
    first->Place(4, "Grouped.sym", 0.3, 1.0 / 3);
    // Texts as edited: line breaks, tabs, XML's own characters, non-ASCII,
    // spaces at both ends; and one inside the group.
    a->DrawingObjects()[2]->SetText(" Ann <Example> & \"Co\"\r\n\tChief's Ünïcødé 経理 ");
    a->DrawingObjects()[1]->DrawingObjects()[0]->SetText("Board\rroom");
    b->DrawingObjects()[1]->SetText("");
    auto joined = first->AddConnector();
    joined->SetSetting1(0.1);
    joined->SetSetting2(1e-9);
    joined->AttachEnd(0, a->DrawingObjects()[1]->DrawingObjects()[1], 1, a);
    joined->AttachEnd(1, b->DrawingObjects()[2], 1, b);
    first->AddConnector()->AttachEnd(0, nullptr, 0, b);  // one end only, no connect point
    auto second = document->AddSheet("Second <two>");
    second->Setup()->SetSizeCode(kSizeCustom);
    second->Setup()->SetWidth(0.5);
    second->Setup()->SetHeight(0.1);
    second->Setup()->SetFlag(7);
    second->SetSheetFlag(false);
    auto third = document->AddSheet("Third");
    third->Setup()->SetWidth(0.42);  // kept for the custom size, not in use
    second->Activate();
  }

  // Opens `path` on a host that has no symbol files at all.
  ZutOpening OpenElsewhere(const std::string& path) { return OpenZutDocument(*bare, path); }

  test::TempFolder folder, empty;
  std::shared_ptr<EmbeddedHost> host = EmbeddedHost::Create(folder.Path());
  std::shared_ptr<EmbeddedHost> bare = EmbeddedHost::Create(empty.Path());
  std::shared_ptr<EmbeddedDocument> document;
};

TEST_F(ZutDocument, OpensAsSavedWithoutTheSymbolFilesAndSavesToTheSameBytes) {
  const std::string path = folder.Path("chart.zut"), again = folder.Path("again.zut");
  ASSERT_TRUE(SaveZutDocument(*document, path)) << SaveZutDocument(*document, path).error;
  std::filesystem::remove(folder.Path("Box.sym"));
  std::filesystem::remove(folder.Path("Grouped.sym"));

  ZutOpening opened = OpenElsewhere(path);
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(bare->Active(), opened.document);
  EXPECT_EQ(Describe(*opened.document), Describe(*document));
  // The opened symbols share one definition per file, as placed ones do.
  const auto& symbols = opened.document->SheetList()[0]->Symbols();
  EXPECT_EQ(symbols[0]->Definition(), symbols[2]->Definition());

  ASSERT_TRUE(SaveZutDocument(*opened.document, again));
  EXPECT_EQ(test::FileBytes(again), test::FileBytes(path));
}

TEST_F(ZutDocument, AnEmptyDocumentComesBackEmpty) {
  auto nothing = host->NewDocument();
  const std::string path = folder.Path("empty.zut");
  ASSERT_TRUE(SaveZutDocument(*nothing, path));
  ZutOpening opened = OpenElsewhere(path);
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_TRUE(opened.document->SheetList().empty());
  EXPECT_EQ(opened.document->Current(), nullptr);
}

TEST_F(ZutDocument, AFailedSaveLeavesThePreviousFileAsItWas) {
  const std::string path = folder.Path("chart.zut");
  ASSERT_TRUE(SaveZutDocument(*document, path));
  const std::string before = test::FileBytes(path);
  // A connector joined to a symbol of another sheet cannot be saved.
  auto other = document->AddSheet("Other");
  other->AddConnector()->AttachEnd(0, nullptr, 0, document->SheetList()[0]->Symbols()[0]);
  ZutSaving saved = SaveZutDocument(*document, path);
  EXPECT_FALSE(saved);
  EXPECT_EQ(saved.error.rfind(path + ": ", 0), 0u) << saved.error;
  EXPECT_EQ(test::FileBytes(path), before);
  // A folder in the file's place is not written over either.
  ZutSaving onFolder = SaveZutDocument(*bare->NewDocument(), folder.Path());
  EXPECT_FALSE(onFolder);
  EXPECT_NE(onFolder.error.find(folder.Path()), std::string::npos) << onFolder.error;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Folder()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Box.sym", "Grouped.sym", "chart.zut"}));
}

// Random damage to a saved document's parts, repacked into a sound zip:
// every file opens or is refused with its name, and none crashes.
TEST_F(ZutDocument, DamagedPartsNeverCrash) {
  const std::string path = folder.Path("chart.zut");
  ASSERT_TRUE(SaveZutDocument(*document, path));
  BoundedZip zip(zut::kBounds);
  ASSERT_TRUE(zip.Open(path));
  std::vector<std::string> names = {zut::kMimeTypePart, zut::kDocumentPart, zut::SymbolPart(1),
                                    zut::SymbolPart(2)};
  tavlen::testing::ZipEntries parts;
  for (const std::string& name : names) {
    std::string content;
    ASSERT_TRUE(zip.Read(name, content)) << name;
    parts.emplace_back(name, content);
  }
  std::mt19937 random(20261222);
  const std::string damaged = folder.Path("damaged.zut");
  int refused = 0;
  for (int round = 0; round < 400; ++round) {
    tavlen::testing::ZipEntries copy = parts;
    // Mostly the document part; now and then a symbol definition.
    std::string& text = copy[round % 8 == 7 ? 2 + round / 8 % 2 : 1].second;
    for (int edit = 0; edit < 1 + round % 3; ++edit) {
      size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:  // a byte becomes another
          text[at] = static_cast<char>(random() % 256);
          break;
        case 1:  // a run goes
          text.erase(at, std::min<size_t>(1 + random() % 40, text.size() - at - 1));
          break;
        default:  // a run comes twice
          text.insert(at, text.substr(at, 1 + random() % 80));
      }
    }
    ASSERT_TRUE(tavlen::testing::WriteZip(damaged, copy));
    ZutOpening opened = OpenZutDocument(*bare, damaged);
    if (!opened) {
      ++refused;
      EXPECT_EQ(opened.error.rfind(damaged + ": ", 0), 0u) << opened.error;
    }
  }
  EXPECT_GT(refused, 100);
}

// Files that are refused: how each is made and what the message says.
struct Hostile {
  const char* name;
  // The file's bytes, or the parts of a zip when `bytes` is empty.
  std::string bytes;
  tavlen::testing::ZipEntries parts;
  const char* says;
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

const std::string kMime = zut::kMimeType;
std::string Root(const std::string& inside, const std::string& version = "1") {
  return "<zut-document format-version=\"" + version + "\" current-sheet=\"0\">" + inside +
         "</zut-document>";
}
std::string OneSheet(const std::string& setup, const std::string& rest = "") {
  return "<sheet name=\"S\" sheet-flag=\"1\"><setup size-code=\"13\" flag=\"0\" " + setup + "/>" +
         rest + "</sheet>";
}
const std::string kSetup = "custom-width=\"0.297\" custom-height=\"0.21\"";
const std::string kDefinition = "<symbol-definitions><definition id=\"1\"/></symbol-definitions>";
const std::string kPlaced =
    "<symbol index=\"1\" definition=\"1\" file=\"Box.sym\" x=\"0.1\" y=\"0.1\"/>";

std::string Nested(int depth) {
  std::string open, close;
  for (int i = 0; i < depth; ++i) open += "<a>", close += "</a>";
  return open + close;
}

std::string Repeated(const std::string& text, size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i) out += text;
  return out;
}

class HostileZut : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileZut, IsRefusedWithItsNameAndTheHostKeepsItsDocument) {
  const Hostile& h = GetParam();
  test::TempFolder folder;
  const std::string path = folder.Path("hostile.zut");
  if (h.bytes.empty())
    ASSERT_TRUE(tavlen::testing::WriteZip(path, h.parts));
  else
    folder.Write("hostile.zut", h.bytes);
  auto host = EmbeddedHost::Create(folder.Path());
  auto kept = host->NewDocument();
  ZutOpening opened = OpenZutDocument(*host, path);
  EXPECT_FALSE(opened);
  EXPECT_EQ(opened.error.rfind(path + ": ", 0), 0u) << opened.error;
  EXPECT_NE(opened.error.find(h.says), std::string::npos) << opened.error;
  EXPECT_EQ(host->Active(), kept);
}

tavlen::testing::ZipEntries ManyParts(size_t count) {
  tavlen::testing::ZipEntries parts = {{"document.xml", Root("")}};
  for (size_t i = 1; i < count; ++i) parts.emplace_back("p" + std::to_string(i), "");
  return parts;
}

// A good file cut short: a saved chart's first half.
std::string Truncated() {
  test::TempFolder folder;
  folder.Write("Box.sym", test::BoxSymbol());
  auto host = EmbeddedHost::Create(folder.Path());
  auto document = host->NewDocument();
  document->AddSheet("S")->Place(4, "Box.sym", 0.1, 0.1);
  SaveZutDocument(*document, folder.Path("good.zut"));
  std::string bytes = test::FileBytes(folder.Path("good.zut"));
  return bytes.substr(0, bytes.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileZut,
    ::testing::Values(
        // Not a zip at all.
        Hostile{"NotAZip", "Name,Reports To\n", {}, "not a .zut document"},
        // A saved file cut in half.
        Hostile{"Truncated", Truncated(), {}, "not a .zut document"},
        // A zip of something else.
        Hostile{"NoDocumentPart",
                "",
                {{"mimetype", kMime}, {"other.xml", "<a/>"}},
                "no part document.xml"},
        // Another program's zip that says what it is.
        Hostile{"OtherMimeType",
                "",
                {{"mimetype", "application/zip"}, {"document.xml", Root("")}},
                "is not application/x-zut"},
        // More parts than the bound, each empty.
        Hostile{"TooManyParts", "", ManyParts(zut::kBounds.entries + 1), "more than 10000 parts"},
        // A part that inflates far beyond the bound.
        Hostile{"ZipBomb",
                "",
                {{"document.xml", std::string(zut::kBounds.partBytes + 1, ' ')}},
                "too large"},
        // Elements nested past the depth bound.
        Hostile{"DeepNesting",
                "",
                {{"document.xml", Root(Nested(zut::kMaxDocumentDepth + 4))}},
                "nests deeper"},
        // More elements than the bound, each tiny.
        Hostile{"TooManyElements",
                "",
                {{"document.xml", Root(Repeated("<a/>", zut::kMaxDocumentElements))}},
                "elements"},
        // A later format version.
        Hostile{"NewerVersion",
                "",
                {{"document.xml", Root("", "2")}},
                "format version 2 by a newer program"},
        // No version at all.
        Hostile{"NoVersion", "", {{"document.xml", "<zut-document/>"}}, "no format version"},
        // Not even XML.
        Hostile{"BrokenXml",
                "",
                {{"document.xml", "<zut-document format-version=\"1\"><sheet"}},
                "document.xml, line 1"},
        // A document type with an entity is never expanded: it is refused.
        Hostile{"EntityDeclared",
                "",
                {{"document.xml", "<!DOCTYPE zut-document [<!ENTITY x \"xx\">]>" + Root("")}},
                "document type"},
        // A symbol that names a definition the file lacks.
        Hostile{"MissingSymbolPart",
                "",
                {{"document.xml", Root(kDefinition + OneSheet(kSetup, kPlaced))}},
                "symbols/1.sym is missing"},
        // A definition that is no symbol.
        Hostile{"DamagedSymbolPart",
                "",
                {{"document.xml", Root(kDefinition + OneSheet(kSetup, kPlaced))},
                 {"symbols/1.sym", "<html/>"}},
                "symbols/1.sym: the root element is not <svg>"},
        // A size that is not a number.
        Hostile{"BadNumber",
                "",
                {{"document.xml", Root(OneSheet("custom-width=\"wide\" custom-height=\"0.2\""))}},
                "line 1: <setup> has a bad custom-width \"wide\""},
        // A size past every sheet.
        Hostile{"HugeSize",
                "",
                {{"document.xml", Root(OneSheet("custom-width=\"1e300\" custom-height=\"0.2\""))}},
                "bad custom-width"},
        // A size code the host does not know.
        Hostile{"UnknownSizeCode",
                "",
                {{"document.xml",
                  Root("<sheet name=\"S\" sheet-flag=\"1\"><setup size-code=\"99\" flag=\"0\" " +
                       kSetup + "/></sheet>")}},
                "size code 99"},
        // Two sheets of one name.
        Hostile{"RepeatedSheetName",
                "",
                {{"document.xml", Root(OneSheet(kSetup) + OneSheet(kSetup))}},
                "exists already"},
        // A connector whose end names a symbol the sheet lacks.
        Hostile{
            "ConnectorToNoSymbol",
            "",
            {{"document.xml",
              Root(kDefinition +
                   OneSheet(kSetup, kPlaced + "<connector setting1=\"0\" setting2=\"0\"><end "
                                              "end=\"0\" symbol=\"2\" mode=\"1\"/></connector>"))},
             {"symbols/1.sym", test::BoxSymbol()}},
            "has a bad symbol \"2\""},
        // A text written into a member that is no text object.
        Hostile{"TextIntoAGraphic",
                "",
                {{"document.xml",
                  Root(kDefinition +
                       OneSheet(kSetup,
                                "<symbol index=\"1\" definition=\"1\" file=\"Box.sym\" x=\"0\" "
                                "y=\"0\"><text member=\"1\" value=\"x\"/></symbol>"))},
                 {"symbols/1.sym", test::BoxSymbol()}},
                "names no text object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ZutOpen, AMissingFileIsNamed) {
  test::TempFolder folder;
  auto host = EmbeddedHost::Create(folder.Path());
  ZutOpening opened = OpenZutDocument(*host, folder.Path("none.zut"));
  EXPECT_FALSE(opened);
  EXPECT_EQ(opened.error, folder.Path("none.zut") + ": cannot be read: No such file or directory");
  EXPECT_EQ(host->Active(), nullptr);
}

}  // namespace
}  // namespace tavlen::host
