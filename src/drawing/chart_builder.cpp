#include "drawing/chart_builder.h"

#include <vector>

#include "drawing/connect_points.h"
#include "drawing/node_placement.h"
#include "hierarchy/key_record.h"
#include "hostif/trap.h"
#include "layout/extents.h"
#include "layout/hierarchy_map.h"
#include "layout/page_rows.h"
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

// The smallest n from 1 to the sheet count such that no sheet name begins
// with `prefix` followed by the decimal text of n ("P 12" takes 1 and 12),
// else the count + 1.
long FirstFreeNumber(HostSheets& sheets, const std::string& prefix) {
  const int32_t count = sheets.Count();
  std::vector<char> taken(static_cast<size_t>(count) + 1, 0);
  for (int32_t i = 1; i <= count; ++i) {
    const std::string name = sheets.Item(i)->Name();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    long n = 0;
    for (size_t j = prefix.size(); j < name.size(); ++j) {
      const char c = name[j];
      if (c < '0' || c > '9' || (j == prefix.size() && c == '0')) break;
      n = n * 10 + (c - '0');
      if (n > count) break;
      taken[static_cast<size_t>(n)] = 1;
    }
  }
  for (long n = 1; n <= count; ++n)
    if (!taken[static_cast<size_t>(n)]) return n;
  return static_cast<long>(count) + 1;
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
    run_.objSymbolPlacer = run_.makeSymbolPlacer ? run_.makeSymbolPlacer()
                                                 : std::make_shared<PassThroughSymbolPlacer>();
    NewSheet(1);
    if (options_.AutoScale()) FitFirstSheet();
    int16_t depth = LayoutDepth(tree_, options_);
    PageRowIndex rows(tree_);
    for (int16_t page = 1; page <= layout_.iPageCount; ++page) {
      if (page > 1) NewSheet(page);
      for (int16_t row = 1; row <= depth; ++row) {
        for (Node* node : rows.Nodes(page, row)) {
          if (row == 1 && !PlaceHead(*node, page)) return false;
          bool lastRowOfPage = options_.NewPageAfterLevels() && row == depth;
          if (node->ChildCount() > 0 && !lastRowOfPage && !PlaceChildren(*node, page)) return false;
        }
      }
    }
    run_.objSheet.reset();
    return true;
  }

 private:
  void NewSheet(int16_t page) {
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
    if (!options_.AutoScale()) {
      PagePoint head = CoordinatesOnPage(node.Tag(), page, 1);
      std::shared_ptr<HostSheetSetup> setup = run_.objSheet->Setup();
      DrawingOffsets o = PageHeadOffsets(head.x, head.y, setup->Width(), setup->Height());
      dx_ = o.dOffsetX;
      dy_ = o.dOffsetY;
    }
    std::shared_ptr<HostDrawingObject> symbol =
        PlaceNode(run_, messages_, node, dx_, dy_, page, true);
    if (!symbol) return false;
    SetSymbolIndex(tree_, node, SymbolIndexOf(*symbol));
    if (run_.boxPlaced) run_.boxPlaced();
    return true;
  }

  bool PlaceChildren(Node& node, int16_t page) {
    int16_t index = GetSymbolIndex(node);
    std::shared_ptr<HostConnector> connector = NewConnector(*sheet_.connectors);
    // A parent that is not among the drawing objects is asked of the
    // symbol collection.
    std::shared_ptr<HostDrawingObject> parent;
    if (index >= 1 && index <= sheet_.drawingObjects->Count())
      parent = sheet_.drawingObjects->Item(index);
    if (!parent) parent = sheet_.symbols->Item(index);
    std::shared_ptr<HostDrawingObject> bottom = GetConnectPointObject(run_, parent, "BottomPoint");
    bool first = true;
    for (Node* child : node.Children()) {
      if (!first) connector = NewConnector(*sheet_.connectors);
      first = false;
      // Without a mark the host joins the connector to the box's edge.
      connector->AttachEnd(0, bottom, 1, parent);
      std::shared_ptr<HostDrawingObject> symbol =
          PlaceNode(run_, messages_, *child, dx_, dy_, page, false);
      if (!symbol) return false;
      SetSymbolIndex(tree_, *child, SymbolIndexOf(*symbol));
      if (run_.boxPlaced) run_.boxPlaced();
      std::shared_ptr<HostDrawingObject> top = GetConnectPointObject(run_, symbol, "TopPoint");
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
      run.vChartBaseName = base + std::to_string(FirstFreeNumber(*sheets, base));
    }
    std::string prefix = run.vChartBaseName + " " + ResourceText(kTextSheetPage) + " ";
    return prefix + std::to_string(FirstFreeNumber(*sheets, prefix));
  });
}

}  // namespace tavlen
