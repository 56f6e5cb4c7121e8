#pragma once
// The fields of one wizard run that the chart builder, node placement and
// connector attachment share: the host objects, the symbol placer, the
// sheet being drawn, the connect-point list and the chart's base name.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/sheet_numbers.h"
#include "hierarchy/key_record.h"
#include "hostif/host_application.h"
#include "hostif/page_outline.h"
#include "hostif/symbol_placer.h"

namespace tavlen {

// One connect-point mark of the symbol examined last.
struct ConnectPointRecord {
  std::shared_ptr<HostDrawingObject> pointObject;  // the object that carries the mark
  int16_t kind = -2;                               // -2: a "_ConnectPoint" attribute set
  // Where the carrier sits: its 0-based place among the examined object's
  // members, or, inside one of its groups, that group's place and its own
  // place in the group.
  int32_t member = -1;
  int32_t inner = -1;
};

// The mark a full search chose on an object of a known shape, for one
// reference point, and how far every choice it made was from going the
// other way: objects of the same shape get the same answer while that
// margin outweighs the rounding of their coordinates (connect_points.cpp).
struct ChosenMark {
  std::shared_ptr<const void> shape;
  int32_t type = 0;
  int point = 0;
  int32_t member = -1;  // -1: the object has no mark
  int32_t inner = -1;
  double margin = 0;
  double rounding = 0;  // the rounding bound of the object searched
};

struct DrawingRun {
  std::shared_ptr<HostApplication> objApp;
  // The command control whose host context the symbol placer receives.
  std::shared_ptr<HostCommandControl> koCommand1;
  // Makes the symbol placer at the start of every build; a pass-through
  // placer when empty.
  std::function<std::shared_ptr<SymbolPlacer>()> makeSymbolPlacer;

  // Told after every box the build has placed (a window's progress); may be
  // empty.
  std::function<void()> boxPlaced;
  // Told of each sheet of the build, in order, once nothing more is drawn
  // on it (its page can be made meanwhile); may be empty.
  std::function<void(const std::shared_ptr<HostSheet>&)> sheetDrawn;

  std::shared_ptr<SymbolPlacer> objSymbolPlacer;
  // The label lines and symbol file of the box being placed, their room
  // kept from box to box.
  BoxTexts placing;
  std::shared_ptr<HostSheet> objSheet;
  // The drawing-object collection of objSheet, asked of it once per sheet
  // (SheetDrawingObjects), and the sheet it was asked of, held so that no
  // other sheet is ever taken for it.
  std::shared_ptr<HostDrawingObjects> objSheetObjects;
  std::shared_ptr<HostSheet> objSheetObjectsOf;
  // Empty until the first sheet name of the run is made.
  std::string vChartBaseName;
  // The page numbers that the document's sheet names under the base name
  // have taken so far.
  SheetNumbers sheetNumbers;
  // The marks of the symbol searched in full last (iConnectPointCount is
  // its size).
  std::vector<ConnectPointRecord> aConnectPoints;
  // What full searches found, by shape: a few entries, one per symbol
  // file and reference point.
  std::vector<ChosenMark> chosenMarks;
  // Held only while one closest-point search runs.
  std::shared_ptr<HostGeometryService> objGeometryService;
  // Titles of the pages and their links, made by a build with pages of
  // paper; empty otherwise.
  PageOutline outline;
};

}  // namespace tavlen
