#pragma once
// Reading a data file into the chart's tree for the commands that take one:
// open it, check its columns against the choices, load the tree, and say
// what the loading left out.

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "datasource/data_source.h"
#include "hierarchy/chart_options.h"
#include "hierarchy/load_report.h"
#include "hierarchy/node_tree.h"
#include "hostif/message_log.h"

namespace tavlen::cli {

// The default display columns: the header's columns named "Name" or
// "Department" in any letter case, in header order, as the header spells
// them.
std::vector<std::string> DefaultDisplayColumns(const std::vector<std::string>& columns);

struct DataTreeResult {
  bool ok = false;
  std::string error;  // why not, naming the file and where in it
  LoadReport report;  // what the loading left out, and why
};

// Reads `path` into `tree`, from the workbook table `sheet` when it is not
// empty; a workbook of one sheet and no "Employee Database" gives that
// sheet, with a note in `log`. With `defaultColumns` the display columns are
// set from the header (DefaultDisplayColumns; the log says which when the
// header spells them otherwise) and a chart whose every box would be empty
// is refused; otherwise every column named in options.displayColumns must
// exist. Findings that do not stop the load go to `log`. With
// `missingSymbolsGetDefault`, people whose "Symbol" names no file get the
// default box.
DataTreeResult ReadDataTree(const std::string& path, ChartOptions& options, bool defaultColumns,
                            NodeTree& tree, MessageLog& log, const std::string& sheet = {},
                            bool missingSymbolsGetDefault = false);

// Prints `log`, then the reason when `read` failed; kExitOk when the tree
// was read, else kExitBadInput.
int PrintReading(const DataTreeResult& read, const MessageLog& log);

// After the log is printed: the advice that fits the findings (--top or
// --all for several heads, --match loose for near misses), and the exit
// code when the command must stop: --strict and anybody left out, or (for a
// command that draws) a "Symbol" that names no file.
std::optional<int> StopAfterReport(const LoadReport& report, const ParsedArgs& args, bool draws);

}  // namespace tavlen::cli
