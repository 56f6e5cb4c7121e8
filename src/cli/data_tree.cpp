/*
 * Takes a data file from opening to a loaded tree, and turns what was found into messages and exit
 * codes. ReadDataTree does the work and prints nothing itself: failures go into the result's
 * error, lesser findings into the log and the load report. The caller then hands these to
 * PrintReading and, if that returns kExitOk, to StopAfterReport, which can still end the command
 * although the tree was read.
 */
#include "cli/data_tree.h"

#include <algorithm>
#include <cstdio>

#include "cli/commands.h"
#include "cli/printable_text.h"
#include "cli/stderr_messages.h"
#include "datasource/data_source.h"
#include "hierarchy/key_record.h"
#include "hierarchy/tree_loading.h"
#include "hostif/error_reporter.h"
#include "platform/runtime_paths.h"

namespace tavlen::cli {

std::vector<std::string> DefaultDisplayColumns(const std::vector<std::string>& columns) {
  std::vector<std::string> display;
  for (const std::string& c : columns) {
    if (EqualsIgnoringCase(c, "Name") || EqualsIgnoringCase(c, "Department")) display.push_back(c);
  }
  return display;
}

namespace {
// True for a tree without nodes as well, so the caller tests for an empty tree first and gives
// that case its own message.
bool EveryLabelEmpty(const NodeTree& tree) {
  for (const Node& node : tree) {
    if (!GetAttrib1(node.Key()).empty() || !GetAttrib2(node.Key()).empty()) return false;
  }
  return true;
}

// Quotes each name and joins them with commas: Name and Department give "Name", "Department". An
// empty list gives the word none, so the messages built around it still read as sentences.
std::string ColumnList(const std::vector<std::string>& columns) {
  std::string list;
  for (const std::string& c : columns) list += (list.empty() ? "\"" : ", \"") + c + "\"";
  return list.empty() ? "none" : list;
}
}  // namespace

DataTreeResult ReadDataTree(const std::string& path, ChartOptions& options, bool defaultColumns,
                            NodeTree& tree, MessageLog& log, const std::string& sheet,
                            bool missingSymbolsGetDefault) {
  // The result starts as not ok and is set to ok only at the very end, so each early return just
  // has to fill in the error.
  DataTreeResult result;
  DataFileOpening opening = OpenDataFile(path, {sheet, true});
  if (!opening.result) {
    // Sheet and range names come from the file: no control character of
    // theirs reaches the terminal.
    result.error = PrintableText(opening.result.Describe(path));
    return result;
  }
  if (!opening.note.empty()) log.Info(PrintableText(path + ": " + opening.note));
  RecordSet& records = *opening.records;
  const std::vector<std::string>& columns = records.Columns();
  if (defaultColumns) {
    // This overwrites the caller's options, so the later steps and the drawing use the columns
    // chosen here.
    options.displayColumns = DefaultDisplayColumns(columns);
    const bool spelledOtherwise =
        std::any_of(options.displayColumns.begin(), options.displayColumns.end(),
                    [](const std::string& c) { return c != "Name" && c != "Department"; });
    if (spelledOtherwise)
      log.Info(path + ": the boxes show the column" +
               (options.displayColumns.size() == 1 ? " " : "s ") +
               ColumnList(options.displayColumns));
  }
  // These two are needed whatever the boxes show, as people are linked through them. A blank
  // display column is skipped, since it names nothing to look up.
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
    // At most ten row numbers are listed: 13 such rows give the first ten followed by " and 3
    // more".
    for (size_t i = 0; i < rows.size() && i < 10; ++i)
      list += (i ? ", " : "") + std::to_string(rows[i]);
    if (rows.size() > 10) list += " and " + std::to_string(rows.size() - 10) + " more";
    log.Warning(
        path + (rows.size() > 1 ? ": rows " + list + " hold" : ": row " + list + " holds") +
        " more fields than the header names; the fields beyond the last column are not read");
  }
  // Must exist before LoadTree runs and still be alive when the load is checked, because the first
  // report it caught becomes the error text. If it caught none, a general text is used.
  ScopedErrorCapture capture;  // a failed load becomes this command's message
  TreeSource source = DataFileTreeSource(path, opening.path, HostSymbolFolder());
  source.missingSymbolsGetDefault = missingSymbolsGetDefault;
  bool loaded = LoadTree(records, options, source, tree, log, &result.report);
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
  // Only the default choice is refused for empty boxes; columns the user named are charted even if
  // they hold nothing.
  if (defaultColumns && EveryLabelEmpty(tree)) {
    result.error = PrintableText(
        path + ": every box would be empty: the columns " + ColumnList(options.displayColumns) +
        " hold nothing; name the columns to show with --columns (the columns are " +
        ColumnList(columns) + ")");
    return result;
  }
  result.ok = true;
  return result;
}

int PrintReading(const DataTreeResult& read, const MessageLog& log) {
  // The log is printed on failure too, so a warning about extra fields still appears when the load
  // after it fails.
  PrintLog(log);
  if (read.ok) return kExitOk;
  std::fprintf(stderr, "tavlen: %s\n", read.error.c_str());
  return kExitBadInput;
}

std::optional<int> StopAfterReport(const LoadReport& report, const ParsedArgs& args, bool draws) {
  const ChartOptions& options = args.options;
  // This advice and the one on --match only inform: neither ends the command. Someone who already
  // gave --top or --all does not see it.
  if (report.SeveralHeads() && options.wholeOrganisation && !options.allTrees)
    std::fputs("tavlen: give --top NAME to chart one of them, or --all to chart each\n", stderr);
  // A near miss is a manager name not found in the list for which sameLetters holds something.
  const bool nearMisses =
      std::any_of(report.missingManagers.begin(), report.missingManagers.end(),
                  [](const MissingManager& m) { return !m.sameLetters.empty(); });
  if (nearMisses && !options.looseManagerMatch)
    std::fputs(
        "tavlen: give --match loose to link names that differ only in letter case, blanks or "
        "accents\n",
        stderr);
  // Tested before the missing symbols, so when both apply only the --strict message appears.
  // Unlike the symbol test it also stops commands that draw nothing.
  if (args.strict && report.LeftOut() > 0) {
    std::fprintf(
        stderr, "tavlen: --strict: %s left out; nothing written\n",
        (CountText(report.LeftOut()) + (report.LeftOut() == 1 ? " person" : " people")).c_str());
    return kExitBadInput;
  }
  if (draws && !report.missingSymbols.empty() && !report.missingSymbolsDefaulted) {
    std::fputs(
        "tavlen: nothing drawn: give --missing-symbol default to draw the default box for those "
        "rows\n",
        stderr);
    return kExitBadInput;
  }
  return std::nullopt;
}

}  // namespace tavlen::cli
