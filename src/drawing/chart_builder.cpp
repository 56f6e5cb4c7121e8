#include "drawing/chart_builder.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "drawing/connect_points.h"
#include "drawing/node_placement.h"
#include "hierarchy/key_record.h"
#include "hierarchy/load_report.h"
#include "hierarchy/tag_record.h"
#include "hostif/trap.h"
#include "layout/extents.h"
#include "layout/hierarchy_map.h"
#include "layout/page_rows.h"
#include "layout/paper_layout.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"

namespace tavlen {

namespace {

// Set-up of every new sheet.
constexpr int32_t kNewSheetSizeCode = 13;
constexpr int32_t kNewSheetFlag = -1;
constexpr int32_t kFittedSheetSizeCode = -2;
// Settings 1 and 2 of every connector.
constexpr double kConnectorSetting = 0.005;
// The text-only symbol of the page links and page numbers, and the size of
// its text (for the clickable area of a link).
constexpr const char* kPageTextSymbol = "PageText.sym";
constexpr int32_t kPlacementMode = 4;
constexpr double kPageTextSize = 0.0026;
// Centre of a "continued on page" line below its box, of a "from page"
// line above the box top, and of the page number above the sheet's bottom.
constexpr double kContinuedDrop = 0.003;
constexpr double kFromRise = kBoxHeight + 0.005;
constexpr double kPageNumberRise = 0.007;
// Gap between the connector under a head and its "continued on page" line.
constexpr double kBesideConnector = 0.001;

// `text` with "%1" and "%2" replaced.
std::string Filled(std::string text, const std::string& one, const std::string& two = {}) {
  for (auto [mark, value] : {std::pair{"%1", &one}, std::pair{"%2", &two}}) {
    const size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, 2, *value);
  }
  return text;
}

const char* ConnectPointName(Attach attach) {
  switch (attach) {
    case Attach::Left:
      return "LeftPoint";
    case Attach::Right:
      return "RightPoint";
    case Attach::Top:
      break;
  }
  return "TopPoint";
}

// Asks for the cache lines of `size` bytes at `at` ahead of their use.
void Prefetch(const void* at, size_t size) {
  constexpr uintptr_t kLine = 64;
  const uintptr_t start = reinterpret_cast<uintptr_t>(at);
  for (uintptr_t line = start & ~(kLine - 1); line < start + size; line += kLine)
    __builtin_prefetch(reinterpret_cast<const void*>(line));
}

int16_t SymbolIndexOf(const HostDrawingObject& symbol) {
  int32_t index = symbol.Index();
  if (index > 32767 || index < -32768)
    throw Failure(6, "Overflow: symbol index " + std::to_string(index));
  return static_cast<int16_t>(index);
}

std::shared_ptr<HostConnector> NewConnector(HostKindCollection& connectors) {
  std::shared_ptr<HostConnector> c = connectors.AddConnector();
  c->SetSetting1(kConnectorSetting);
  c->SetSetting2(kConnectorSetting);
  return c;
}

// The collections of the sheet being drawn.
struct SheetCollections {
  std::shared_ptr<HostKindCollection> connectors;
  std::shared_ptr<HostDrawingObjects> drawingObjects;
  std::shared_ptr<HostKindCollection> symbols;
};

class Builder {
 public:
  Builder(NodeTree& tree, const ChartOptions& options, LayoutRun& layout, DrawingRun& run,
          MessageService& messages)
      : tree_(tree), options_(options), layout_(layout), run_(run), messages_(messages) {}

  bool Build() {
    RefuseTooManyPages();
    run_.objSymbolPlacer = run_.makeSymbolPlacer ? run_.makeSymbolPlacer()
                                                 : std::make_shared<PassThroughSymbolPlacer>();
    run_.chosenMarks.clear();  // each build learns its own symbols' marks
    if (layout_.paper) return BuildPaperPages(*layout_.paper);
    NewSheet(1);
    if (options_.AutoScale()) FitFirstSheet();
    int16_t depth = LayoutDepth(tree_, options_);
    PageRowIndex rows(tree_);
    for (int16_t page = 1; page <= layout_.iPageCount; ++page) {
      if (page > 1) NewSheet(page);
      if (options_.NewPageAfterLevels()) AddBookmark(rows, page);
      for (int16_t row = 1; row <= depth; ++row) {
        for (Node* node : rows.Nodes(page, row)) {
          if (row == 1 && !PlaceHead(*node, page)) return false;
          bool lastRowOfPage = options_.NewPageAfterLevels() && row == depth;
          if (node->ChildCount() > 0 && !lastRowOfPage && !PlaceChildren(*node, page)) return false;
        }
      }
      if (options_.NewPageAfterLevels() && options_.pageLinks)
        PlaceLevelPageTexts(rows, page, depth);
    }
    SheetDrawn();
    run_.objSheet.reset();
    return true;
  }

 private:
  void RefuseTooManyPages() const {
    const long pages = layout_.paper ? static_cast<long>(layout_.paper->pages.size())
                                     : static_cast<long>(layout_.iPageCount);
    std::shared_ptr<HostDocument> document = run_.objApp->ActiveDocument();
    const long sheets = document ? static_cast<long>(document->Sheets()->Count()) : 0;
    if (sheets + pages > kMaxChartPages) {
      throw Failure(6, "the chart would take " + CountText(pages) + " pages" +
                           (sheets > 0 ? " beside the document's " + CountText(sheets) + " sheets"
                                       : std::string()) +
                           "; a document takes at most " + CountText(kMaxChartPages) +
                           " (a new document has room for it)");
    }
  }

  // Nothing is drawn on a sheet once the next is begun: every page's boxes,
  // connectors and texts go on the sheet of that page.
  void SheetDrawn() const {
    if (run_.sheetDrawn && run_.objSheet) run_.sheetDrawn(run_.objSheet);
  }

  void NewSheet(int16_t page) {
    if (page > 1) SheetDrawn();
    std::shared_ptr<HostDocument> document = run_.objApp->ActiveDocument();
    if (!document) throw Failure(91, "Object variable or With block variable not set: no document");
    std::string name = CreateUniqueSheetName(run_, *document);
    run_.objSheet = document->Sheets()->Add(name);
    run_.objSheet->Activate();
    std::shared_ptr<HostSheetSetup> setup = run_.objSheet->Setup();
    setup->SetSizeCode(kNewSheetSizeCode);
    setup->SetFlag(kNewSheetFlag);
    run_.objSheet->SetSheetFlag(false);
    std::shared_ptr<HostSheet> current = page == 1 ? document->CurrentSheet() : run_.objSheet;
    if (!current) throw Failure(91, "Object variable or With block variable not set: no sheet");
    sheet_.connectors = current->ObjectsOfKind(kKindConnectors);
    sheet_.drawingObjects = current->DrawingObjects();
    sheet_.symbols = run_.objSheet->ObjectsOfKind(kKindSymbols);
  }

  void FitFirstSheet() {
    SetGlobalMinMaxRanges(tree_, layout_);
    std::shared_ptr<HostSheetSetup> setup = run_.objSheet->Setup();
    SheetSize size = SheetSizeForExtents(layout_);
    setup->SetSizeCode(kFittedSheetSizeCode);
    setup->SetHeight(size.height);
    setup->SetWidth(size.width);
    run_.objApp->View()->Fit();
    DrawingOffsets o = CentredOffsets(layout_, setup->Width(), setup->Height());
    dx_ = o.dOffsetX;
    dy_ = o.dOffsetY;
  }

  bool PlaceHead(Node& node, int16_t page) {
    if (!options_.AutoScale() && !layout_.paper) {
      PagePoint head = CoordinatesOnPage(node.Tag(), page, 1);
      std::shared_ptr<HostSheetSetup> setup = run_.objSheet->Setup();
      DrawingOffsets o = PageHeadOffsets(head.x, head.y, setup->Width(), setup->Height());
      dx_ = o.dOffsetX;
      dy_ = o.dOffsetY;
    }
    std::shared_ptr<HostDrawingObject> symbol =
        PlaceNode(run_, messages_, node, dx_, dy_, page, true);
    if (!symbol) return false;
    NotePlaced(node, *symbol);
    return true;
  }

  // A box is on the sheet: its Key learns the symbol's index, and the run
  // counts it.
  void NotePlaced(Node& node, const HostDrawingObject& symbol) {
    SetSymbolIndex(tree_, node, SymbolIndexOf(symbol));
    if (run_.boxPlaced) run_.boxPlaced();
  }

  // Pages cut by levels get one bookmark each, named by the page's head and
  // held by the page that head continues from. The sheets stay as they are.
  void AddBookmark(const PageRowIndex& rows, int16_t page) {
    const std::span<Node* const> heads = rows.Nodes(page, 1);
    const Node* head = heads.empty() ? nullptr : heads.front();
    const int parent = page == 1 || !head ? 0 : GetFirstPageNumber(head->Tag());
    run_.outline.pages.push_back(
        {head ? head->Text() : run_.objSheet->Name(), parent < page ? parent : 0, page});
  }

  // Pages cut by levels, when asked for their links: "from page M: manager"
  // above the head of every page but the first, "continued on page N" under
  // every box of the last row whose team goes on elsewhere, "Page k of n" at
  // the foot.
  void PlaceLevelPageTexts(const PageRowIndex& rows, int16_t page, int16_t depth) {
    if (page > 1) {
      for (Node* head : rows.Nodes(page, 1)) {
        const int16_t from = GetFirstPageNumber(head->Tag());
        if (!head->Parent() || from < 1 || from == page) continue;
        PlaceFromLink(head->Parent()->Text(), GetNodeSecondX(head->Tag()),
                      GetNodeSecondY(head->Tag()), page, from);
      }
    }
    for (Node* box : rows.Nodes(page, depth)) {
      const int16_t to = GetSecondPageNumber(box->Tag());
      if (box->ChildCount() == 0 || to < 1 || to == page) continue;
      PlaceContinuedLink(GetNodeFirstX(box->Tag()), GetNodeFirstY(box->Tag()), page, to, false);
    }
    PlacePageNumber(page, layout_.iPageCount);
  }

  // Pages of paper, or compact teams on one page: every page's heads, the
  // part of each one's team that is on the page box by box, then the page's
  // link texts and number.
  bool BuildPaperPages(const PaperLayout& paper) {
    const int16_t pages = static_cast<int16_t>(paper.pages.size());
    entryOf_.assign(static_cast<size_t>(tree_.Count()), {});
    std::vector<Node*> queue;
    for (int16_t page = 1; page <= pages; ++page) {
      const PaperPage& p = paper.pages[static_cast<size_t>(page - 1)];
      NewSheet(page);
      SizePaperSheet(paper, p);
      queue.clear();
      for (const PaperHead& head : p.heads)
        if (!PlacePaperHead(head, page)) return false;
      for (const PaperHead& head : p.heads) {
        if (head.firstChild == head.endChild) continue;
        if (!PlaceChildren(*head.node, page, &paper, head.firstChild, head.endChild)) return false;
        const auto& children = head.node->Children();
        queue.insert(queue.end(), children.begin() + head.firstChild,
                     children.begin() + head.endChild);
      }
      for (size_t q = 0; q < queue.size(); ++q) {
        Node& node = *queue[q];
        if (node.ChildCount() == 0 || paper.Of(node).ownPage) continue;
        if (!PlaceChildren(node, page, &paper)) return false;
        queue.insert(queue.end(), node.Children().begin(), node.Children().end());
      }
      // Pages cut by levels have bookmarks, and their link texts when asked.
      if (paper.paper.width > 0 || options_.NewPageAfterLevels())
        PlacePageTexts(paper, page, queue, paper.paper.width > 0 || options_.pageLinks);
    }
    SheetDrawn();
    run_.objSheet.reset();
    return true;
  }

  // A head of a page of paper: at its Tag's place, or, drawn again on a
  // later part of its team, at that part's place.
  bool PlacePaperHead(const PaperHead& head, int16_t page) {
    if (!head.repeated) return PlaceHead(*head.node, page);
    std::shared_ptr<HostDrawingObject> symbol =
        PlaceNodeAt(run_, messages_, *head.node, head.x + dx_, head.y + dy_);
    if (!symbol) return false;
    NotePlaced(*head.node, *symbol);
    return true;
  }

  void SizePaperSheet(const PaperLayout& paper, const PaperPage& p) {
    std::shared_ptr<HostSheetSetup> setup = run_.objSheet->Setup();
    const bool levels = options_.NewPageAfterLevels() && !p.heads.empty();
    if (paper.paper.width <= 0 && !levels) {
      if (options_.AutoScale()) return FitFirstSheet();
      DrawingOffsets o = PageHeadOffsets(0, 0, setup->Width(), setup->Height());
      dx_ = o.dOffsetX;
      dy_ = o.dOffsetY;
      return;
    }
    // A team too large for the paper even alone, or a team of a page cut by
    // levels that is larger than a new sheet, gets a sheet it fits on, with
    // room for the page's texts.
    double width = paper.paper.width, height = paper.paper.height;
    if (levels) width = setup->Width(), height = setup->Height();
    if (p.oversized || levels) {
      width = std::max(width, p.right - p.left + 2 * kPaperMarginSide);
      height = std::max(height, p.top - p.bottom + kPaperMarginTop + kPaperMarginBottom);
    }
    if (width != setup->Width() || height != setup->Height()) {
      setup->SetSizeCode(kFittedSheetSizeCode);
      setup->SetWidth(width);
      setup->SetHeight(height);
    }
    dx_ = setup->Width() / 2 - (p.left + p.right) / 2;
    dy_ = setup->Height() - kPaperMarginTop - p.top;
  }

  // "from page M: manager" above every head of a continuation page ("from
  // page M: head" on a later part of a team), "continued on page N" below
  // every link box and beside the connector of every head whose team goes
  // on, and "Page k of n" at the foot, unless `texts` is false. The outline
  // gets an entry for every head, under the entry of the part of the team
  // that holds its link box; a later part's entry goes under the team's
  // first. Then the links.
  void PlacePageTexts(const PaperLayout& paper, int16_t page, const std::vector<Node*>& boxes,
                      bool texts) {
    const PaperPage& p = paper.pages[static_cast<size_t>(page - 1)];
    for (const PaperHead& h : p.heads) {
      const Node& head = *h.node;
      int parent = 0;
      if (h.repeated) {
        parent = EntryOf(head, paper.Of(head).ownPage ? paper.Of(head).ownPage : 1);
      } else if (const Node* team = head.Parent()) {
        while (!paper.Of(*team).ownPage && team->Parent()) team = team->Parent();
        parent = EntryOf(*team, h.from);
      }
      run_.outline.pages.push_back({head.Text(), parent, page});
      if (!h.repeated)
        entryOf_[static_cast<size_t>(head.Index() - 1)] = {
            page, static_cast<int>(run_.outline.pages.size())};
      if (!texts) continue;
      if (h.from > 0) {
        const std::string& name = h.repeated ? head.Text() : head.Parent()->Text();
        PlaceFromLink(name, h.x, h.y, page, h.from);
      }
      if (h.continuedOn > 0) PlaceContinuedLink(h.x, h.y, page, h.continuedOn, true);
    }
    if (!texts) return;
    for (Node* box : boxes) {
      const PaperNode& b = paper.Of(*box);
      if (!b.ownPage || b.ownPage == page || box->ChildCount() == 0) continue;
      PlaceContinuedLink(b.x, b.y, page, b.ownPage, false);
    }
    PlacePageNumber(page, static_cast<long>(paper.pages.size()));
  }

  // The outline entry of the first part of `head`'s team, on `page`.
  int EntryOf(const Node& head, int16_t page) const {
    const TeamEntry& e = entryOf_[static_cast<size_t>(head.Index() - 1)];
    return e.page == page ? e.entry : 0;
  }

  // "from page M: name" above the head at (x, y) of the layout, before the
  // sheet's offsets.
  void PlaceFromLink(const std::string& name, double x, double y, int16_t page, int16_t from) {
    PlaceLink(Filled(fromPageText_, std::to_string(from), name), x + dx_, y + kFromRise + dy_, page,
              from);
  }

  // "continued on page N" below the box at (x, y) of the layout, before the
  // sheet's offsets; under a head, right of the connector that leaves it.
  void PlaceContinuedLink(double x, double y, int16_t page, int16_t to, bool besideConnector) {
    const std::string text = Filled(continuedOnPageText_, std::to_string(to));
    if (besideConnector) x += LinkHalfWidth(text) + kBesideConnector;
    PlaceLink(text, x + dx_, y - kContinuedDrop + dy_, page, to);
  }

  // "Page k of n" at the foot of the current sheet.
  void PlacePageNumber(int16_t page, long pages) {
    PlaceText(Filled(pageOfPagesText_, std::to_string(page), std::to_string(pages)),
              run_.objSheet->Setup()->Width() / 2, kPageNumberRise);
  }

  // The line's estimated half extent, a little generous: the clickable area.
  static double LinkHalfWidth(const std::string& text) {
    return 0.3 * kPageTextSize * static_cast<double>(text.size()) + 0.001;
  }

  void PlaceLink(const std::string& text, double x, double y, int16_t page, int16_t target) {
    PlaceText(text, x, y);
    const double halfWidth = LinkHalfWidth(text);
    run_.outline.links.push_back({page, x - halfWidth, y - kPageTextSize * 0.7, x + halfWidth,
                                  y + kPageTextSize * 0.7, target});
  }

  // A line of text on the current sheet; a host without the text symbol
  // gets the chart without its page texts.
  void PlaceText(const std::string& text, double x, double y) {
    std::shared_ptr<HostDrawingObject> symbol =
        SheetDrawingObjects(run_).PlaceSymbol(kPlacementMode, kPageTextSymbol, x, y);
    if (symbol) InsertText(symbol, text, "");
  }

  // Places `node`'s children from `first` to `end` (all of them by
  // default) and joins each to it.
  bool PlaceChildren(Node& node, int16_t page, const PaperLayout* paper = nullptr, size_t first = 0,
                     size_t end = SIZE_MAX) {
    int16_t index = GetSymbolIndex(node);
    std::shared_ptr<HostConnector> connector = NewConnector(*sheet_.connectors);
    // A parent that is not among the drawing objects is asked of the
    // symbol collection.
    std::shared_ptr<HostDrawingObject> parent;
    if (index >= 1 && index <= sheet_.drawingObjects->Count())
      parent = sheet_.drawingObjects->Item(index);
    if (!parent) parent = sheet_.symbols->Item(index);
    std::shared_ptr<HostDrawingObject> bottom = GetConnectPointObject(run_, parent, "BottomPoint");
    const auto& children = node.Children();
    end = std::min(end, children.size());
    for (size_t k = first; k < end; ++k) {
      Node* child = children[k];
      // Nodes lie in memory in the order of the list, not of the chart:
      // the next boxes' nodes and Keys are fetched while this one is placed.
      if (k + 2 < end) Prefetch(children[k + 2], sizeof(Node));
      if (k + 1 < end) Prefetch(children[k + 1]->Key().data(), children[k + 1]->Key().size());
      // So are the first boxes of the next row, which a team of one (a
      // chain) would otherwise wait for each time.
      const auto& below = child->Children();
      for (size_t g = 0; g < std::min<size_t>(below.size(), 2); ++g)
        Prefetch(below[g], sizeof(Node));
      if (k > first) connector = NewConnector(*sheet_.connectors);
      // Without a mark the host joins the connector to the box's edge.
      connector->AttachEnd(0, bottom, 1, parent);
      std::shared_ptr<HostDrawingObject> symbol =
          PlaceNode(run_, messages_, *child, dx_, dy_, page, false);
      if (!symbol) return false;
      NotePlaced(*child, *symbol);
      const char* point = paper ? ConnectPointName(paper->Of(*child).attach) : "TopPoint";
      std::shared_ptr<HostDrawingObject> top = GetConnectPointObject(run_, symbol, point);
      connector->AttachEnd(1, top, 1, symbol);
    }
    return true;
  }

  NodeTree& tree_;
  const ChartOptions& options_;
  LayoutRun& layout_;
  DrawingRun& run_;
  MessageService& messages_;
  SheetCollections sheet_;
  // The outline entry of the first part of every team on a page of paper,
  // and its page, by its head's collection index: a team's first part is
  // on one page, and thousands of pages look theirs up.
  struct TeamEntry {
    int16_t page = 0;
    int entry = 0;
  };
  std::vector<TeamEntry> entryOf_;
  // The page texts, looked up once: thousands of pages take three or four
  // each.
  const std::string fromPageText_ = ResourceText(kTextFromPage);
  const std::string continuedOnPageText_ = ResourceText(kTextContinuedOnPage);
  const std::string pageOfPagesText_ = ResourceText(kTextPageOfPages);
  double dx_ = 0;
  double dy_ = 0;
};

}  // namespace

bool BuildOrgChart(NodeTree& tree, const ChartOptions& options, LayoutRun& layout, DrawingRun& run,
                   MessageService& messages) {
  return Trap(" zutTavlen.frmWizard:BuildOrgChart", false, [&] {
    if (!run.objApp) throw Failure(91, "Object variable or With block variable not set");
    return Builder(tree, options, layout, run, messages).Build();
  });
}

std::string CreateUniqueSheetName(DrawingRun& run, HostDocument& document) {
  return Trap("zutTavlen.frmWizard:CreateUniqueSheetName", std::string(), [&] {
    std::shared_ptr<HostSheets> sheets = document.Sheets();
    if (run.vChartBaseName.empty()) {
      std::string base = ResourceText(kTextSheetBase) + " ";
      run.vChartBaseName = base + std::to_string(SheetNumbers().FirstFree(document, *sheets, base));
    }
    std::string prefix = run.vChartBaseName + " " + ResourceText(kTextSheetPage) + " ";
    return prefix + std::to_string(run.sheetNumbers.FirstFree(document, *sheets, prefix));
  });
}

}  // namespace tavlen
