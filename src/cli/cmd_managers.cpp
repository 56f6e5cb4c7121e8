/*
 * Turns a data file into tab-separated rows without building a tree: arguments, file and columns
 * are checked in turn, and the first failure ends the command with its exit code before a row is
 * printed.
 */
#include <cstdio>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/printable_text.h"
#include "datasource/data_source.h"
#include "platform/standard_output.h"

namespace tavlen::cli {

// Lists the candidates for --top: every manager, with the department of the
// first person named as reporting to them, one per line, tab-separated.
int Managers(const Args& args) {
  ParsedArgs p = ParseArgs(args, PageRule::AutoScale);
  if (!p.error.empty()) return UsageError(p.error);
  if (p.positional.size() != 1) return UsageError("managers takes one data file");
  const std::string& path = p.positional[0];
  DataFileOpening opening = OpenDataFile(path, {p.sheet, true});
  if (!opening.result) {
    std::fprintf(stderr, "tavlen: %s\n", PrintableText(opening.result.Describe(path)).c_str());
    return kExitBadInput;
  }
  if (!opening.note.empty())
    std::fprintf(stderr, "tavlen: %s\n", PrintableText(path + ": " + opening.note).c_str());
  // Both columns must be there before the records are searched for managers. A negative index
  // means the header lacks the column; with both missing, only "Name" is reported, since the first
  // miss returns.
  for (const char* column : {"Name", "Reports To"}) {
    if (opening.records->ColumnIndex(column) < 0) {
      std::fprintf(stderr, "tavlen: %s: row 1: no column \"%s\"\n", path.c_str(), column);
      return kExitBadInput;
    }
  }
  for (const ManagerCandidate& c : GetTopLevelManagers(*opening.records)) {
    PrintOutFormatted("%s\t%s\n", PrintableText(c.name).c_str(),
                      PrintableText(c.department).c_str());
  }
  return kExitOk;
}

}  // namespace tavlen::cli
