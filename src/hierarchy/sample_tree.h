#pragma once
// The fixed sample hierarchy charted when no data source is chosen: a root,
// two managers and three positions under each.

#include <string>

#include "hierarchy/node_tree.h"

namespace tavlen {

// Replaces the content of `tree` with the nine sample nodes. Their symbol
// paths are `symbolFolder` + "/" + "Executive.sym", "Manager.sym" or
// "Position.sym"; their labels are texts 1019 and 1020.
void LoadEmptyTree(NodeTree& tree, const std::string& symbolFolder);

}  // namespace tavlen
