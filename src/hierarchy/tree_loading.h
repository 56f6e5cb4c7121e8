#pragma once
// Builds the chart's tree from the rows of a data source: one node per named
// person, each under the person named in their "Reports To" cell.

#include <string>

#include "datasource/record_set.h"
#include "hierarchy/chart_options.h"
#include "hierarchy/load_report.h"
#include "hierarchy/node_tree.h"
#include "hostif/message_log.h"

namespace tavlen {

// Where the rows came from: the file named in the log, and the folders a
// bare symbol file name is looked for in.
struct TreeSource {
  std::string fileName;
  std::string dataFolder;
  std::string hostSymbolFolder;
  // A "Symbol" that names no file gets the default box instead of being
  // kept as written (which the host then refuses to place).
  bool missingSymbolsGetDefault = false;
};

// The source of rows read from the file typed as `typedPath` and found at
// `foundPath`: bare symbol names are looked for beside that file first
// ("." for a name without a folder), then in `hostSymbolFolder`.
TreeSource DataFileTreeSource(const std::string& typedPath, const std::string& foundPath,
                              const std::string& hostSymbolFolder);

// Replaces the content of `tvwHierarchy` with the people of `rsDataSource`.
//  - Key: [record number ";"] first label "^" second label "^" symbol path,
//    labels from options.displayColumns (fewer than two give empty labels),
//    texts escaped so that the Key readers give them back unchanged; the
//    record number for people with a manager, and for a person without one
//    whose Key another such person already has.
//  - Whole organisation: siblings in alphabetical order; people without a
//    manager (also those who name themselves) head their own trees; the
//    chart is the tree of the first node in collection order.
//    Only `topManager`'s part: the children in the order of the rows and
//    nothing but that part.
//  - Left out, with everyone under them: a person whose manager is named
//    nowhere, the people of a circle of managers, every earlier row of a
//    name that occurs twice (the last row counts). `report` (when given)
//    holds one finding per cause and `log` its words (WriteLoadReport).
//  - "Only N levels" keeps levels 1 to N.
// A failure (a missing "Name", "Reports To" or display column, a chart of
// more than 32,767 people, an unknown top manager) is reported under
// "zutTavlen.frmWizard:LoadTree" and gives false. The 32,767 count what is
// charted: a longer list loads when the part asked for fits.
bool LoadTree(RecordSet& rsDataSource, const ChartOptions& options, const TreeSource& source,
              NodeTree& tvwHierarchy, MessageLog& log, LoadReport* report = nullptr);

}  // namespace tavlen
