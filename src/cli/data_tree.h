#pragma once
// Reading a data file into the chart's tree for the commands that take one:
// open it, check its columns against the choices, load the tree.

#include <string>
#include <vector>

#include "datasource/data_source.h"
#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "hostif/message_log.h"

namespace tavlen::cli {

// The wizard's default display columns: the header's columns named exactly
// "Name" or "Department", in header order.
std::vector<std::string> DefaultDisplayColumns(const std::vector<std::string>& columns);

struct DataTreeResult {
  bool ok = false;
  std::string error;  // why not, naming the file and where in it
};

// Reads `path` into `tree`, from the workbook table `sheet` when it is not
// empty; a workbook of one sheet and no "Employee Database" gives that
// sheet, with a note in `log`. With `defaultColumns` the display columns are
// set from the header as the wizard sets them; otherwise every column named
// in options.displayColumns must exist. Findings that do not stop the load
// (people left out, duplicate names) go to `log`.
DataTreeResult ReadDataTree(const std::string& path, ChartOptions& options, bool defaultColumns,
                            NodeTree& tree, MessageLog& log, const std::string& sheet = {});

}  // namespace tavlen::cli
