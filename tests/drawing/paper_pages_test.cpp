// Pages of paper, checked on what the builder leaves in the document: over
// generated staff trees, every box lies on its paper and clear of every
// other box, every person is on exactly one page (a team that continues
// leaves a link box behind), every link names a page that leads back, and
// every connector runs from a manager's bottom mark.

#include <cmath>
#include <map>
#include <random>
#include <set>

#include "drawing/chart_builder.h"
#include "drawing_fixture.h"
#include "host/sheet_renderer.h"
#include "hostif/error_reporter.h"
#include "layout/hierarchy_map.h"
#include "layout/paper_layout.h"
#include "localization/text_ids.h"

namespace tavlen {
namespace {

constexpr double kNear = 1e-6;

struct PaperCase {
  const char* name;
  int people;
  Paper paper;
  bool landscape;
  bool compact;
  // At most this many pages per page of box area: the boxes of small teams
  // share pages instead of leaving most of one empty each.
  double pagesPerPageOfBoxes;
};

void PrintTo(const PaperCase& c, std::ostream* os) { *os << c.name; }

// The text of `id` up to its first "%1".
std::string Before(long id) {
  const std::string text = ResourceText(id);
  return text.substr(0, text.find("%1"));
}

class PaperPages : public test::DrawingFixture, public testing::WithParamInterface<PaperCase> {
 protected:
  void SetUp() override {
    DrawingFixture::SetUp();
    box = folder.Write("Box.sym", test::BoxSymbol(test::Mark(0, -20) + test::Mark(0, 0) +
                                                  test::Mark(-23, -10) + test::Mark(23, -10)));
    folder.Write("PageText.sym",
                 "<svg xmlns=\"http://www.w3.org/2000/svg\"><text x=\"0\" y=\"0\" "
                 "font-size=\"2.6\">Page</text></svg>\n");
  }

  // Grows a staff tree breadth first as organisations grow: every manager
  // has 2 to 9 reports, and about half of the people below the top manage.
  void GrowStaff(int people, uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<Node*> open{&Add(nullptr)};
    for (size_t next = 0; tree.Count() < people && next < open.size(); ++next) {
      if (next > 0 && next + 1 < open.size() && random() % 100 < 52) continue;
      const int reports = 2 + static_cast<int>(random() % 8);
      for (int r = 0; r < reports && tree.Count() < people; ++r) open.push_back(&Add(open[next]));
    }
  }

  Node& Add(Node* parent) {
    const std::string name = "P" + std::to_string(tree.Count() + 1);
    Node& n = tree.Add(std::to_string(tree.Count() + 1) + ";" + name + "^Team^" + box, name);
    if (parent) tree.SetParent(n, parent);
    return n;
  }

  std::string box;
  NodeTree tree;
  LayoutRun layout;
  RecordingMessageService messages;
};

// A box or a line of page text on one sheet.
struct Drawn {
  std::string text;  // a box's first label line, or the page text
  QRectF bounds;     // boxes only
  QPointF at;        // insertion point
};

TEST_P(PaperPages, EveryoneOnOnePageClearOfTheEdgesWithLinksBothWays) {
  const PaperCase& c = GetParam();
  GrowStaff(c.people, 7);
  ChartOptions options;
  options.pageRule = PageRule::PaperPages;
  options.paper = c.paper;
  options.landscape = c.landscape;
  options.compact = c.compact;
  BuildHierarchyMap(tree, options, layout);
  ScopedErrorCapture errors;
  ASSERT_TRUE(BuildOrgChart(tree, options, layout, run, messages));
  ASSERT_TRUE(errors.reports.empty());
  const PaperSize paper = PaperSizeOf(c.paper, c.landscape);
  const auto& sheets = document->SheetList();
  ASSERT_EQ(static_cast<int>(sheets.size()), layout.iPageCount);

  const std::string continued = Before(kTextContinuedOnPage);
  const std::string from = Before(kTextFromPage);
  std::map<std::string, int> ownBoxes;  // person -> boxes that are not link boxes
  // (page, person) of every link box and of every head below a "from" line.
  std::set<std::pair<int, std::string>> linkBoxes, headsFrom;
  double peopleArea = 0;  // of the boxes that are not link boxes
  std::map<std::pair<int, std::string>, int> continuesOn, comesFrom;
  for (size_t s = 0; s < sheets.size(); ++s) {
    const int page = static_cast<int>(s) + 1;
    const auto& sheet = *sheets[s];
    SCOPED_TRACE("page " + std::to_string(page));
    // Only a team too large for the paper even alone gets a larger sheet;
    // compact teams of these sizes never are, not even a stack of link boxes.
    const double width = sheet.SetupValues().Width(), height = sheet.SetupValues().Height();
    if (c.compact) {
      EXPECT_FALSE(layout.paper->pages[s].oversized);
    }
    if (!layout.paper->pages[s].oversized) {
      EXPECT_NEAR(width, paper.width, kNear);
      EXPECT_NEAR(height, paper.height, kNear);
    }
    std::vector<Drawn> boxes, texts;
    for (const auto& symbol : sheet.Symbols()) {
      const std::string label = symbol->Label();
      if (symbol->File().find("PageText.sym") != std::string::npos)
        texts.push_back({label.substr(0, label.find('\r')), {}, symbol->Origin()});
      else
        boxes.push_back({label.substr(0, label.find('\r')), symbol->Bounds(), symbol->Origin()});
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      const QRectF& b = boxes[i].bounds;
      EXPECT_TRUE(b.left() >= 0 && b.right() <= width && b.top() >= 0 && b.bottom() <= height)
          << boxes[i].text << " is cut by the page edge";
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(b.intersects(boxes[j].bounds)) << boxes[i].text << " and " << boxes[j].text;
    }
    // A "continued" line lies under its link box, a "from" line above its head.
    auto boxNear = [&](QPointF p, bool below) -> const Drawn* {
      const Drawn* nearest = nullptr;
      for (const Drawn& b : boxes)
        if (std::abs(b.at.x() - p.x()) < kNear && (below ? b.at.y() > p.y() : b.at.y() < p.y()) &&
            (!nearest || std::abs(b.at.y() - p.y()) < std::abs(nearest->at.y() - p.y())))
          nearest = &b;
      return nearest;
    };
    std::set<std::string> links;
    for (const Drawn& t : texts) {
      if (t.text.rfind(continued, 0) == 0) {
        const Drawn* b = boxNear(t.at, true);
        ASSERT_TRUE(b) << t.text;
        links.insert(b->text);
        linkBoxes.insert({page, b->text});
        continuesOn[{page, b->text}] = std::stoi(t.text.substr(continued.size()));
      } else if (t.text.rfind(from, 0) == 0) {
        const Drawn* b = boxNear(t.at, false);
        ASSERT_TRUE(b) << t.text;
        headsFrom.insert({page, b->text});
        comesFrom[{page, b->text}] = std::stoi(t.text.substr(from.size()));
      }
    }
    for (const Drawn& b : boxes)
      if (!links.count(b.text))
        ++ownBoxes[b.text], peopleArea += b.bounds.width() * b.bounds.height();
    // Every connector ends on a box at both ends, the manager's at its
    // bottom; those to the boxes stacked under one manager run down one
    // spine, as the host draws them.
    std::map<std::pair<double, double>, double> spines;  // manager's bottom -> spine x
    for (const auto& connector : sheet.Connectors()) {
      ASSERT_TRUE(connector->Joined());
      const QRectF manager = connector->EndBox(0), box = connector->EndBox(1);
      const QPointF start = connector->EndPoint(0), finish = connector->EndPoint(1);
      EXPECT_NEAR(start.x(), manager.center().x(), kNear);
      EXPECT_NEAR(start.y(), manager.top() + 0.0006, 0.0007);
      const bool onSide =
          std::abs(finish.x() - box.left()) < 0.0015 || std::abs(finish.x() - box.right()) < 0.0015;
      if (!onSide) continue;
      const QPolygonF route = host::ConnectorRoute(start, finish, box);
      const double spine = route[route.size() - 2].x();
      const auto [first, added] = spines.emplace(std::pair(start.x(), start.y()), spine);
      EXPECT_NEAR(first->second, spine, 0.0002) << "two spines under one manager";
    }
  }
  for (const Node& node : tree) EXPECT_EQ(ownBoxes[node.Text()], 1) << node.Text();
  // Each link box's page is headed by that person, with a line leading back.
  for (const auto& [at, target] : continuesOn) {
    ASSERT_TRUE(comesFrom.count({target, at.second})) << at.second << " on page " << target;
    EXPECT_EQ(comesFrom[std::pair(target, at.second)], at.first);
  }
  for (const auto& [at, source] : comesFrom)
    EXPECT_TRUE(linkBoxes.count({source, at.second})) << at.second << " from page " << source;
  EXPECT_EQ(headsFrom.size(), linkBoxes.size());
  // One bookmark for every page's head, under the bookmark of the team its
  // manager is in, on the page its "from" line names; every page has one.
  const auto& entries = run.outline.pages;
  EXPECT_EQ(entries.size(), 1 + linkBoxes.size());
  std::set<int> bookmarked;
  for (const PageOutline::Page& entry : entries) {
    bookmarked.insert(entry.sheet);
    if (entry.parent == 0) continue;
    ASSERT_LE(static_cast<size_t>(entry.parent), entries.size());
    EXPECT_EQ(entries[static_cast<size_t>(entry.parent - 1)].sheet,
              comesFrom[std::pair(entry.sheet, entry.title)])
        << entry.title;
  }
  EXPECT_EQ(bookmarked.size(), sheets.size());
  const double pagesOfBoxes = peopleArea / (paper.width * paper.height);
  EXPECT_LE(static_cast<double>(sheets.size()), c.pagesPerPageOfBoxes * pagesOfBoxes)
      << sheets.size() << " pages for " << pagesOfBoxes << " pages of boxes";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PaperPages,
    testing::Values(
        // The sizes of small, middle and large organisations on the default paper.
        PaperCase{"A4Landscape300", 300, Paper::A4, true, true, 4.6},
        PaperCase{"A4Landscape3000", 3000, Paper::A4, true, true, 4.6},
        PaperCase{"A4Landscape30000", 30000, Paper::A4, true, true, 4.6},
        // Other papers and orientations: a narrow page holds fewer teams
        // side by side.
        PaperCase{"LetterPortrait3000", 3000, Paper::Letter, false, true, 5.6},
        PaperCase{"A3Landscape3000", 3000, Paper::A3, true, true, 5.3},
        // Teams in rows, without stacks, which leave more of a page empty.
        PaperCase{"A3NotCompact300", 300, Paper::A3, true, false, 8.0}),
    [](const testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen
