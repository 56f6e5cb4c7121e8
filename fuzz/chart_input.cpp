#include "chart_input.h"

#include <string>
#include <string_view>

#include "datasource/text_reader.h"
#include "fuzz_support.h"
#include "hierarchy/tree_loading.h"
#include "hostif/message_log.h"
#include "localization/text_folding.h"

namespace tavlen::fuzz {

namespace {

ChartOptions OptionsFrom(uint8_t choice) {
  ChartOptions options;
  options.pageRule = static_cast<PageRule>(choice % 5);
  options.levels = 2 + (choice / 5) % 8;  // 2 to 9
  options.paper = static_cast<Paper>((choice / 40) % 4);
  options.landscape = (choice & 0x20) == 0;
  // Compact teams go with every rule but "new page after N levels".
  options.compact = (choice & 0x40) != 0 && !options.NewPageAfterLevels();
  options.allTrees = (choice & 0x80) != 0;
  return options;
}

}  // namespace

bool ReadChartInput(const uint8_t* data, size_t size, ChartInput& input) {
  if (size < 1) return false;
  input.options = OptionsFrom(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (!ReadTextTable(text, input.records)) return false;
  // The labels the command line shows by default: the "Name" and
  // "Department" columns that the file has.
  input.options.displayColumns.clear();
  for (const std::string& column : input.records.Columns()) {
    if (EqualsIgnoringCase(column, "Name") || EqualsIgnoringCase(column, "Department"))
      input.options.displayColumns.push_back(column);
  }
  return true;
}

bool LoadChartTree(ChartInput& input, NodeTree& tree) {
  MessageLog log;
  LoadReport report;
  const std::string folder = ScratchFolderPath();
  const TreeSource source =
      DataFileTreeSource(folder + "/input.csv", folder + "/input.csv", folder);
  return LoadTree(input.records, input.options, source, tree, log, &report) && !tree.Empty();
}

}  // namespace tavlen::fuzz
