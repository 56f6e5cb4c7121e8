#include "layout/paper_layout.h"

#include <algorithm>
#include <limits>
#include <string>

#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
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
    const size_t n = static_cast<size_t>(tree.Count());
    shape_.resize(n);
    cut_.assign(n, 0);
    dx_.assign(n, 0);
    dy_.assign(n, 0);
    attach_.assign(n, Attach::Top);
    if (bounded) {
      layout_.paper = PaperSizeOf(options.paper, options.landscape);
      usableWidth_ = layout_.paper.width - 2 * kPaperMarginSide;
      usableHeight_ = layout_.paper.height - kPaperMarginTop - kPaperMarginBottom;
      // On paper a stack takes one column as long as it fits under a head:
      // narrow teams pack side by side onto fewer pages.
      const double below = usableHeight_ - kBoxHeight - kPaperRowPitch - kLinkTextRoom;
      oneColumn_ = std::max<size_t>(kOneColumnStack,
                                    static_cast<size_t>(std::max(0.0, below / kStackPitch)) + 1);
    }
    layout_.nodes.resize(n);
  }

  PaperLayout Run() {
    const Node& top = *tree_.Item(1).Root();
    CutTeams(top);
    MakePages(top);
    return std::move(layout_);
  }

 private:
  bool Fits(const Shape& s) const {
    return s.Width() <= usableWidth_ + kTolerance && s.Height() <= usableHeight_ + kTolerance;
  }
  bool Stacked(const Node& child) const {
    return options_.compact && (child.ChildCount() == 0 || cut_[I(child)]);
  }

  // The shape of `node`'s part of its page, with the offsets of its
  // children from it; children that head pages of their own count as
  // single boxes.
  void Compute(const Node& node) {
    Shape s;
    stack_.clear();
    row_.clear();
    for (const Node* c : node.Children()) (Stacked(*c) ? stack_ : row_).push_back(c);
    items_.clear();
    size_t columns = stack_.size() <= oneColumn_ ? 1 : 2;
    size_t rows = (stack_.size() + columns - 1) / std::max<size_t>(columns, 1);
    // A stack that holds link boxes leaves room for their "continued" lines.
    bool links = false;
    for (const Node* c : stack_) links = links || cut_[I(*c)];
    const double pitch = links ? kLinkStackPitch : kStackPitch;
    if (!stack_.empty()) {
      const double left = columns == 1 ? -kHalfPitch : -(kColumnOffset + kHalfPitch);
      items_.push_back({left, kColumnOffset + kHalfPitch,
                        -kPaperRowPitch - static_cast<double>(rows - 1) * pitch - kLinkTextRoom,
                        0});
    }
    for (const Node* c : row_) {
      const Shape& cs = shape_[I(*c)];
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
    if (!stack_.empty()) {
      const double spine = items_[next++].anchor;
      for (size_t k = 0; k < stack_.size(); ++k) {
        const size_t column = k / rows;
        const bool rightColumn = columns == 1 || column == 1;
        const size_t i = I(*stack_[k]);
        dx_[i] = spine + (rightColumn ? kColumnOffset : -kColumnOffset);
        dy_[i] = -kPaperRowPitch - static_cast<double>(k % rows) * pitch;
        attach_[i] = rightColumn ? Attach::Left : Attach::Right;
      }
    }
    for (const Node* c : row_) {
      dx_[I(*c)] = items_[next++].anchor;
      dy_[I(*c)] = -kPaperRowPitch;
      attach_[I(*c)] = Attach::Top;
    }
    shape_[I(node)] = s;
  }

  // Bottom up: a subtree that does not fit the paper hands teams on to pages
  // of their own until the rest fits: the smallest team whose leaving is
  // enough, so that the page keeps as much as it can, else the largest.
  void CutTeams(const Node& top) {
    std::vector<const Node*> order{&top};
    for (size_t i = 0; i < order.size(); ++i)
      for (const Node* c : order[i]->Children()) order.push_back(c);
    for (size_t i = order.size(); i-- > 0;) {
      const Node& node = *order[i];
      Compute(node);
      while (!Fits(shape_[I(node)])) {
        const Node* largest = nullptr;
        const Node* enough = nullptr;
        double largestArea = -1, enoughArea = 0;
        for (const Node* c : node.Children()) {
          if (c->ChildCount() == 0 || cut_[I(*c)]) continue;
          const Shape& cs = shape_[I(*c)];
          const double area = cs.Width() * cs.Height();
          if (area > largestArea) largestArea = area, largest = c;
          cut_[I(*c)] = 1;
          Compute(node);
          if (Fits(shape_[I(node)]) && (!enough || area < enoughArea))
            enough = c, enoughArea = area;
          cut_[I(*c)] = 0;
        }
        if (!largest) break;
        cut_[I(enough ? *enough : *largest)] = 1;
        Compute(node);
      }
      // Compute last ran for `node` with the cuts it keeps; its children's
      // offsets are those of that run.
    }
  }

  // The teams of one page, in shelves from the top down, each shelf's
  // heads side by side from the left.
  struct Group {
    std::vector<std::vector<Node*>> shelves;
    int16_t parentPage;
  };

  // Top down, depth first: every page's teams are placed, and the teams cut
  // from it are packed onto as few new pages as they fit: side by side on a
  // shelf while its width allows, then on a new shelf below while the
  // page's height allows, each team where it first fits.
  void MakePages(const Node& top) {
    std::vector<Group> pending{{{{&tree_.Item(top.Index())}}, 0}};
    struct Packing {
      Group group;
      std::vector<double> used, height;  // per shelf
      double total = 0;                  // height of all shelves and the gaps between
    };
    while (!pending.empty()) {
      Group group = std::move(pending.back());
      pending.pop_back();
      if (layout_.pages.size() >= static_cast<size_t>(kMaxPages))
        throw Failure(6, "Overflow: more than 32767 pages");
      const int16_t page = static_cast<int16_t>(layout_.pages.size() + 1);
      std::vector<Node*> cuts = PlacePage(group, page);
      std::vector<Packing> packed;
      for (Node* team : cuts) {
        const double width = shape_[I(*team)].Width(), height = shape_[I(*team)].Height();
        auto putOn = [&](Packing& pk) {
          for (size_t s = 0; s < pk.used.size(); ++s) {
            const double total = pk.total + std::max(0.0, height - pk.height[s]);
            if (pk.used[s] + width > usableWidth_ + kTolerance ||
                total > usableHeight_ + kTolerance)
              continue;
            pk.group.shelves[s].push_back(team);
            pk.used[s] += width;
            pk.total = total;
            pk.height[s] = std::max(pk.height[s], height);
            return true;
          }
          if (pk.total + kShelfGap + height > usableHeight_ + kTolerance) return false;
          pk.group.shelves.push_back({team});
          pk.used.push_back(width);
          pk.height.push_back(height);
          pk.total += kShelfGap + height;
          return true;
        };
        bool placed = false;
        for (Packing& pk : packed)
          if ((placed = putOn(pk))) break;
        if (!placed) packed.push_back({{{{team}}, page}, {width}, {height}, height});
      }
      for (size_t g = packed.size(); g-- > 0;) pending.push_back(std::move(packed[g].group));
    }
  }

  // Places the shelves of `group` on `page`, each centred, and the teams
  // under their heads; returns the teams that continue elsewhere, in
  // reading order.
  std::vector<Node*> PlacePage(const Group& group, int16_t page) {
    PaperPage p;
    p.parentPage = group.parentPage;
    p.top = kBoxHeight;
    p.bottom = 0;
    p.left = 0;
    p.right = 0;
    struct Visit {
      Node* node;
      double x, y;
      int16_t row;
    };
    std::vector<Visit> heads;
    double shelfY = 0;
    for (const std::vector<Node*>& shelf : group.shelves) {
      std::vector<double> anchor(shelf.size(), 0);
      for (size_t i = 1; i < shelf.size(); ++i)
        anchor[i] = anchor[i - 1] + shape_[I(*shelf[i - 1])].right - shape_[I(*shelf[i])].left;
      const double left = anchor.front() + shape_[I(*shelf.front())].left;
      const double right = anchor.back() + shape_[I(*shelf.back())].right;
      const double centre = (left + right) / 2;
      p.left = std::min(p.left, left - centre);
      p.right = std::max(p.right, right - centre);
      double height = 0;
      for (size_t i = 0; i < shelf.size(); ++i) {
        Node* head = shelf[i];
        const Shape& hs = shape_[I(*head)];
        PaperNode& h = layout_.nodes[I(*head)];
        const double x = anchor[i] - centre;
        if (page == 1) {
          h.page = 1, h.row = 1, h.place = 1, h.x = x, h.y = shelfY;
        } else {
          h.ownPage = page, h.ownX = x, h.ownY = shelfY;
        }
        p.heads.push_back(head);
        p.bottom = std::min(p.bottom, shelfY + hs.bottom);
        p.oversized = p.oversized || !Fits(hs);
        heads.push_back({head, x, shelfY, 1});
        height = std::max(height, hs.Height());
      }
      shelfY -= height + kShelfGap;
    }
    std::vector<Visit> visits(heads.rbegin(), heads.rend());
    std::vector<int16_t> places;
    std::vector<Node*> cuts;
    while (!visits.empty()) {
      const Visit v = visits.back();
      visits.pop_back();
      // Places are numbered in visiting order, which is left to right in
      // every row; a team cut from the page ends the walk down its branch.
      if (v.row > 1) {
        if (places.size() < static_cast<size_t>(v.row))
          places.resize(static_cast<size_t>(v.row), 0);
        layout_.nodes[I(*v.node)].place = ++places[static_cast<size_t>(v.row - 1)];
        if (cut_[I(*v.node)]) {
          cuts.push_back(v.node);
          continue;
        }
      }
      const auto& children = v.node->Children();
      for (size_t k = children.size(); k-- > 0;) {
        Node* c = children[k];
        const size_t i = I(*c);
        PaperNode& pc = layout_.nodes[i];
        pc.page = page;
        pc.row = static_cast<int16_t>(v.row + 1);
        pc.x = v.x + dx_[i];
        pc.y = v.y + dy_[i];
        pc.attach = attach_[i];
        visits.push_back({c, pc.x, pc.y, pc.row});
      }
    }
    layout_.pages.push_back(std::move(p));
    return cuts;
  }

  static constexpr int kMaxPages = 32767;

  const NodeTree& tree_;
  const ChartOptions& options_;
  PaperLayout layout_;
  double usableWidth_ = kUnbounded;
  double usableHeight_ = kUnbounded;
  size_t oneColumn_ = kOneColumnStack;
  std::vector<Shape> shape_;
  std::vector<char> cut_;
  std::vector<double> dx_, dy_;
  std::vector<Attach> attach_;
  // Scratch of Compute: the stacked and the row children, and the row's
  // items (the stack first) with their extents and places.
  struct Item {
    double left, right, bottom, anchor;
  };
  std::vector<const Node*> stack_, row_;
  std::vector<Item> items_;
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
  auto item = [](std::string& tag, const char* name, const std::string& value) {
    tag.append(name).append(value);
  };
  for (Node& node : tree) {
    const PaperNode& p = layout.Of(node);
    std::string tag;
    tag.reserve(200);
    const long row = p.row ? p.row : node.Depth() + 1;
    item(tag, "FirstPageLevel=", IntegerText(row));
    item(tag, "SecondPageLevel=", IntegerText(p.ownPage ? 1 : 0));
    item(tag, "SyblingNumber=", IntegerText(node.SiblingPosition() + 1));
    if (p.page) item(tag, "FirstPageNumber=", IntegerText(p.page));
    if (p.ownPage) item(tag, "SecondPageNumber=", IntegerText(p.ownPage));
    if (p.page) item(tag, "FirstPagePosition=", IntegerText(p.place));
    if (p.ownPage) item(tag, "SecondPagePosition=", IntegerText(1));
    if (p.page) {
      item(tag, "FirstX=", DoubleText(p.x));
      item(tag, "FirstY=", DoubleText(p.y));
    }
    if (p.ownPage) {
      item(tag, "SecondX=", DoubleText(p.ownX));
      item(tag, "SecondY=", DoubleText(p.ownY));
    }
    node.SetTag(std::move(tag));
  }
}

}  // namespace tavlen
