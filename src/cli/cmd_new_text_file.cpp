#include <cstdio>

#include "cli/commands.h"
#include "cli/options.h"
#include "datasource/path_helpers.h"
#include "datasource/text_file_template.h"
#include "localization/text_folding.h"

namespace tavlen::cli {

// Writes a staff list that holds only the header line, under a .csv or
// .txt name. An existing file with content is replaced only with --force.
int NewTextFile(const Args& args) {
  ParsedArgs p = ParseArgs(args, PageRule::AutoScale);
  if (!p.error.empty()) return UsageError(p.error);
  if (p.positional.size() != 1 || p.positional[0].empty()) {
    return UsageError("new-text-file takes one file name");
  }
  const std::string& path = p.positional[0];
  // The file holds comma-separated text: under a workbook's name (or none)
  // no program would open it as what it is.
  const std::string ext = FoldCase(GetExtension(StripPath(path)));
  if (StripPath(path).find('.') == std::string::npos || (ext != "csv" && ext != "txt")) {
    return UsageError(path + ": a new text data file is named .csv or .txt");
  }
  if (TextFileHasContent(path) && !p.force) {
    std::fprintf(stderr, "tavlen: %s exists and is not empty; give --force to replace it\n",
                 path.c_str());
    return kExitBadInput;
  }
  if (!PrepareTextfile(path)) return kExitBadInput;  // the error reporter said why
  std::fprintf(stderr, "tavlen: wrote %s\n", path.c_str());
  return kExitOk;
}

}  // namespace tavlen::cli
