#pragma once
// The sample tree as the commands chart it when no data file is given.

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"

namespace tavlen::cli {

// Fills `tree` with the sample, its symbols in the registered host's symbol
// folder (the shipped one when the desktop has no registration for ".zut"
// drawings, or one whose program has no sample symbols: stderr says so). Under "only N levels" it
// keeps levels 1 to N, as loading a data file does.
void LoadSampleTree(NodeTree& tree, const ChartOptions& options);

}  // namespace tavlen::cli
