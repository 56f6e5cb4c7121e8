// `tavlen chart` with pages of paper, end to end: the pages of the PDF, its
// bookmarks and links, the default for a list too large for one sheet, and
// the flags that choose the paper.
#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

namespace tavlen {
namespace {

const std::string kTavlen = TAVLEN_TEST_PROGRAM;

test::ProgramRun Tavlen(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {kTavlen};
  argv.insert(argv.end(), args.begin(), args.end());
  return test::RunProgram(argv);
}

// A staff list of `people`, grown breadth first: every third person below
// the top manages 2 to 9 people.
std::string StaffList(int people) {
  std::string csv = "Name,Reports To,Department,Symbol\nPerson 0,,Board,Executive.sym\n";
  int next = 1;
  for (int manager = 0; next < people; ++manager) {
    if (manager > 0 && manager % 3 != 0 && manager + 1 < next) continue;
    for (int r = 0; r < 2 + (manager * 7) % 8 && next < people; ++r, ++next)
      csv += "Person " + std::to_string(next) + ",Person " + std::to_string(manager) + ",Team " +
             std::to_string(manager) + ",Position.sym\n";
  }
  return csv;
}

size_t OutlineEntries(const std::vector<QPDFOutlineObjectHelper>& items) {
  size_t n = items.size();
  for (auto item : items) n += OutlineEntries(item.getKids());
  return n;
}

// The pages the outline's entries lead to, pages from 0.
void BookmarkedPages(const std::vector<QPDFOutlineObjectHelper>& items,
                     const std::map<QPDFObjGen, size_t>& pageOf, std::set<size_t>& pages) {
  for (auto item : items) {
    pages.insert(pageOf.at(item.getDestPage().getObjGen()));
    BookmarkedPages(item.getKids(), pageOf, pages);
  }
}

// The number of each page of `pdf` by its object, pages from 0.
std::map<QPDFObjGen, size_t> PageNumbers(QPDF& pdf) {
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  std::map<QPDFObjGen, size_t> pageOf;
  for (size_t i = 0; i < pages.size(); ++i) pageOf[pages[i].getObjGen()] = i;
  return pageOf;
}

// (page, page it leads to) of every link annotation of `pdf`, pages from 0.
std::multiset<std::pair<size_t, size_t>> PageLinks(QPDF& pdf) {
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  const std::map<QPDFObjGen, size_t> pageOf = PageNumbers(pdf);
  std::multiset<std::pair<size_t, size_t>> links;
  for (size_t i = 0; i < pages.size(); ++i) {
    QPDFObjectHandle annots = pages[i].getKey("/Annots");
    for (int a = 0; annots.isArray() && a < annots.getArrayNItems(); ++a)
      links.insert(
          {i, pageOf.at(annots.getArrayItem(a).getKey("/Dest").getArrayItem(0).getObjGen())});
  }
  return links;
}

TEST(TavlenPages, ATooLargeListGoesOntoA4PagesWithBookmarksAndLinks) {
  test::TempFolder dir;
  const std::string list = dir.Write("staff.csv", StaffList(3000));
  test::ProgramRun run = Tavlen({"chart", list, "-o", dir.Path("staff.pdf")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("drawing it on A4 pages instead"), std::string::npos) << run.err;
  QPDF pdf;
  pdf.processFile(dir.Path("staff.pdf").c_str());
  std::vector<QPDFObjectHandle> pages = pdf.getAllPages();
  ASSERT_GT(pages.size(), 10u);
  for (QPDFObjectHandle& page : pages) {
    QPDFObjectHandle::Rectangle box = page.getKey("/MediaBox").getArrayAsRectangle();
    EXPECT_NEAR(box.urx - box.llx, 842, 1);
    EXPECT_NEAR(box.ury - box.lly, 595, 1);
  }
  const std::multiset<std::pair<size_t, size_t>> links = PageLinks(pdf);
  // A bookmark for every page's head: at least one per page, every page
  // reached.
  QPDFOutlineDocumentHelper outline(pdf);
  EXPECT_GE(OutlineEntries(outline.getTopLevelOutlines()), pages.size());
  EXPECT_EQ(outline.getTopLevelOutlines().at(0).getTitle(), "Person 0");
  std::set<size_t> bookmarked;
  BookmarkedPages(outline.getTopLevelOutlines(), PageNumbers(pdf), bookmarked);
  EXPECT_EQ(bookmarked.size(), pages.size());
  // Every page but the first is reached by a link, and every link has one
  // leading back.
  std::set<size_t> reached;
  for (const auto& [from, to] : links) {
    reached.insert(to);
    EXPECT_EQ(links.count({from, to}), links.count({to, from})) << from << " to " << to;
  }
  EXPECT_EQ(reached.size(), pages.size());
  // The bookmarks and links are a sound part of the file: read without a
  // repair, every object the file's cross references list.
  pdf.setSuppressWarnings(true);
  for (QPDFObjectHandle& object : pdf.getAllObjects()) object.isNull();
  EXPECT_FALSE(pdf.anyWarnings());
}

TEST(TavlenPages, PagesByLevelsGetABookmarkEachUnderThePageTheyContinue) {
  test::TempFolder dir;
  const std::string list = dir.Write("staff.csv", StaffList(300));
  test::ProgramRun run =
      Tavlen({"chart", list, "-o", dir.Path("staff.pdf"), "--new-page-after", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  QPDF pdf;
  pdf.processFile(dir.Path("staff.pdf").c_str());
  QPDFOutlineDocumentHelper outline(pdf);
  std::vector<QPDFOutlineObjectHelper> top = outline.getTopLevelOutlines();
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].getTitle(), "Person 0");
  EXPECT_GT(top[0].getKids().size(), 1u);
  EXPECT_EQ(OutlineEntries(top), pdf.getAllPages().size());
}

TEST(TavlenPages, PagesByLevelsGetTheirLinkTextsOnlyWhenAskedFor) {
  test::TempFolder dir;
  const std::string list = dir.Write("staff.csv", StaffList(300));
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "--page-links" : "without --page-links");
    std::vector<std::string> args = {
        "chart", list, "-o", dir.Path("staff.pdf"), "--force", "--new-page-after", "3"};
    if (asked) args.push_back("--page-links");
    test::ProgramRun run = Tavlen(args);
    ASSERT_EQ(run.status, 0) << run.err;
    QPDF pdf;
    pdf.processFile(dir.Path("staff.pdf").c_str());
    const size_t pages = pdf.getAllPages().size();
    ASSERT_GT(pages, 2u);
    const std::multiset<std::pair<size_t, size_t>> links = PageLinks(pdf);
    if (!asked) {
      EXPECT_TRUE(links.empty());
      continue;
    }
    // Every page but the first is reached, each link has one leading back,
    // and a "from" line leads to an earlier page.
    std::set<size_t> reached;
    for (const auto& [from, to] : links) {
      reached.insert(to);
      EXPECT_EQ(links.count({from, to}), links.count({to, from})) << from << " to " << to;
    }
    EXPECT_EQ(reached.size(), pages);
  }
  // The texts themselves, on the first page of an SVG export.
  ASSERT_EQ(
      Tavlen({"chart", list, "-o", dir.Path("staff.svg"), "--new-page-after", "3", "--page-links"})
          .status,
      0);
  const std::string first = test::FileBytes(dir.Path("staff-01.svg"));
  EXPECT_NE(first.find("Page 1 of"), std::string::npos);
  EXPECT_NE(first.find("continued on page 2"), std::string::npos);
  EXPECT_NE(test::FileBytes(dir.Path("staff-02.svg")).find("from page 1: Person"),
            std::string::npos);
}

// (page, title, depth) of every bookmark, depth first; pages from 0.
void Bookmarks(const std::vector<QPDFOutlineObjectHelper>& items,
               const std::map<QPDFObjGen, size_t>& pageOf, int depth,
               std::vector<std::tuple<size_t, std::string, int>>& out) {
  for (auto item : items) {
    out.emplace_back(pageOf.at(item.getDestPage().getObjGen()), item.getTitle(), depth);
    Bookmarks(item.getKids(), pageOf, depth + 1, out);
  }
}

TEST(TavlenPages, CompactTeamsByLevelsKeepThePagesBookmarksAndLinksOfTheRule) {
  test::TempFolder dir;
  const std::string list = dir.Write("staff.csv", StaffList(300));
  for (const char* levels : {"2", "3"}) {
    SCOPED_TRACE(std::string("--new-page-after ") + levels);
    std::vector<std::tuple<size_t, std::string, int>> bookmarks[2];
    size_t pageCount[2] = {0, 0};
    for (const bool compact : {false, true}) {
      std::vector<std::string> args = {
          "chart", list,          "-o", dir.Path("staff.pdf"), "--force", "--new-page-after",
          levels,  "--page-links"};
      if (compact) args.push_back("--compact");
      test::ProgramRun run = Tavlen(args);
      ASSERT_EQ(run.status, 0) << run.err;
      QPDF pdf;
      pdf.processFile(dir.Path("staff.pdf").c_str());
      pageCount[compact] = pdf.getAllPages().size();
      QPDFOutlineDocumentHelper outline(pdf);
      Bookmarks(outline.getTopLevelOutlines(), PageNumbers(pdf), 0, bookmarks[compact]);
      // Every page but the first is reached, and each link has one leading back.
      const std::multiset<std::pair<size_t, size_t>> links = PageLinks(pdf);
      std::set<size_t> reached;
      for (const auto& [from, to] : links) {
        reached.insert(to);
        EXPECT_EQ(links.count({from, to}), links.count({to, from})) << from << " to " << to;
      }
      EXPECT_EQ(reached.size(), pageCount[compact]);
    }
    // The same teams head the same pages, nested alike.
    EXPECT_GT(pageCount[0], 2u);
    EXPECT_EQ(pageCount[1], pageCount[0]);
    EXPECT_EQ(bookmarks[1], bookmarks[0]);
  }
}

TEST(TavlenPages, PaperAndOrientationSetThePageSizeAndSvgNamesSort) {
  test::TempFolder dir;
  const std::string list = dir.Write("staff.csv", StaffList(300));
  test::ProgramRun run =
      Tavlen({"chart", list, "-o", dir.Path("staff.svg"), "--pages", "--paper", "Letter-portrait"});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_TRUE(std::filesystem::exists(dir.Path("staff-01.svg")));
  const std::string svg = test::FileBytes(dir.Path("staff-01.svg"));
  EXPECT_NE(svg.find("width=\"215.9mm\" height=\"279.4mm\""), std::string::npos);
  EXPECT_NE(svg.find("Page 1 of"), std::string::npos);
}

struct UsageCase {
  const char* name;
  std::vector<std::string> flags;
  const char* message;  // a part of the error
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class TavlenPageFlags : public testing::TestWithParam<UsageCase> {};

TEST_P(TavlenPageFlags, AreUsageErrors) {
  test::TempFolder dir;
  std::vector<std::string> args = {"chart", dir.Write("s.csv", StaffList(10)), "-o",
                                   dir.Path("s.pdf")};
  args.insert(args.end(), GetParam().flags.begin(), GetParam().flags.end());
  test::ProgramRun run = Tavlen(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir.Path("s.pdf")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, TavlenPageFlags,
    testing::Values(
        // A paper the rule does not know.
        UsageCase{"UnknownPaper", {"--pages", "--paper", "B5"}, "--paper takes A4, A3, Letter"},
        // An orientation other than the two.
        UsageCase{"UnknownOrientation", {"--paper", "A4-sideways"}, "not \"A4-sideways\""},
        // Two page rules.
        UsageCase{"TwoRules", {"--pages", "--fit"}, "give at most one of"},
        // Page links on a rule without continuation pages.
        UsageCase{"PageLinksOnOneSheet", {"--page-links", "--fit"}, "--page-links goes with"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen
