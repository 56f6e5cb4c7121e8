// The whole path of `tavlen layout FILE` from CSV text: read the rows, load
// the tree, lay it out. The first byte chooses the page rule (all five),
// its level count, the paper and the compact teams; the rest is the file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "datasource/record_set.h"
#include "datasource/text_reader.h"
#include "fuzz_support.h"
#include "hierarchy/chart_options.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/tag_record.h"
#include "hierarchy/tree_loading.h"
#include "hostif/error_reporter.h"
#include "hostif/message_log.h"
#include "layout/extents.h"
#include "layout/hierarchy_map.h"
#include "layout/layout_run.h"
#include "localization/text_folding.h"

namespace {

tavlen::ChartOptions OptionsFrom(uint8_t choice) {
  tavlen::ChartOptions options;
  options.pageRule = static_cast<tavlen::PageRule>(choice % 5);
  options.levels = 2 + (choice / 5) % 8;  // 2 to 9
  options.paper = static_cast<tavlen::Paper>((choice / 40) % 4);
  options.landscape = (choice & 0x20) == 0;
  // Compact teams go with every rule but "new page after N levels".
  options.compact = (choice & 0x40) != 0 && !options.NewPageAfterLevels();
  options.allTrees = (choice & 0x80) != 0;
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  tavlen::fuzz::SilenceErrorReports();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  tavlen::ChartOptions options = OptionsFrom(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  tavlen::RecordSet records;
  if (!tavlen::ReadTextTable(text, records)) return 0;
  // The labels the command line shows by default: the "Name" and
  // "Department" columns that the file has.
  options.displayColumns.clear();
  for (const std::string& column : records.Columns()) {
    if (tavlen::EqualsIgnoringCase(column, "Name") ||
        tavlen::EqualsIgnoringCase(column, "Department"))
      options.displayColumns.push_back(column);
  }
  tavlen::MessageLog log;
  tavlen::LoadReport report;
  const std::string folder = tavlen::fuzz::ScratchFolderPath();
  const tavlen::TreeSource source =
      tavlen::DataFileTreeSource(folder + "/input.csv", folder + "/input.csv", folder);
  tavlen::NodeTree tree;
  if (!tavlen::LoadTree(records, options, source, tree, log, &report) || tree.Empty()) return 0;
  // A tree that loaded is within every bound of the layout (an input this
  // short cannot hold 32,767 people): any failure the passes trap and
  // report is a fault of theirs, and so is a place that is not a number.
  tavlen::LayoutRun run;
  {
    tavlen::ScopedErrorCapture capture;
    tavlen::BuildHierarchyMap(tree, options, run);
    if (options.AutoScale()) tavlen::SetGlobalMinMaxRanges(tree, run);
    if (!capture.reports.empty()) {
      std::fprintf(stderr, "layout reported: %s: %s\n", capture.reports[0].procedureSource.c_str(),
                   capture.reports[0].description.c_str());
      std::abort();
    }
  }
  for (const tavlen::Node& node : tree) {
    const std::string& tag = node.Tag();
    if (!std::isfinite(tavlen::GetNodeFirstX(tag)) || !std::isfinite(tavlen::GetNodeFirstY(tag)) ||
        !std::isfinite(tavlen::GetNodeSecondX(tag)) ||
        !std::isfinite(tavlen::GetNodeSecondY(tag))) {
      std::fprintf(stderr, "layout placed node %d at no number: %s\n", node.Index(), tag.c_str());
      std::abort();
    }
  }
  return 0;
}
