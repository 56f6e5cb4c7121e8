#include "layout/paper_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hierarchy/page_plan.h"
#include "hierarchy/tree_links.h"
#include "hostif/trap.h"
#include "layout/layout_constants.h"

namespace tavlen {

namespace {

constexpr double kHalfPitch = kSiblingPitch / 2;
// Distance of a stacked box's middle from its spine.
constexpr double kColumnOffset = kSpineGap + kBoxHalfWidth;
// Without a page size, a stack of up to this many boxes has one column,
// beyond it two.
constexpr size_t kOneColumnStack = 3;
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
constexpr double kTolerance = 1e-9;
// Beyond the tolerance and any rounding of a sum: a bound that exceeds the
// paper by more than this rules a layout out for certain.
constexpr double kSlack = 1e-6;

// The room a subtree takes, relative to its root's insertion point.
struct Shape {
  double left = -kHalfPitch;
  double right = kHalfPitch;
  double bottom = -kLinkTextRoom;
  double Width() const { return right - left; }
  double Height() const { return kBoxHeight - bottom; }
};

size_t I(const Node& node) { return static_cast<size_t>(node.Index() - 1); }

class Planner {
 public:
  Planner(const NodeTree& tree, const ChartOptions& options, bool bounded)
      : tree_(tree), options_(options) {
    if (bounded) {
      layout_.paper = PaperSizeOf(options.paper, options.landscape);
      usableWidth_ = layout_.paper.width - 2 * kPaperMarginSide;
      usableHeight_ = layout_.paper.height - kPaperMarginTop - kPaperMarginBottom;
      // On paper a stack takes one column as long as it fits under a head:
      // narrow teams pack side by side onto fewer pages.
      // The link boxes' stacks have a longer pitch, so fewer of them fit.
      const double below = usableHeight_ - kBoxHeight - kPaperRowPitch - kLinkTextRoom;
      auto fitting = [&](double pitch) {
        return std::max<size_t>(kOneColumnStack,
                                static_cast<size_t>(std::max(0.0, below / pitch)) + 1);
      };
      oneColumn_ = fitting(kStackPitch);
      oneLinkColumn_ = fitting(kLinkStackPitch);
    }
    layout_.nodes.resize(static_cast<size_t>(tree.Count()));
  }

  PaperLayout Run() {
    const bool byLevels = options_.NewPageAfterLevels();
    {
      // The tree's links, read once, serve the gathering and the page plan
      // of "new page after N levels"; other rules drop them at once.
      const TreeLinks links(tree_);
      Gather(links, *tree_.Item(1).Root());
      parts_.resize(members_.size());
      if (byLevels) CutByLevels(links);
    }
    if (byLevels) {
      MakeLevelPages();
    } else {
      CutTeams();
      MakePages();
    }
    return std::move(layout_);
  }

 private:
  // A node of the tree laid out, at its place in level order (the top at
  // 0): a manager's reports take places next to one another, so the passes
  // read neighbouring records instead of the nodes, which lie in memory in
  // the order of the data's rows.
  struct Member {
    Member(uint32_t i, uint32_t manager) : index(i), parent(manager) {}
    uint32_t index;   // collection index - 1
    uint32_t parent;  // the manager's place
    uint32_t firstChild = 0, childCount = 0;
    Shape shape;            // the room of its subtree
    double dx = 0, dy = 0;  // its insertion point from its manager's
    // A team head's first unit; the unit it is drawn in.
    uint32_t firstUnit = 0, unit = 0;
    bool cut = false;  // heads a team of its own elsewhere
    Attach attach = Attach::Top;
    uint32_t EndChild() const { return firstChild + childCount; }
  };
  static constexpr uint32_t kTop = 0;
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

  // The tree of `top` level by level, every manager's reports in sibling
  // order, found through the tree's links.
  void Gather(const TreeLinks& links, const Node& top) {
    members_.reserve(links.manager.size());
    members_.emplace_back(static_cast<uint32_t>(I(top)), kTop);
    for (size_t v = 0; v < members_.size(); ++v) {
      const uint32_t i = members_[v].index;
      members_[v].firstChild = static_cast<uint32_t>(members_.size());
      members_[v].childCount = links.ChildCount(i);
      for (uint32_t k = links.start[i]; k < links.start[i + 1]; ++k) {
        const uint32_t c = links.reports[k];
        members_.emplace_back(c, static_cast<uint32_t>(v));
      }
    }
  }

  bool Fits(const Shape& s) const {
    return s.Width() <= usableWidth_ + kTolerance && s.Height() <= usableHeight_ + kTolerance;
  }
  bool Stacked(const Member& child) const {
    return options_.compact && (child.childCount == 0 || child.cut);
  }

  // The shape of the member at `v` with its children from `first` to
  // `end`, with the offsets of those children from it; children that head
  // pages of their own count as single boxes.
  Shape Compute(uint32_t v, size_t first, size_t end) {
    Shape s;
    stack_.clear();
    row_.clear();
    const uint32_t children = members_[v].firstChild;
    for (size_t k = first; k < end; ++k) {
      const uint32_t c = children + static_cast<uint32_t>(k);
      (Stacked(members_[c]) ? stack_ : row_).push_back(c);
    }
    items_.clear();
    // A stack that holds link boxes leaves room for their "continued" lines.
    bool links = false;
    for (uint32_t c : stack_) links = links || members_[c].cut;
    const double pitch = links ? kLinkStackPitch : kStackPitch;
    // A stack taller than the paper stands as several stacks side by side,
    // each as tall as fits, the last with what is left.
    const size_t perStack = StackCapacity(links);
    const size_t stacks = stack_.empty() ? 0 : 1 + (stack_.size() - 1) / perStack;
    for (size_t g = 0; g < stacks; ++g) {
      const size_t boxes = std::min(perStack, stack_.size() - g * perStack);
      const size_t columns = StackColumns(boxes, links);
      const size_t rows = (boxes + columns - 1) / columns;
      // One column stands under the stack's place, its spine beside it on
      // the left, so that a lone stack lies under its manager and leaves no
      // empty strip; two columns stand either side of the spine, on the
      // place.
      const double bottom = -kPaperRowPitch - static_cast<double>(rows - 1) * pitch - kLinkTextRoom;
      if (columns == 1)
        items_.push_back({-(kColumnOffset + kSpineGap), kHalfPitch, bottom, 0});
      else
        items_.push_back({-(kColumnOffset + kHalfPitch), kColumnOffset + kHalfPitch, bottom, 0});
    }
    for (uint32_t c : row_) {
      const Shape cs = members_[c].cut ? Shape{} : members_[c].shape;
      items_.push_back({cs.left, cs.right, cs.bottom - kPaperRowPitch, 0});
    }
    for (size_t i = 1; i < items_.size(); ++i)
      items_[i].anchor = items_[i - 1].anchor + items_[i - 1].right - items_[i].left;
    const double middle = items_.empty() ? 0 : (items_.front().anchor + items_.back().anchor) / 2;
    for (auto& item : items_) {
      item.anchor -= middle;
      s.left = std::min(s.left, item.anchor + item.left);
      s.right = std::max(s.right, item.anchor + item.right);
      s.bottom = std::min(s.bottom, item.bottom);
    }
    size_t next = 0;
    for (size_t g = 0; g < stacks; ++g) {
      const size_t from = g * perStack, boxes = std::min(perStack, stack_.size() - from);
      const size_t columns = StackColumns(boxes, links);
      const size_t rows = (boxes + columns - 1) / columns;
      const double spine = items_[next++].anchor - (columns == 1 ? kColumnOffset : 0);
      for (size_t k = 0; k < boxes; ++k) {
        const bool rightColumn = columns == 1 || k / rows == 1;
        Member& c = members_[stack_[from + k]];
        c.dx = spine + (rightColumn ? kColumnOffset : -kColumnOffset);
        c.dy = -kPaperRowPitch - static_cast<double>(k % rows) * pitch;
        c.attach = rightColumn ? Attach::Left : Attach::Right;
      }
    }
    for (uint32_t i : row_) {
      Member& c = members_[i];
      c.dx = items_[next++].anchor;
      c.dy = -kPaperRowPitch;
      c.attach = Attach::Top;
    }
    return s;
  }
  void Compute(uint32_t v) { members_[v].shape = Compute(v, 0, members_[v].childCount); }

  // Bottom up: a subtree that does not fit the paper hands teams on to pages
  // of their own until the rest fits: the smallest team whose leaving is
  // enough, so that the page keeps as much as it can, else the largest. A
  // team that still does not fit, all its sub-teams gone, is split into
  // parts that each fit. Level order walked backwards takes every node
  // after all of its children.
  void CutTeams() {
    for (size_t i = members_.size(); i-- > 0;) {
      const uint32_t v = static_cast<uint32_t>(i);
      Compute(v);
      if (!Fits(members_[v].shape)) CutUntilFits(v);
      // Compute last ran for `v` with the cuts it keeps; its children's
      // offsets are those of that run.
      if (!Fits(members_[v].shape)) SplitIntoParts(v);
    }
  }

  // The sub-teams of the member at `v` that may leave, the largest first,
  // until the rest fits. A round tries every sub-team that is left, unless
  // even the widest one's leaving leaves the items too wide, or the stack
  // too tall, for the paper: then no sub-team is enough, and the largest
  // leaves without a try. The items' widths add up to the shape's width at
  // least, so a skipped round would have found none either; a manager over
  // thousands of sub-teams costs a sort, not a try of each in every round.
  void CutUntilFits(uint32_t v) {
    auto area = [&](uint32_t c) { return members_[c].shape.Width() * members_[c].shape.Height(); };
    const uint32_t firstChild = members_[v].firstChild, endChild = members_[v].EndChild();
    std::vector<uint32_t> byArea, byWidth;
    for (uint32_t c = firstChild; c < endChild; ++c)
      if (members_[c].childCount > 0 && !members_[c].cut) byArea.push_back(c);
    std::stable_sort(byArea.begin(), byArea.end(),
                     [&](uint32_t a, uint32_t b) { return area(a) > area(b); });
    byWidth = byArea;
    std::stable_sort(byWidth.begin(), byWidth.end(), [&](uint32_t a, uint32_t b) {
      return members_[a].shape.Width() > members_[b].shape.Width();
    });
    // The widths of the row's items, and the boxes stacked, as Compute
    // lays them out.
    double rowWidth = 0;
    size_t stacked = 0;
    bool links = false;
    for (uint32_t c = firstChild; c < endChild; ++c) {
      if (Stacked(members_[c])) {
        ++stacked;
        links = links || members_[c].cut;
      } else {
        rowWidth += members_[c].cut ? Shape{}.Width() : members_[c].shape.Width();
      }
    }
    auto leave = [&](uint32_t c) {
      members_[c].cut = true;
      rowWidth -= members_[c].shape.Width();
      if (options_.compact)
        ++stacked, links = true;
      else
        rowWidth += Shape{}.Width();
    };
    size_t largest = 0, widest = 0;
    for (;;) {
      while (largest < byArea.size() && members_[byArea[largest]].cut) ++largest;
      while (widest < byWidth.size() && members_[byWidth[widest]].cut) ++widest;
      if (largest == byArea.size()) return Compute(v);
      // The least the items could take with one more sub-team gone.
      const double minWidth = rowWidth - members_[byWidth[widest]].shape.Width() +
                              (options_.compact ? StackWidth(stacked + 1, true) : Shape{}.Width());
      const bool hopeless = minWidth > usableWidth_ + kSlack ||
                            (options_.compact &&
                             kBoxHeight + StackHeight(stacked + 1, true) > usableHeight_ + kSlack);
      if (hopeless) {
        leave(byArea[largest]);
        continue;
      }
      uint32_t enough = kNone;
      double enoughArea = 0;
      for (uint32_t c = firstChild; c < endChild; ++c) {
        if (members_[c].childCount == 0 || members_[c].cut) continue;
        members_[c].cut = true;
        Compute(v);
        if (Fits(members_[v].shape) && (enough == kNone || area(c) < enoughArea))
          enough = c, enoughArea = area(c);
        members_[c].cut = false;
      }
      leave(enough != kNone ? enough : byArea[largest]);
      Compute(v);
      if (Fits(members_[v].shape)) return;
    }
  }

  // The most boxes one stack holds: on paper two columns as tall as fit
  // under a head, else any number.
  size_t StackCapacity(bool links) const {
    if (usableHeight_ == kUnbounded) return std::numeric_limits<size_t>::max();
    return 2 * (links ? oneLinkColumn_ : oneColumn_);
  }
  size_t StackColumns(size_t boxes, bool links) const {
    return boxes <= (links ? oneLinkColumn_ : oneColumn_) ? 1 : 2;
  }
  // The width, and the height below the manager's box, of the stacks of
  // `boxes`, as Compute lays them out.
  double StackWidth(size_t boxes, bool links) const {
    auto width = [&](size_t n) {
      return StackColumns(n, links) == 1 ? kColumnOffset + kSpineGap + kHalfPitch
                                         : 2 * (kColumnOffset + kHalfPitch);
    };
    const size_t perStack = StackCapacity(links);
    const size_t rest = boxes % perStack;
    return static_cast<double>(boxes / perStack) * width(perStack) + (rest ? width(rest) : 0);
  }
  double StackHeight(size_t boxes, bool links) const {
    boxes = std::min(boxes, StackCapacity(links));
    const size_t columns = StackColumns(boxes, links);
    const size_t rows = (boxes + columns - 1) / columns;
    return kPaperRowPitch +
           static_cast<double>(rows - 1) * (links ? kLinkStackPitch : kStackPitch) + kLinkTextRoom;
  }

  // Pages cut every N levels: the teams that the rule puts on pages of their
  // own are cut, on the pages the rule numbers, and every team is compacted.
  // A team heads a page when its children are on another page than it.
  void CutByLevels(const TreeLinks& links) {
    const PagePlan plan = PlanPages(tree_, links, options_, 0);
    auto pageOf = [&](uint32_t v) { return plan.nodes[members_[v].index].firstPage; };
    levelPage_.assign(members_.size(), 0);
    levelPage_[kTop] = 1;
    for (size_t i = members_.size(); i-- > 0;) {
      const uint32_t v = static_cast<uint32_t>(i);
      const Member& m = members_[v];
      if (v != kTop && m.childCount > 0 && pageOf(m.firstChild) != pageOf(v)) {
        members_[v].cut = true;
        levelPage_[v] = pageOf(m.firstChild);
      }
      Compute(v);
    }
  }

  // Cuts the team of the member at `v`, whose children are all single
  // boxes by now, into runs of children in sibling order, each as long as
  // fits one page under the manager's box; the manager then heads a page
  // of its own.
  void SplitIntoParts(uint32_t v) {
    const size_t count = members_[v].childCount;
    std::vector<Part>& parts = parts_[v];
    for (size_t first = 0; first < count;) {
      size_t end = first + 1;
      while (end < count && Fits(Compute(v, first, end + 1))) ++end;
      parts.push_back(
          {static_cast<uint32_t>(first), static_cast<uint32_t>(end), Compute(v, first, end)});
      first = end;
    }
    members_[v].cut = true;
  }

  // What is put on pages: a team, or one part of a team split into parts,
  // headed by its manager.
  struct Unit {
    uint32_t member;  // the head's place
    uint32_t firstChild, endChild;
    const Shape* shape;
    bool repeated;     // a later part: its head's box is drawn again
    int16_t page = 0;  // where it went
  };

  // A page being filled: its units, each with the left edge and the depth
  // below the page's top of its shape, and the skyline of the room they
  // take, left to right across the page.
  struct OpenPage {
    struct Team {
      size_t unit;
      double left, depth;
    };
    struct Step {
      double left, depth;  // from `left` to the next step's, the room is used down to `depth`
    };
    std::vector<Team> teams;
    std::vector<Step> skyline{{0, 0}};
    double width = 0;  // the paper's, or that of a team too wide for it
    int16_t parentPage = 0;
  };

  // Puts `unit` on `page` as high up as it fits, leftmost among the highest
  // places; a team below another keeps the gap for its "from page" line.
  // An empty page takes any team, and a team too wide for the paper widens
  // the page it goes on.
  bool PutOn(OpenPage& page, size_t unit) {
    const Shape& s = *units_[unit].shape;
    const double width = s.Width(), height = s.Height() + kShelfGap;
    const double pageHeight = usableHeight_ + kShelfGap;
    const auto& sky = page.skyline;
    const double pageWidth = std::max({usableWidth_, page.width, width});
    double bestLeft = 0, bestDepth = kUnbounded;
    for (size_t i = 0; i < sky.size(); ++i) {
      const double left = sky[i].left;
      if (left + width > pageWidth + kTolerance) break;
      double depth = 0;
      for (size_t j = i; j < sky.size() && sky[j].left < left + width - kTolerance; ++j)
        depth = std::max(depth, sky[j].depth);
      if (depth + height <= pageHeight + kTolerance && depth < bestDepth - kTolerance)
        bestLeft = left, bestDepth = depth;
    }
    if (bestDepth == kUnbounded && !page.teams.empty()) return false;
    if (bestDepth == kUnbounded) bestDepth = 0;
    page.teams.push_back({unit, bestLeft, bestDepth});
    // The skyline: the steps left of the team, the team's bottom, the
    // step that the team's right edge cuts, and the steps right of it.
    const double right = bestLeft + width;
    std::vector<OpenPage::Step>& next = skyline_;
    next.clear();
    double cutDepth = 0;
    bool stepAtRight = false;
    for (const auto& step : sky) {
      if (step.left < bestLeft - kTolerance) next.push_back(step);
      if (step.left < right - kTolerance) cutDepth = step.depth;
      stepAtRight = stepAtRight || std::abs(step.left - right) <= kTolerance;
    }
    next.push_back({bestLeft, bestDepth + height});
    if (!stepAtRight && right < pageWidth - kTolerance) next.push_back({right, cutDepth});
    for (const auto& step : sky)
      if (step.left >= right - kTolerance) next.push_back(step);
    page.skyline.swap(next);
    page.width = pageWidth;
    return true;
  }

  // The units of every team head, a split team's parts one after another;
  // the heads in collection order.
  void MakeUnits() {
    std::vector<uint32_t> heads;
    for (uint32_t v = 0; v < members_.size(); ++v)
      if (v == kTop || members_[v].cut) heads.push_back(v);
    std::sort(heads.begin(), heads.end(),
              [&](uint32_t a, uint32_t b) { return members_[a].index < members_[b].index; });
    for (const uint32_t v : heads) {
      Member& head = members_[v];
      head.firstUnit = static_cast<uint32_t>(units_.size());
      const std::vector<Part>& parts = parts_[v];
      if (parts.empty()) units_.push_back({v, 0, head.childCount, &head.shape, false});
      for (const Part& part : parts)
        units_.push_back({v, part.firstChild, part.endChild, &part.shape, &part != &parts[0]});
    }
  }
  size_t UnitCount(uint32_t head) const { return std::max<size_t>(1, parts_[head].size()); }

  // The unit every member is drawn in, and the places of the teams cut
  // from each unit, in reading order.
  std::vector<std::vector<uint32_t>> MapUnits() {
    MakeUnits();
    std::vector<std::vector<uint32_t>> cutFrom(units_.size());
    std::vector<uint32_t> walk{kTop};
    while (!walk.empty()) {
      const uint32_t v = walk.back();
      walk.pop_back();
      Member& m = members_[v];
      for (uint32_t c = m.EndChild(); c-- > m.firstChild;) walk.push_back(c);
      if (v == kTop) continue;
      const Member& manager = members_[m.parent];
      size_t unit = manager.unit;
      if (m.parent == kTop || manager.cut) {
        // The manager's units hold its children in runs, in sibling order:
        // the first whose run ends past this child.
        const auto first = units_.begin() + static_cast<ptrdiff_t>(manager.firstUnit);
        const auto last = first + static_cast<ptrdiff_t>(UnitCount(m.parent));
        const uint32_t sibling = v - manager.firstChild;
        unit = static_cast<size_t>(
            std::partition_point(first, last,
                                 [&](const Unit& u) { return u.endChild <= sibling; }) -
            units_.begin());
      }
      m.unit = static_cast<uint32_t>(unit);
      if (m.cut) cutFrom[unit].push_back(v);
    }
    return cutFrom;
  }

  // Pages cut every N levels: every team alone on the page the rule gave it.
  void MakeLevelPages() {
    MapUnits();
    std::vector<OpenPage> pages;
    for (size_t u = 0; u < units_.size(); ++u) {
      const size_t page = static_cast<size_t>(levelPage_[units_[u].member]);
      if (pages.size() < page) pages.resize(page);
      units_[u].page = static_cast<int16_t>(page);
      pages[page - 1].teams.push_back({u, 0, 0});
    }
    for (const Unit& unit : units_)
      if (unit.member != kTop)
        pages[static_cast<size_t>(unit.page - 1)].parentPage =
            units_[members_[unit.member].unit].page;
    for (size_t p = 0; p < pages.size(); ++p) PlacePage(pages[p], static_cast<int16_t>(p + 1));
  }

  // The teams depth first, the teams cut from one team taken together
  // before any of their own, each put on the first of the last few pages
  // where it fits and that comes after its manager's page, else on a new
  // page; the parts of a split team each come after the one before. Pages
  // are numbered as they are opened: a manager's page comes before the
  // pages of its teams, and small teams, siblings or not, share pages. The
  // window of open pages keeps the work linear in the pages.
  void MakePages() {
    const std::vector<std::vector<uint32_t>> cutFrom = MapUnits();
    std::vector<OpenPage> pages;
    auto place = [&](size_t unit, int16_t managerPage) {
      size_t p = pages.size() > kOpenPages ? pages.size() - kOpenPages : 0;
      p = std::max(p, static_cast<size_t>(managerPage));
      while (p < pages.size() && !PutOn(pages[p], unit)) ++p;
      if (p == pages.size()) {
        if (pages.size() >= static_cast<size_t>(kMaxPages))
          throw Failure(6, "Overflow: more than 32767 pages");
        pages.push_back({});
        pages.back().parentPage = managerPage;
        PutOn(pages.back(), unit);
      }
      units_[unit].page = static_cast<int16_t>(p + 1);
    };
    auto placeTeam = [&](uint32_t head, int16_t managerPage) {
      const size_t first = members_[head].firstUnit;
      for (size_t u = first; u < first + UnitCount(head); ++u)
        place(u, u == first ? managerPage : units_[u - 1].page);
    };
    placeTeam(kTop, 0);
    std::vector<size_t> open;
    for (size_t u = members_[kTop].firstUnit + UnitCount(kTop); u-- > members_[kTop].firstUnit;)
      open.push_back(u);
    while (!open.empty()) {
      const size_t unit = open.back();
      open.pop_back();
      const std::vector<uint32_t>& teams = cutFrom[unit];
      for (const uint32_t team : teams) placeTeam(team, units_[unit].page);
      for (size_t k = teams.size(); k-- > 0;) {
        const size_t first = members_[teams[k]].firstUnit;
        for (size_t u = first + UnitCount(teams[k]); u-- > first;) open.push_back(u);
      }
    }
    for (size_t p = 0; p < pages.size(); ++p) PlacePage(pages[p], static_cast<int16_t>(p + 1));
  }

  // Places the units of `open` on `page` and every box of a unit under its
  // head. Heads are taken from the top down, each level left to right.
  void PlacePage(OpenPage& open, int16_t page) {
    PaperPage p;
    p.parentPage = open.parentPage;
    p.top = kBoxHeight;
    p.bottom = 0;
    p.left = kUnbounded;
    p.right = -kUnbounded;
    std::sort(open.teams.begin(), open.teams.end(), [](const auto& a, const auto& b) {
      return a.depth < b.depth - kTolerance || (a.depth <= b.depth + kTolerance && a.left < b.left);
    });
    heads_.clear();
    for (const auto& team : open.teams) {
      const size_t u = team.unit;
      const Unit& unit = units_[u];
      const Shape& hs = *unit.shape;
      const double x = team.left - hs.left, y = -team.depth;
      Node* const head = &tree_.Item(static_cast<int>(members_[unit.member].index) + 1);
      PaperHead entry{head, x, y, 0, 0, unit.repeated, unit.firstChild, unit.endChild};
      if (unit.repeated) {
        entry.from = units_[u - 1].page;
      } else if (unit.member != kTop) {
        entry.from = units_[members_[unit.member].unit].page;
      }
      if (u + 1 < units_.size() && units_[u + 1].member == unit.member)
        entry.continuedOn = units_[u + 1].page;
      if (!unit.repeated) {
        PaperNode& h = layout_.nodes[members_[unit.member].index];
        if (unit.member == kTop) {
          h.page = 1, h.row = 1, h.place = 1, h.x = x, h.y = y;
        } else {
          h.ownPage = page, h.ownX = x, h.ownY = y;
        }
      }
      p.heads.push_back(entry);
      p.left = std::min(p.left, team.left);
      p.right = std::max(p.right, team.left + hs.Width());
      p.bottom = std::min(p.bottom, y + hs.bottom);
      p.oversized = p.oversized || !Fits(hs);
      heads_.push_back({unit.member, x, y, 1, unit.firstChild, unit.endChild});
    }
    visits_.assign(heads_.rbegin(), heads_.rend());
    places_.clear();
    while (!visits_.empty()) {
      const Visit v = visits_.back();
      visits_.pop_back();
      const Member& m = members_[v.member];
      // Places are numbered in visiting order, which is left to right in
      // every row; a team cut from the page ends the walk down its branch.
      if (v.row > 1) {
        if (places_.size() < static_cast<size_t>(v.row))
          places_.resize(static_cast<size_t>(v.row), 0);
        layout_.nodes[m.index].place = ++places_[static_cast<size_t>(v.row - 1)];
        if (m.cut) continue;
      }
      for (size_t k = v.endChild; k-- > v.firstChild;) {
        const uint32_t c = m.firstChild + static_cast<uint32_t>(k);
        const Member& child = members_[c];
        PaperNode& pc = layout_.nodes[child.index];
        pc.page = page;
        pc.row = static_cast<int16_t>(v.row + 1);
        pc.x = v.x + child.dx;
        pc.y = v.y + child.dy;
        pc.attach = child.attach;
        visits_.push_back({c, pc.x, pc.y, pc.row, 0, child.childCount});
      }
    }
    layout_.pages.push_back(std::move(p));
  }

  static constexpr int kMaxPages = 32767;
  // Pages a team may still join: enough for the sibling teams of a page
  // and their own teams, few enough to keep the packing linear.
  static constexpr size_t kOpenPages = 32;

  const NodeTree& tree_;
  const ChartOptions& options_;
  PaperLayout layout_;
  double usableWidth_ = kUnbounded;
  double usableHeight_ = kUnbounded;
  size_t oneColumn_ = kOneColumnStack;
  size_t oneLinkColumn_ = kOneColumnStack;
  // The tree laid out, in level order; nothing is added once it is gathered.
  std::vector<Member> members_;
  // The parts of every split team, by place; empty for the others.
  struct Part {
    uint32_t firstChild, endChild;
    Shape shape;
  };
  std::vector<std::vector<Part>> parts_;
  std::vector<Unit> units_;
  // Pages cut every N levels: the page every team head heads, by place.
  std::vector<int16_t> levelPage_;
  // Scratch of Compute: the places of the stacked and the row children,
  // and the row's items (the stack first) with their extents and places.
  struct Item {
    double left, right, bottom, anchor;
  };
  std::vector<uint32_t> stack_, row_;
  std::vector<Item> items_;
  // Scratch of PutOn and PlacePage: the skyline being made, and the walk
  // down a page's teams with the places taken in every row.
  std::vector<OpenPage::Step> skyline_;
  struct Visit {
    uint32_t member;
    double x, y;
    int16_t row;
    uint32_t firstChild, endChild;
  };
  std::vector<Visit> heads_, visits_;
  std::vector<int16_t> places_;
};

}  // namespace

PaperSize PaperSizeOf(Paper paper, bool landscape) {
  PaperSize portrait;
  switch (paper) {
    case Paper::A4:
      portrait = {0.210, 0.297};
      break;
    case Paper::A3:
      portrait = {0.297, 0.420};
      break;
    case Paper::Letter:
      portrait = {8.5 * 0.0254, 11 * 0.0254};
      break;
    case Paper::Legal:
      portrait = {8.5 * 0.0254, 14 * 0.0254};
      break;
  }
  return landscape ? PaperSize{portrait.height, portrait.width} : portrait;
}

const PaperNode& PaperLayout::Of(const Node& node) const { return nodes[I(node)]; }

PaperLayout LayOutPaperPages(const NodeTree& tree, const ChartOptions& options, bool bounded) {
  if (tree.Empty()) return {};
  return Planner(tree, options, bounded).Run();
}

void WritePaperTags(NodeTree& tree, const PaperLayout& layout) {
  WritePaperTags(tree, layout, 1, tree.Count() + 1);
}

void WritePaperTags(NodeTree& tree, const PaperLayout& layout, int from, int to) {
  // Each Tag is written into one buffer, room enough for every item, and
  // copied out at its own size.
  char buf[512];
  char* o = buf;
  auto name = [&](std::string_view n) { o = std::copy(n.begin(), n.end(), o); };
  auto item = [&](std::string_view n, long value) {
    name(n);
    o = WriteIntegerText(o, value);
  };
  // A coordinate's value as its text reads back; false without one.
  auto coordinate = [&](std::string_view n, double value, double& said) {
    name(n);
    char* text = o;
    bool known = false;
    o = WriteDoubleText(o, value, said, known);
    return known || ReadDouble(std::string_view(text, static_cast<size_t>(o - text)), said);
  };
  for (int index = from; index < to; ++index) {
    Node& node = tree.Item(index);
    const PaperNode& p = layout.Of(node);
    o = buf;
    item("FirstPageLevel=", p.row ? p.row : node.Depth() + 1);
    item("SecondPageLevel=", p.ownPage ? 1 : 0);
    item("SyblingNumber=", node.SiblingPosition() + 1);
    if (p.page) item("FirstPageNumber=", p.page);
    if (p.ownPage) item("SecondPageNumber=", p.ownPage);
    if (p.page) item("FirstPagePosition=", p.place);
    if (p.ownPage) item("SecondPagePosition=", 1);
    Node::Point first;
    bool kept = false;
    if (p.page) {
      kept = coordinate("FirstX=", p.x, first.x);
      kept = coordinate("FirstY=", p.y, first.y) && kept;
    }
    if (p.ownPage) {
      name("SecondX=");
      o = WriteDoubleText(o, p.ownX);
      name("SecondY=");
      o = WriteDoubleText(o, p.ownY);
    }
    // Every item is written once, in order, and a number holds no letter
    // of an item name: FirstX and FirstY read back as their numbers, which
    // are kept beside the Tag for the builder.
    if (kept)
      node.SetTag(std::string(buf, o), first);
    else
      node.SetTag(std::string(buf, o));
  }
}

}  // namespace tavlen
