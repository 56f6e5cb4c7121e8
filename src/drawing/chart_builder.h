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

// The most sheets a document takes from charts. Page numbers are 16-bit,
// and no chart of the model's 32,767 people needs more pages than it has
// people, so only a document that already holds many sheets reaches it:
// such a chart is refused before its first sheet instead of numbering
// pages past what a page number holds.
constexpr long kMaxChartPages = 32767;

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
