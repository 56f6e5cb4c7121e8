// Pages of paper, checked on what the builder leaves in the document: over
// generated staff trees, every box lies on its paper and clear of every
// other box, every person is on exactly one page (a team that continues
// leaves a link box behind, and a team too large for one page has its head
// drawn again on each later page), every link names a page that leads back,
// and every connector runs from a manager's bottom mark.

#include <QImage>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <tuple>

#include "drawing/chart_builder.h"
#include "drawing_fixture.h"
#include "host/gui_application.h"
#include "host/sheet_picture.h"
#include "host/sheet_renderer.h"
#include "hostif/error_reporter.h"
#include "layout/hierarchy_map.h"
#include "layout/paper_layout.h"
#include "localization/text_ids.h"

namespace tavlen {
namespace {

constexpr double kNear = 1e-6;

// How the generated organisation grows.
enum class Grown {
  Staff,      // as real organisations: 2 to 9 reports a manager
  Wide,       // beside a few small teams, one manager over hundreds of people
  ManyTeams,  // one manager over dozens of small teams
};

struct PaperCase {
  const char* name;
  Grown grown;
  int people;
  Paper paper;
  bool landscape;
  bool compact;
  // At most this many pages per page of box area: the boxes of small teams
  // share pages instead of leaving most of one empty each.
  double pagesPerPageOfBoxes;
  // Pages cut every this many levels instead, with their link texts, each
  // team compacted; 0 for pages of paper.
  int levels = 0;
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
    ASSERT_TRUE(host::EnsureGuiApplication());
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

  // A top over three teams of 4; the middle team's manager has all the
  // other people as childless reports.
  void GrowWide(int people) {
    Node& top = Add(nullptr);
    std::vector<Node*> managers;
    for (int m = 0; m < 3; ++m) managers.push_back(&Add(&top));
    for (Node* m : {managers[0], managers[2]})
      for (int r = 0; r < 4; ++r) Add(m);
    while (tree.Count() < people) Add(managers[1]);
  }

  // A top over managers of 3 each.
  void GrowManyTeams(int people) {
    Node& top = Add(nullptr);
    while (tree.Count() + 4 <= people) {
      Node& m = Add(&top);
      for (int r = 0; r < 3; ++r) Add(&m);
    }
  }

  void Grow(const PaperCase& c) {
    switch (c.grown) {
      case Grown::Staff:
        return GrowStaff(c.people, 7);
      case Grown::Wide:
        return GrowWide(c.people);
      case Grown::ManyTeams:
        return GrowManyTeams(c.people);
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
  Grow(c);
  ChartOptions options;
  options.pageRule = c.levels ? PageRule::NewPageAfterLevels : PageRule::PaperPages;
  options.levels = c.levels;
  options.pageLinks = c.levels > 0;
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
  // (page, person) of every box with a "continued" line and of every head
  // below a "from" line.
  std::set<std::pair<int, std::string>> linkBoxes, headsFrom;
  double peopleArea = 0;  // of the boxes that are not link boxes
  std::map<std::pair<int, std::string>, int> continuesOn, comesFrom;
  for (size_t s = 0; s < sheets.size(); ++s) {
    const int page = static_cast<int>(s) + 1;
    const auto& sheet = *sheets[s];
    SCOPED_TRACE("page " + std::to_string(page));
    // Every page is of the paper: a team too large for it goes on over
    // more pages of it. Pages cut by levels are as large as their teams.
    const double width = sheet.SetupValues().Width(), height = sheet.SetupValues().Height();
    EXPECT_FALSE(layout.paper->pages[s].oversized);
    if (!c.levels) {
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
      if (!c.levels) {
        EXPECT_TRUE(b.left() >= 0 && b.right() <= width && b.top() >= 0 && b.bottom() <= height)
            << boxes[i].text << " is cut by the page edge";
      }
      for (size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(b.intersects(boxes[j].bounds)) << boxes[i].text << " and " << boxes[j].text;
    }
    // A "continued" line lies under its link box, or under a head whose
    // team goes on, beside the connector; a "from" line above its head.
    auto boxNear = [&](QPointF p, bool below) -> const Drawn* {
      const Drawn* nearest = nullptr;
      for (const Drawn& b : boxes)
        if (b.bounds.left() < p.x() && p.x() < b.bounds.right() &&
            (below ? b.at.y() > p.y() : b.at.y() < p.y()) &&
            (!nearest || std::abs(b.at.y() - p.y()) < std::abs(nearest->at.y() - p.y())))
          nearest = &b;
      return nearest;
    };
    // Link boxes, and heads drawn again on a later page of their team.
    std::set<std::string> links, repeated;
    for (const Drawn& t : texts) {
      if (t.text.rfind(continued, 0) == 0) {
        const Drawn* b = boxNear(t.at, true);
        ASSERT_TRUE(b) << t.text;
        if (std::abs(b->at.x() - t.at.x()) < kNear) links.insert(b->text);
        EXPECT_TRUE(linkBoxes.insert({page, b->text}).second) << b->text;
        continuesOn[{page, b->text}] = std::stoi(t.text.substr(continued.size()));
      } else if (t.text.rfind(from, 0) == 0) {
        const Drawn* b = boxNear(t.at, false);
        ASSERT_TRUE(b) << t.text;
        EXPECT_TRUE(headsFrom.insert({page, b->text}).second) << b->text;
        comesFrom[{page, b->text}] = std::stoi(t.text.substr(from.size()));
        if (t.text.substr(t.text.find(": ") + 2) == b->text) repeated.insert(b->text);
      }
    }
    for (const Drawn& b : boxes)
      if (!links.count(b.text) && !repeated.count(b.text))
        ++ownBoxes[b.text], peopleArea += b.bounds.width() * b.bounds.height();
    // Every connector ends on a box at both ends, the manager's at its
    // bottom; those to one column of boxes stacked under a manager run down
    // one spine, as the host draws them, and a spine serves at most the two
    // columns either side of it.
    using Key = std::tuple<double, double, double>;
    std::map<Key, double> spineOf;              // (manager's bottom, column) -> spine x
    std::map<Key, std::set<double>> columnsOf;  // (manager's bottom, spine) -> columns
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
      const auto [first, added] =
          spineOf.emplace(Key(start.x(), start.y(), box.center().x()), spine);
      EXPECT_NEAR(first->second, spine, 0.0002) << "two spines for one column";
      std::set<double>& columns = columnsOf[Key(start.x(), start.y(), std::round(spine * 1e4))];
      columns.insert(std::round(box.center().x() * 1e4));
      EXPECT_LE(columns.size(), 2u) << "a spine for more than two columns";
    }
    // As drawn, the connectors of one manager turn off one bar, those to a
    // stack and those to a row alike.
    QImage device(1, 1, QImage::Format_ARGB32);  // 96 dpi
    const host::SheetPicture picture = host::PictureOf(sheet, host::PageArea(sheet), 96, &device);
    std::map<std::pair<double, double>, double> bars;  // start -> bar
    for (const QPolygonF& route : picture.connectors) {
      if (route.size() < 4) continue;  // straight down to a spine or a box
      const auto [first, added] = bars.emplace(std::pair(route[0].x(), route[0].y()), route[1].y());
      EXPECT_NEAR(first->second, route[1].y(), 1e-6) << "two bars under one manager";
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
  // manager is in, on the page its "from" line names; a head drawn again
  // goes under the bookmark of its team's first page. Every page has one.
  const auto& entries = run.outline.pages;
  EXPECT_EQ(entries.size(), 1 + headsFrom.size());
  std::set<int> bookmarked;
  for (const PageOutline::Page& entry : entries) {
    bookmarked.insert(entry.sheet);
    if (entry.parent == 0) continue;
    ASSERT_LE(static_cast<size_t>(entry.parent), entries.size());
    const PageOutline::Page& parent = entries[static_cast<size_t>(entry.parent - 1)];
    if (parent.title == entry.title) {
      EXPECT_LT(parent.sheet, entry.sheet) << entry.title;
      EXPECT_NE(parent.parent, entry.parent) << entry.title;
    } else {
      EXPECT_EQ(parent.sheet, comesFrom[std::pair(entry.sheet, entry.title)]) << entry.title;
    }
  }
  EXPECT_EQ(bookmarked.size(), sheets.size());
  if (c.levels) return;
  const double pagesOfBoxes = peopleArea / (paper.width * paper.height);
  EXPECT_LE(static_cast<double>(sheets.size()), c.pagesPerPageOfBoxes * pagesOfBoxes)
      << sheets.size() << " pages for " << pagesOfBoxes << " pages of boxes";
}

// A chart of one person, under both layouts of pages: one box and no
// connector, on a page of its own.
using LonePerson = PaperPages;

TEST_F(LonePerson, IsOneBoxWithoutAConnector) {
  Add(nullptr);
  for (const PageRule rule : {PageRule::PaperPages, PageRule::NewPageAfterLevels}) {
    ChartOptions options;
    options.pageRule = rule;
    options.compact = true;
    BuildHierarchyMap(tree, options, layout);
    ASSERT_TRUE(BuildOrgChart(tree, options, layout, run, messages));
    const auto& sheet = *document->SheetList().back();
    EXPECT_EQ(sheet.Connectors().size(), 0u);
    size_t boxes = 0;
    for (const auto& symbol : sheet.Symbols())
      boxes += symbol->File().find("PageText.sym") == std::string::npos;
    EXPECT_EQ(boxes, 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PaperPages,
    testing::Values(
        // The sizes of small, middle and large organisations on the default paper.
        PaperCase{"A4Landscape300", Grown::Staff, 300, Paper::A4, true, true, 4.6},
        PaperCase{"A4Landscape3000", Grown::Staff, 3000, Paper::A4, true, true, 4.6},
        PaperCase{"A4Landscape30000", Grown::Staff, 30000, Paper::A4, true, true, 4.6},
        // Other papers and orientations: a narrow page holds fewer teams
        // side by side.
        PaperCase{"LetterPortrait3000", Grown::Staff, 3000, Paper::Letter, false, true, 5.6},
        PaperCase{"A3Landscape3000", Grown::Staff, 3000, Paper::A3, true, true, 5.3},
        // Teams in rows, without stacks, which leave more of a page empty.
        PaperCase{"A3NotCompact300", Grown::Staff, 300, Paper::A3, true, false, 8.0},
        // A manager over 600 people: stacks side by side, or a row, over
        // many pages.
        PaperCase{"WideStack", Grown::Wide, 600, Paper::A4, true, true, 2.6},
        PaperCase{"WideRow", Grown::Wide, 600, Paper::A4, true, false, 13.0},
        PaperCase{"WideStackPortrait", Grown::Wide, 600, Paper::A4, false, true, 2.8},
        // A manager over 60 teams of 4: a stack, or a row, of link boxes
        // over several pages.
        PaperCase{"ManyTeamsStacked", Grown::ManyTeams, 241, Paper::A4, true, true, 4.5},
        PaperCase{"ManyTeamsInRows", Grown::ManyTeams, 241, Paper::A4, true, false, 11.0},
        // Pages cut every 2 or 3 levels, each team compacted, as the rule
        // numbers them.
        PaperCase{"CompactByTwoLevels", Grown::Staff, 3000, Paper::A4, true, true, 0, 2},
        PaperCase{"CompactByThreeLevels", Grown::Staff, 3000, Paper::A4, true, true, 0, 3},
        PaperCase{"WideCompactByTwoLevels", Grown::Wide, 600, Paper::A4, true, true, 0, 2}),
    [](const testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavlen
