#include "cli/data_tree.h"

#include "datasource/data_source.h"
#include "hierarchy/tree_loading.h"
#include "hostif/error_reporter.h"
#include "platform/runtime_paths.h"

namespace tavlen::cli {

std::vector<std::string> DefaultDisplayColumns(const std::vector<std::string>& columns) {
  std::vector<std::string> display;
  for (const std::string& c : columns) {
    if (c == "Name" || c == "Department") display.push_back(c);
  }
  return display;
}

namespace {
std::string ColumnList(const std::vector<std::string>& columns) {
  std::string list;
  for (const std::string& c : columns) list += (list.empty() ? "\"" : ", \"") + c + "\"";
  return list.empty() ? "none" : list;
}
}  // namespace

DataTreeResult ReadDataTree(const std::string& path, ChartOptions& options, bool defaultColumns,
                            NodeTree& tree, MessageLog& log, const std::string& sheet) {
  DataTreeResult result;
  DataFileOpening opening = OpenDataFile(path, {sheet, true});
  if (!opening.result) {
    result.error = opening.result.Describe(path);
    return result;
  }
  if (!opening.note.empty()) log.Info(path + ": " + opening.note);
  RecordSet& records = *opening.records;
  const std::vector<std::string>& columns = records.Columns();
  if (defaultColumns) options.displayColumns = DefaultDisplayColumns(columns);
  std::vector<std::string> needed = {"Name", "Reports To"};
  for (const std::string& c : options.displayColumns) {
    if (!c.empty()) needed.push_back(c);
  }
  for (const std::string& c : needed) {
    if (records.ColumnIndex(c) < 0) {
      result.error =
          path + ": row 1: no column \"" + c + "\" (the columns are " + ColumnList(columns) + ")";
      return result;
    }
  }
  if (!records.RowsWithExtraCells().empty()) {
    const std::vector<long>& rows = records.RowsWithExtraCells();
    std::string list;
    for (size_t i = 0; i < rows.size() && i < 10; ++i)
      list += (i ? ", " : "") + std::to_string(rows[i]);
    if (rows.size() > 10) list += " and " + std::to_string(rows.size() - 10) + " more";
    log.Warning(
        path + (rows.size() > 1 ? ": rows " + list + " hold" : ": row " + list + " holds") +
        " more fields than the header names; the fields beyond the last column are not read");
  }
  ScopedErrorCapture capture;  // a failed load becomes this command's message
  bool loaded = LoadTree(records, options,
                         DataFileTreeSource(path, opening.path, HostSymbolFolder()), tree, log);
  if (!loaded) {
    result.error = path + ": " +
                   (capture.reports.empty() ? std::string("cannot build the chart")
                                            : capture.reports.front().description);
    return result;
  }
  if (tree.Empty()) {
    result.error = path + ": nobody to chart: the list names no one who heads the organisation";
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace tavlen::cli
