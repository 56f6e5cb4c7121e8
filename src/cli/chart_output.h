#pragma once
// The shared end of the chart commands: draws a laid-out tree on the
// embedded host and exports its sheets by the output's extension.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "hostif/message_service.h"
#include "hostif/page_outline.h"
#include "layout/layout_run.h"

namespace tavlen::host {
class EmbeddedHost;
class EmbeddedDocument;
}  // namespace tavlen::host

namespace tavlen::cli {

class Progress;

// A chart drawn on a new embedded host.
struct DrawnChart {
  std::shared_ptr<host::EmbeddedHost> host;
  std::shared_ptr<host::EmbeddedDocument> document;  // the sheets the build added
  bool complete = false;                             // every box was drawn
  std::string placementError;  // why the host refused a symbol file, if it did
  PageOutline outline;         // page titles and links of pages of paper
};

// Builds the chart into a new document of a new host whose symbol folder is
// HostSymbolFolder().
DrawnChart DrawChart(NodeTree& tree, const ChartOptions& options, LayoutRun& layout,
                     MessageService& messages);

// Lays out and draws each tree in turn into one new document, each on
// sheets of its own ("Org Chart 1 Page 1", then "Org Chart 2 Page 1", ...).
// `firstLayout`, when given, is the layout of the first tree already built
// with `options` (its Tags hold it): it is not built again.
DrawnChart DrawCharts(const std::vector<NodeTree*>& trees, const ChartOptions& options,
                      MessageService& messages, const LayoutRun* firstLayout = nullptr);

// Why `output` (the -o of `command`) cannot be written, or "" when it can:
// it must be given and end in ".svg", ".pdf", ".png" or ".zut", or be "-"
// (SVG on standard output). Commands check it before reading anything.
std::string ChartOutputProblem(const std::optional<std::string>& output,
                               const std::string& command);

// Makes a host with a new document, builds the chart into it and writes
// `outPath` (".svg" and ".png": one file per sheet, "out-01.svg",
// "out-02.svg", ... when there are several; ".pdf": one page per sheet;
// ".zut": the document itself, which the host window opens). The numbered
// page files replace existing files only with `replacePageFiles` (--force).
// Prints one line on stderr per file written. Returns 0 when the chart was
// drawn and written, 1 when it was not (nothing is written then, and files
// that were there stay as they were), 2 for an output name without a known
// extension.
int DrawAndExport(NodeTree& tree, const ChartOptions& options, LayoutRun& layout,
                  const std::string& outPath, bool replacePageFiles, MessageService& messages);

// The same for several trees (DrawCharts), laid out here but for
// `firstLayout`. `progress`, when given, shows the stages of a long run.
int DrawAndExport(const std::vector<NodeTree*>& trees, const ChartOptions& options,
                  const std::string& outPath, bool replacePageFiles, MessageService& messages,
                  Progress* progress = nullptr, const LayoutRun* firstLayout = nullptr);

// "OUT.zut" (any letter case) saves the host's document instead of
// exporting it, and draws no text.
bool SavesDocument(const std::string& path);

// Writes the sheets of a drawn chart to `outPath` ("-": the one sheet as
// SVG on standard output; a chart of several sheets is refused). Returns
// the exit code.
int ExportChart(const DrawnChart& chart, const std::string& outPath, bool replacePageFiles,
                Progress* progress = nullptr);

}  // namespace tavlen::cli
