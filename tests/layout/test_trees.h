#pragma once
// Trees the layout tests are built on.

#include <cstdint>
#include <string>

#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "support/tree_building.h"

namespace tavlen::testing {

using test::AddUnder;
using test::OptionsFor;

// Root; Manager 1 over Position 1 to 3; Manager 2 over Position 4 to 6;
// the sorted flags and collection order of the wizard's sample.
void MakeSampleTree(NodeTree& tree);

// One chain of `count` people, each the only subordinate of the one above.
void MakeChain(NodeTree& tree, int count);

// A random staff tree of `count` nodes, the same for the same seed: texts
// drawn from a small pool (duplicates, "\" inside and at the start), some
// sorted parents, a collection order unrelated to the tree, and with
// `secondTree` a second top-level tree beside the first.
void MakeRandomTree(NodeTree& tree, uint32_t seed, int count, bool secondTree);

// A staff list of `count` people as people write them: every manager has
// 1 to 9 reports, and people without reports are mixed among managers.
void MakeStaffTree(NodeTree& tree, uint32_t seed, int count);

// "NewPageAfterLevels 3" and the like, for test names.
std::string RuleName(const ChartOptions& options);

}  // namespace tavlen::testing
