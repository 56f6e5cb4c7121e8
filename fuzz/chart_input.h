#pragma once
// The input of the layout targets: one byte of chart options (the page
// rule, its level count, the paper, compact teams, every tree), then a
// CSV staff list, read and loaded as `tavlen layout FILE` does.

#include <cstddef>
#include <cstdint>

#include "datasource/record_set.h"
#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"

namespace tavlen::fuzz {

struct ChartInput {
  ChartOptions options;
  RecordSet records;
};

// False when the input holds no staff list the reader takes.
bool ReadChartInput(const uint8_t* data, size_t size, ChartInput& input);

// Loads the chart's tree from the rows; false when loading refuses them or
// nobody heads the chart. Can be called again for another copy of the tree.
bool LoadChartTree(ChartInput& input, NodeTree& tree);

}  // namespace tavlen::fuzz
