#pragma once
// Parsing of the flags that every chart command shares.

#include <optional>
#include <string>
#include <vector>

#include "hierarchy/chart_options.h"

namespace tavlen::cli {

struct ParsedArgs {
  std::vector<std::string> positional;  // arguments that are not flags
  std::optional<std::string> output;    // -o / --output
  std::string sheet;                    // --sheet: the workbook table to read
  bool sample = false;                  // --sample
  bool json = false;                    // --json
  bool force = false;                   // --force
  bool strict = false;                  // --strict: anybody left out is an error
  bool verbose = false;                 // --verbose: the failures' own sources and numbers
  bool help = false;                    // --help / -h
  bool missingSymbolDefault = false;    // --missing-symbol default
  bool columnsGiven = false;            // --columns was given
  bool pageRuleGiven = false;           // one of the page-rule flags was given
  bool compactGiven = false;            // --compact or --no-compact was given
  ChartOptions options;
  std::string error;  // non-empty: a usage error to print
};

// Reads the page rule (--new-page-after N | --only-levels N | --fit |
// --ignore-page-size | --pages, at most one), --paper SIZE, --compact and
// --no-compact (compact is on by default with --pages), --top NAME, --all, --columns A[,B]
// (names trimmed), --match exact|loose, --missing-symbol stop|default,
// --sheet NAME, -o FILE, --sample, --json, --force, --strict, --verbose and
// --help. A value may also follow its option after "=" (--top=Ann).
// `defaultRule` applies when no rule is given.
ParsedArgs ParseArgs(const std::vector<std::string>& args, PageRule defaultRule);

// Prints "tavlen: <error>" and the usage text on stderr; returns kExitUsage.
int UsageError(const std::string& error);

}  // namespace tavlen::cli
