#pragma once
// Draws the laid-out hierarchy on new sheets of the host's active document:
// one sheet per page, one symbol per box, one connector per link.

#include <string>

#include "drawing/drawing_run.h"
#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "hostif/message_service.h"
#include "layout/layout_run.h"

namespace tavlen {

// The most sheets a document takes from charts: drawing and writing a page
// costs milliseconds (a PNG page a tenth of a second), so a chart of more
// pages than anyone prints is refused before its first sheet, not after
// minutes of work.
constexpr long kMaxChartPages = 5000;

// Runs after the layout passes. Returns true when every box of every page
// was drawn; false when the build stopped (a symbol not placed, or a
// reported failure, such as a chart that would take the document beyond
// kMaxChartPages sheets). What was drawn stays in the document either way.
bool BuildOrgChart(NodeTree& tree, const ChartOptions& options, LayoutRun& layout, DrawingRun& run,
                   MessageService& messages);

// The name for the next sheet of the run: text 1021, a blank and the first
// free number k (kept in run.vChartBaseName), then a blank, text 1022, a
// blank and the first free page number.
std::string CreateUniqueSheetName(DrawingRun& run, HostDocument& document);

}  // namespace tavlen
