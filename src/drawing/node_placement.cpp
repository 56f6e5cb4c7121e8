/*
 * Turns a node into a drawn box: its Key gives the two label lines and the symbol file, and the
 * sheet's drawing-object collection places the symbol. PlaceNode takes the point from the node
 * plus offsets and PlaceNodeAt from its caller; both end in PlaceBox, which lets the symbol placer
 * work on the symbol before the labels are written. The sheet, the command control and the symbol
 * placer must be set in the DrawingRun first.
 */
#include "drawing/node_placement.h"

#include "hierarchy/key_record.h"
#include "hierarchy/tag_record.h"
#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/text_ids.h"

namespace tavlen {

namespace {
// The one placement mode used: the symbol's insertion point on (x, y).
constexpr int32_t kPlacementMode = 4;

// The placement itself, inside the caller's trap.
std::shared_ptr<HostDrawingObject> PlaceBox(DrawingRun& run, MessageService& messages,
                                            const Node& node, double x, double y) {
  BoxTexts& texts = run.placing;
  ReadBoxTexts(node.Key(), texts);
  std::string& file = texts.file;
  // Tested before the host is asked for anything, so that a run with one of these unset leaves the
  // sheet without a half-made box.
  if (!run.objSheet || !run.koCommand1 || !run.objSymbolPlacer)
    throw Failure(91, "Object variable or With block variable not set");

  std::shared_ptr<HostDrawingObject> symbol =
      SheetDrawingObjects(run).PlaceSymbol(kPlacementMode, file, x, y);
  if (!symbol) {
    messages.Show({ResourceText(kTextSymbolNotPlaced) + ": " + file, ResourceText(kTextTitle),
                   MessageIcon::None, MessageButtons::Ok});
    return nullptr;
  }
  std::shared_ptr<HostContext> context = run.koCommand1->Context();
  run.objSymbolPlacer->Place(context, file, symbol);
  InsertText(symbol, texts.line1, texts.line2);
  return symbol;
}

}  // namespace

HostDrawingObjects& SheetDrawingObjects(DrawingRun& run) {
  // The sheet is noted only after its collection has been fetched, so a fetch that throws is tried
  // again at the next call. A null collection is asked for again too.
  if (run.objSheetObjectsOf != run.objSheet || !run.objSheetObjects) {
    run.objSheetObjects = run.objSheet->DrawingObjects();
    run.objSheetObjectsOf = run.objSheet;
  }
  if (!run.objSheetObjects) throw Failure(91, "Object variable or With block variable not set");
  return *run.objSheetObjects;
}

std::shared_ptr<HostDrawingObject> PlaceNode(DrawingRun& run, MessageService& messages,
                                             const Node& node, double dx, double dy, int16_t page,
                                             bool pageHead) {
  std::shared_ptr<HostDrawingObject> result;
  Trap("zutTavlen.frmWizard:PlaceNode", [&] {
    double x = 0, y = 0;
    // The second point serves only a page head on a later page: page 2 with pageHead false, or
    // page 1 with it true, still uses the first point.
    if (page > 1 && pageHead) {
      x = GetNodeSecondX(node.Tag());
      y = GetNodeSecondY(node.Tag());
    } else {
      GetNodeFirstPoint(node, x, y);
    }
    result = PlaceBox(run, messages, node, x + dx, y + dy);
  });
  return result;
}

std::shared_ptr<HostDrawingObject> PlaceNodeAt(DrawingRun& run, MessageService& messages,
                                               const Node& node, double x, double y) {
  std::shared_ptr<HostDrawingObject> result;
  Trap("zutTavlen.frmWizard:PlaceNode", [&] { result = PlaceBox(run, messages, node, x, y); });
  return result;
}

void InsertText(std::shared_ptr<HostDrawingObject>& symbol, const std::string& line1,
                const std::string& line2) {
  Trap("zutTavlen.frmWizard:InsertText()", [&] {
    if (!symbol) throw Failure(91, "Object variable or With block variable not set");
    // The members one by one: the text object is among the first.
    const size_t count = symbol->DrawingObjectCount();
    // A symbol without a text object keeps what it shows, and no failure is raised.
    for (size_t k = 0; k < count; ++k) {
      const std::shared_ptr<HostDrawingObject> member = symbol->DrawingObject(k);
      if (member->Type() == kTypeTextObject) {
        // The two lines in one buffer whose room is kept: this runs for
        // every box.
        thread_local std::string text;
        // "Ann" and "Sales" become "Ann\rSales"; with an empty second line the carriage return
        // still stands at the end.
        text.assign(line1).append(1, '\r').append(line2);
        member->SetText(text);
        break;
      }
    }
    if (symbol->Type() == kTypePlacedSymbol) symbol->UpdateGraphics();
  });
}

}  // namespace tavlen
