#include "host/pdf_join.h"

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <string>
#include <vector>

namespace tavlen::host {
namespace {

// A small PDF as Qt's writer lays one out: document information, a catalog,
// a flat page tree, resources and, per page, a dictionary and a content stream whose
// length is an object of its own. Page k is `width` + k points wide.
// `objects` are the objects' texts from number 1 on; the cross-reference
// table is worked out from where they fall.
std::string File(const std::vector<std::string>& objects) {
  std::string pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  char entry[32];
  for (size_t offset : offsets) {
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<<\n/Size " + std::to_string(objects.size() + 1) +
         " \n/Info 1 0 R\n/Root 2 0 R\n>>\nstartxref\n" + std::to_string(table) + " \n%%EOF\n";
  return pdf;
}

std::string Pages(const std::string& title, int pages, int width) {
  std::vector<std::string> objects = {"<<\n/Title (" + title + ")\n>>",
                                      "<<\n/Type /Catalog\n/Pages 3 0 R\n>>", "",
                                      "<<\n/ProcSet [/PDF]\n>>"};
  std::string kids;
  for (int k = 0; k < pages; ++k) {
    const int page = static_cast<int>(objects.size()) + 1;
    kids += std::to_string(page) + " 0 R\n";
    // The stream's bytes name an object and hold a string's opening
    // parenthesis: both are data, not to be renumbered or read.
    const std::string data = "% 2 0 R ( <" + std::to_string(k) + ">";
    // A string that reads like a reference stays as it is.
    objects.push_back(
        "<<\n/Type /Page\n/Note (2 0 R \\) (3 0 R)) /Hex <41>\n/Parent 3 0 R\n/Resources 4 0 "
        "R\n/Contents " +
        std::to_string(page + 1) + " 0 R\n/MediaBox [0 0 " + std::to_string(width + k) +
        " 100]\n>>");
    objects.push_back("<<\n/Length " + std::to_string(page + 2) + " 0 R\n>>\nstream\n" + data +
                      "\nendstream");
    objects.push_back(std::to_string(data.size()));
  }
  objects[2] =
      "<<\n/Type /Pages\n/Kids \n[\n" + kids + "]\n/Count " + std::to_string(pages) + "\n>>";
  return File(objects);
}

TEST(PdfJoin, PagesFollowInOrderWithTheirStreamsAndTheFirstFilesInformation) {
  std::string joined;
  ASSERT_EQ(JoinPdfPages({Pages("First", 1, 100), Pages("Second", 2, 200), Pages("Third", 3, 300)},
                         joined),
            "");
  QPDF pdf;
  pdf.setSuppressWarnings(true);
  pdf.processMemoryFile("joined.pdf", joined.data(), joined.size());
  for (QPDFObjectHandle& object : pdf.getAllObjects()) object.isNull();
  EXPECT_FALSE(pdf.anyWarnings());
  EXPECT_EQ(pdf.getTrailer().getKey("/Info").getKey("/Title").getStringValue(), "First");
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  ASSERT_EQ(pages.size(), 6u);
  const int widths[] = {100, 200, 201, 300, 301, 302};
  const char* data[] = {"0", "0", "1", "0", "1", "2"};
  for (size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].getKey("/MediaBox").getArrayItem(2).getIntValue(), widths[i]) << i;
    EXPECT_EQ(pages[i].getKey("/Note").getStringValue(), "2 0 R ) (3 0 R)") << i;
    EXPECT_EQ(pages[i].getKey("/Hex").getStringValue(), "A") << i;
    EXPECT_EQ(pages[i].getKey("/Parent").getObjGen(), pdf.getRoot().getKey("/Pages").getObjGen());
    std::shared_ptr<Buffer> bytes = pages[i].getKey("/Contents").getRawStreamData();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize()),
              std::string("% 2 0 R ( <") + data[i] + ">")
        << i;
  }
  EXPECT_EQ(pdf.getRoot().getKey("/Pages").getKey("/Count").getIntValue(), 6);
}

TEST(PdfJoin, LayersAreOnePageEach) {
  std::string joined;
  EXPECT_NE(JoinPdfLayers({Pages("First", 1, 100), Pages("Second", 2, 100)}, joined)
                .find("a layer has more than one page"),
            std::string::npos);
  EXPECT_EQ(JoinPdfLayers({Pages("First", 1, 100), Pages("Second", 1, 100)}, joined), "");
  QPDF pdf;
  pdf.processMemoryFile("layers.pdf", joined.data(), joined.size());
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  ASSERT_EQ(pages.size(), 1u);
  QPDFObjectHandle forms = pages[0].getKey("/Resources").getKey("/XObject");
  for (const char* name : {"/Layer1", "/Layer2"}) {
    std::shared_ptr<Buffer> bytes = forms.getKey(name).getRawStreamData();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes->getBuffer()), bytes->getSize()),
              "% 2 0 R ( <0>")
        << name;
    EXPECT_EQ(forms.getKey(name).getDict().getKey("/BBox").unparse(), "[ 0 0 100 100 ]");
  }
}

struct BrokenCase {
  const char* name;
  std::string part;
  const char* message;
};

class PdfJoinRefuses : public testing::TestWithParam<BrokenCase> {};

TEST_P(PdfJoinRefuses, APartItCannotRead) {
  std::string joined;
  std::string problem = JoinPdfPages({Pages("First", 1, 100), GetParam().part}, joined);
  EXPECT_NE(problem.find(GetParam().message), std::string::npos) << problem;
}

std::string Cut(std::string pdf, const std::string& from, const std::string& to) {
  pdf.replace(pdf.find(from), from.size(), to);
  return pdf;
}

INSTANTIATE_TEST_SUITE_P(
    Parts, PdfJoinRefuses,
    testing::Values(
        // Not a PDF at all.
        BrokenCase{"Empty", "", "no cross-reference table"},
        // The end points past the file.
        BrokenCase{"TableElsewhere", Cut(Pages("B", 1, 1), "startxref\n", "startxref\n9"),
                   "not where its end says"},
        // The file ends inside its table.
        BrokenCase{"CutTable",
                   Pages("B", 1, 1).substr(0, Pages("B", 1, 1).find("xref\n0 8\n") + 20),
                   "no cross-reference table"},
        // A table entry's offset runs past the table.
        BrokenCase{"EntryPastTable",
                   Cut(Pages("B", 1, 1), "65535 f \n0000000015", "65535 f \n9999999999"),
                   "past its cross-reference table"},
        // A page tree of page trees, which the join does not take apart.
        BrokenCase{"NestedTree", Cut(Pages("B", 2, 1), "/Count 2", "/Count 5"), "not flat"},
        // A trailer without a catalog.
        BrokenCase{"NoCatalog", Cut(Pages("B", 1, 1), "/Root 2 0 R", ""), "no catalog"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen::host
