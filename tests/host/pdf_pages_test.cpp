/*
 * Checks that a PDF drawn in several parts shows what a single writer draws, both for many sheets
 * split into runs and for one sheet split into layers. The fixture builds seven sheets and their
 * page areas for each test, DrawPdfInParts draws them and qpdf reads the bytes back. DrawingOf and
 * Painting then strip from the content streams what differs from writer to writer. AddOutline
 * changes finished bytes, so it comes after the drawing.
 */
#include "host/pdf_pages.h"

#include <gtest/gtest.h>

#include <map>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <regex>
#include <sstream>

#include "host/gui_application.h"
#include "host/pdf_outline.h"
#include "host/sheet_export.h"
#include "host/sheet_renderer.h"
#include "host/symbol_fixtures.h"
#include "support/temp_folder.h"

namespace tavlen::host {
namespace {

// Sheets of one to three labelled boxes, every third of its own size.
class PdfPages : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(EnsureGuiApplication());
    folder.Write("Box.sym", test::BoxSymbol());
    document = host->NewDocument();
    for (int i = 0; i < 7; ++i) {
      auto sheet = document->AddSheet("Sheet " + std::to_string(i + 1));
      if (i % 3 == 2) {
        // Sheets 3 and 6 (i = 2 and 5) become 0.32 and 0.35 m wide, so a page put in the wrong
        // place shows in its /MediaBox.
        sheet->Setup()->SetSizeCode(-2);
        sheet->Setup()->SetWidth(0.3 + 0.01 * i);
        sheet->Setup()->SetHeight(0.15);
      }
      for (int k = 0; k <= i % 3; ++k)
        sheet->Place(4, "Box.sym", 0.05 + 0.06 * k, 0.1)
            ->DrawingObjects()[1]
            ->SetText("Person " + std::to_string(i) + "." + std::to_string(k) + "\rTitle ÅØ");
    }
    // Taken last, as a page's area depends on the sheet's size and on the boxes placed; entry i
    // belongs to sheet i of SheetList().
    for (const auto& s : document->SheetList()) areas.push_back(PageArea(*s));
  }

  // The PDF drawn in `runs` runs, read back.
  std::unique_ptr<QPDF> Drawn(size_t runs) {
    auto pdf = std::make_unique<QPDF>();
    std::string problem = DrawPdfInParts(document->SheetList(), areas, runs, bytes[runs]);
    // An empty string means success. This is EXPECT, not ASSERT, because a fatal assertion can
    // only stand in a function that returns void.
    EXPECT_EQ(problem, "");
    pdf->setSuppressWarnings(true);
    // The QPDF reads from this buffer without copying it, so the bytes live in the fixture. A map
    // keeps its entries in place, so the result of Drawn(1) stays readable while Drawn(2) adds its
    // own; a second call with the same `runs` would overwrite the bytes of the first.
    pdf->processMemoryFile("drawn.pdf", bytes[runs].data(), bytes[runs].size());
    // qpdf reads objects lazily: asking each one for its type makes it parse them all, so that
    // damage is reported before anyWarnings() is asked. Suppressing warnings only keeps them off
    // the error output.
    for (QPDFObjectHandle& object : pdf->getAllObjects()) object.isNull();
    EXPECT_FALSE(pdf->anyWarnings()) << runs << " runs";
    return pdf;
  }

  // Declared before `host`, whose initializer uses the folder's path; members are initialized in
  // this order.
  test::TempFolder folder;
  std::shared_ptr<EmbeddedHost> host = EmbeddedHost::Create(folder.Path());
  std::shared_ptr<EmbeddedDocument> document;
  std::vector<QRectF> areas;
  std::map<size_t, std::string> bytes;
};

// A page's drawing with its glyph codes left out, as each run numbers the
// glyphs of its font subsets in the order it first meets them, and without
// blocks that only set a state and restore it again: a writer starts a page
// with one where the previous page left its pen or brush.
std::string DrawingOf(QPDFObjectHandle page) {
  std::shared_ptr<Buffer> data = page.getKey("/Contents").getStreamData();
  std::string text(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
  // "<0003001A> Tj" becomes "<> Tj": that text is drawn at this point is still compared, which
  // glyphs it shows is not.
  text = std::regex_replace(text, std::regex("<[0-9a-fA-F]*> Tj"), "<> Tj");
  // Matches a q ... Q block whose lines all end in a colour, graphics state or dash operator, or
  // that has no lines. A block that also moves, clips or paints does not match and stays in the
  // comparison. The newline put back ends the line before the block.
  const std::regex stateOnly("\nq\n(?:[^\n]* (?:cs|CS|scn|SCN|gs|d)\n)*Q\n");
  return std::regex_replace(text, stateOnly, "\n");
}

TEST_F(PdfPages, RunsJoinedDrawTheSamePagesAsOneWriter) {
  std::unique_ptr<QPDF> one = Drawn(1);
  // Seven runs are as many as there are sheets, the finest split into whole pages.
  for (size_t runs : {2, 3, 7}) {
    std::unique_ptr<QPDF> joined = Drawn(runs);
    std::vector<QPDFObjectHandle> expected = one->getAllPages(), pages = joined->getAllPages();
    // Fatal, because the loop indexes both lists by the same i.
    ASSERT_EQ(pages.size(), expected.size()) << runs;
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(pages[i].getKey("/MediaBox").unparse(), expected[i].getKey("/MediaBox").unparse())
          << runs << " runs, page " << i;
      EXPECT_EQ(DrawingOf(pages[i]), DrawingOf(expected[i])) << runs << " runs, page " << i;
      // Every font a page names is there, with its glyphs embedded.
      QPDFObjectHandle fonts = pages[i].getKey("/Resources").getKey("/Font");
      ASSERT_TRUE(fonts.isDictionary());
      for (const std::string& name : fonts.getKeys())
        EXPECT_TRUE(fonts.getKey(name)
                        .getKey("/DescendantFonts")
                        .getArrayItem(0)
                        .getKey("/FontDescriptor")
                        .getKey("/FontFile2")
                        .isStream())
            << runs << " runs, page " << i << " " << name;
    }
    EXPECT_EQ(joined->getTrailer().getKey("/Info").getKey("/Title").getUTF8Value(), "Sheet 1");
  }
}

TEST_F(PdfPages, BookmarksAndLinksLeadToTheirPagesAcrossRuns) {
  PageOutline outline;
  // Titles with a string's own delimiters and letters beyond ASCII.
  const std::vector<std::string> titles = {"Team (0)", "Åsa Ødegård", "Back\\slash )(", "山田 太郎",
                                           "Team 4",   "Zoë",         "Team 6"};
  // The second value is the depth: the first page at 0 and the others at 1 give one top entry with
  // six children.
  for (int i = 0; i < 7; ++i)
    outline.pages.push_back({titles[static_cast<size_t>(i)], i > 0 ? 1 : 0});
  // The first and last numbers of a link are pages counted from 1, while `pages` below counts from
  // 0: the link from 1 to 7 is checked as pages[0] leading to pages[6].
  outline.links = {{1, 0.01, 0.01, 0.05, 0.02, 7}, {7, 0.01, 0.01, 0.05, 0.02, 1}};
  std::string out;
  ASSERT_EQ(DrawPdfInParts(document->SheetList(), areas, 3, out), "");
  ASSERT_EQ(AddOutline(out, outline, areas), "");
  QPDF pdf;
  pdf.processMemoryFile("outlined.pdf", out.data(), out.size());
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  ASSERT_EQ(pages.size(), 7u);
  QPDFOutlineDocumentHelper outlines(pdf);
  std::vector<QPDFOutlineObjectHelper> top = outlines.getTopLevelOutlines();
  ASSERT_EQ(top.size(), 1u);
  std::vector<QPDFOutlineObjectHelper> kids = top[0].getKids();
  ASSERT_EQ(kids.size(), 6u);
  EXPECT_EQ(top[0].getDestPage().getObjGen(), pages[0].getObjGen());
  EXPECT_EQ(top[0].getTitle(), titles[0]);
  for (size_t i = 0; i < kids.size(); ++i) {
    // Comparing object numbers proves that the entry points at the page object itself, which
    // numbers left over from a separate run would not.
    EXPECT_EQ(kids[i].getDestPage().getObjGen(), pages[i + 1].getObjGen()) << i;
    EXPECT_EQ(kids[i].getTitle(), titles[i + 1]);
  }
  EXPECT_EQ(pages[0].getKey("/Annots").getArrayItem(0).getKey("/Dest").getArrayItem(0).getObjGen(),
            pages[6].getObjGen());
  EXPECT_EQ(pages[6].getKey("/Annots").getArrayItem(0).getKey("/Dest").getArrayItem(0).getObjGen(),
            pages[0].getObjGen());
}

// What a stream paints, in order: its path and text operators, the glyph
// codes and font names left out (each writer numbers its own).
std::vector<std::string> Painting(const std::string& stream) {
  // Works line by line. Operators with operands need a blank before them, so "10 20 m" is kept but
  // "1 0 0 1 5 5 cm" is not; those without must fill the line. Transformations, colours and
  // clipping are therefore not compared.
  static const std::regex painting(" (m|l|c|re|Tj)$|^(h|f|f\\*|B|B\\*|S)$");
  std::vector<std::string> operators;
  std::istringstream lines(stream);
  for (std::string line; std::getline(lines, line);)
    if (std::regex_search(line, painting))
      operators.push_back(std::regex_replace(line, std::regex("<[0-9a-fA-F]*> Tj"), "<> Tj"));
  return operators;
}

// The stream's data with its filters undone; the explicit size keeps any zero bytes.
std::string StreamText(QPDFObjectHandle stream) {
  std::shared_ptr<Buffer> data = stream.getStreamData();
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
}

TEST_F(PdfPages, LayersOfOneSheetPaintWhatOneWriterPaintsInItsOrder) {
  auto big = host->NewDocument();
  auto sheet = big->AddSheet("Big");
  std::shared_ptr<PlacedSymbol> before;
  for (int k = 0; k < 12; ++k) {
    auto box = sheet->Place(4, "Box.sym", 0.03 + 0.022 * k, 0.05 + 0.03 * (k % 4));
    box->DrawingObjects()[1]->SetText("Person " + std::to_string(k) + "\rTitle " +
                                      std::to_string(k));
    // Connectors weigh less than boxes when the layers are shared out: the
    // first layer holds all of them and some boxes.
    if (before) {
      // Joins each box to the one before it, so twelve boxes give eleven connectors.
      auto line = sheet->AddConnector();
      line->AttachEnd(0, nullptr, 1, before);
      line->AttachEnd(1, nullptr, 1, box);
    }
    before = box;
  }
  const std::vector<QRectF> area = {PageArea(*sheet)};
  std::string one, layered;
  ASSERT_EQ(DrawPdfInParts(big->SheetList(), area, 1, one), "");
  // With a single sheet there are no pages to share out, so the three parts become layers of one
  // page.
  ASSERT_EQ(DrawPdfInParts(big->SheetList(), area, 3, layered), "");
  QPDF expected, pdf;
  expected.processMemoryFile("one.pdf", one.data(), one.size());
  pdf.setSuppressWarnings(true);
  pdf.processMemoryFile("layered.pdf", layered.data(), layered.size());
  for (QPDFObjectHandle& object : pdf.getAllObjects()) object.isNull();
  EXPECT_FALSE(pdf.anyWarnings());
  ASSERT_EQ(pdf.getAllPages().size(), 1u);
  QPDFObjectHandle page = pdf.getAllPages()[0];
  QPDFObjectHandle expectedPage = expected.getAllPages()[0];
  EXPECT_EQ(page.getKey("/MediaBox").unparse(), expectedPage.getKey("/MediaBox").unparse());
  // The page draws its layers' forms one after another.
  QPDFObjectHandle forms = page.getKey("/Resources").getKey("/XObject");
  // Each form is drawn inside its own q and Q, so the state one layer leaves does not reach the
  // next.
  EXPECT_EQ(StreamText(page.getKey("/Contents")),
            "q /Layer1 Do Q\nq /Layer2 Do Q\nq /Layer3 Do Q\n");
  std::vector<std::string> painted;
  for (const char* name : {"/Layer1", "/Layer2", "/Layer3"}) {
    QPDFObjectHandle form = forms.getKey(name);
    ASSERT_TRUE(form.isStream()) << name;
    EXPECT_EQ(form.getDict().getKey("/Subtype").getName(), "/Form");
    std::vector<std::string> layer = Painting(StreamText(form));
    // An empty layer would go unnoticed in the joined list compared at the end.
    EXPECT_FALSE(layer.empty()) << name;
    painted.insert(painted.end(), layer.begin(), layer.end());
  }
  // The order counts as well as the content: later operators paint over earlier ones, so the
  // layers strung together must give the single writer's sequence.
  EXPECT_EQ(painted, Painting(StreamText(expectedPage.getKey("/Contents"))));
}

}  // namespace
}  // namespace tavlen::host
