/*
 * Reads the arguments once from left to right into a ParsedArgs and stops at the first error,
 * which is stored as text and not printed. Rules that hang on two flags together are settled after
 * the loop, so those flags may come in either order. A caller has to test `error` before it uses
 * the other fields, which are only partly filled when it is set.
 */
#include "cli/options.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <utility>

#include "cli/commands.h"
#include "cli/help_text.h"

namespace tavlen::cli {

namespace {
// Only blanks and tabs at the ends go: " Job title " becomes "Job title". Text of nothing but
// blanks gives "".
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool ParseLevels(const std::string& text, int& levels) {
  // One character is compared, not a number converted, so "10", "02" and "+3" are all refused and
  // nothing can overflow. `levels` keeps its value on failure.
  if (text.size() != 1 || text[0] < '2' || text[0] > '9') return false;
  levels = text[0] - '0';
  return true;
}
// "A4", "A3", "Letter" or "Legal", letter case ignored, optionally followed
// by "-portrait" or "-landscape" (landscape when not said).
bool ParsePaper(std::string text, ChartOptions& options) {
  // The cast to unsigned char is needed: std::tolower is undefined for the negative values a plain
  // char may hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Set anew on each call, so a later "--paper A3" does not inherit portrait from an earlier one.
  options.landscape = true;
  for (auto [suffix, landscape] : {std::pair{"-portrait", false}, std::pair{"-landscape", true}}) {
    const std::string s = suffix;
    // The size test keeps the subtraction from wrapping round. "a4-portrait" has 11 characters and
    // the suffix 9, so the comparison starts at 2 and "a4" is left to look up.
    if (text.size() > s.size() && text.compare(text.size() - s.size(), s.size(), s) == 0) {
      text.resize(text.size() - s.size());
      options.landscape = landscape;
    }
  }
  static const std::pair<const char*, Paper> kPapers[] = {
      {"a4", Paper::A4}, {"a3", Paper::A3}, {"letter", Paper::Letter}, {"legal", Paper::Legal}};
  for (const auto& [name, paper] : kPapers) {
    if (text == name) {
      options.paper = paper;
      return true;
    }
  }
  return false;
}

}  // namespace

ParsedArgs ParseArgs(const std::vector<std::string>& args, PageRule defaultRule) {
  ParsedArgs p;
  p.options.pageRule = defaultRule;
  // Counts flags, not differing rules: "--fit --fit" is an error too. The default rule does not
  // count as given.
  auto setRule = [&](PageRule rule) {
    if (p.pageRuleGiven)
      p.error =
          "give at most one of --new-page-after, --only-levels, --fit, --ignore-page-size, --pages";
    p.pageRuleGiven = true;
    p.options.pageRule = rule;
  };
  for (size_t i = 0; i < args.size() && p.error.empty(); ++i) {
    // "--top=Ann" is "--top Ann".
    std::string a = args[i];
    std::optional<std::string> attached;
    // Only the first "=" splits, so "--top=A=B" is --top with the value "A=B". Arguments with a
    // single dash are not split.
    if (a.rfind("--", 0) == 0 && a.find('=') != std::string::npos) {
      attached = a.substr(a.find('=') + 1);
      a = a.substr(0, a.find('='));
    }
    bool attachedTaken = false;
    // Takes the attached value, or else steps `i` on and takes the next argument whatever it looks
    // like; that is how "-o -" works. An option that takes no value must not call this, or the
    // check at the end of the loop is bypassed.
    auto value = [&](const char* what) -> std::string {
      attachedTaken = attached.has_value();
      if (attached) return *attached;
      if (i + 1 >= args.size()) {
        p.error = a + " needs " + what;
        return {};
      }
      return args[++i];
    };
    if (a == "-o" || a == "--output") {
      p.output = value("a file name");
    } else if (a == "--new-page-after" || a == "--only-levels") {
      std::string n = value("a number from 2 to 9");
      // Leaves with the message about the missing value, which the check below would otherwise
      // replace.
      if (!p.error.empty()) break;
      if (!ParseLevels(n, p.options.levels)) {
        p.error = a + " takes a number from 2 to 9, not \"" + n + "\"";
        break;
      }
      setRule(a == "--only-levels" ? PageRule::OnlyLevels : PageRule::NewPageAfterLevels);
    } else if (a == "--fit") {
      setRule(PageRule::AutoScale);
    } else if (a == "--ignore-page-size") {
      setRule(PageRule::IgnorePageSize);
    } else if (a == "--pages") {
      setRule(PageRule::PaperPages);
    } else if (a == "--paper") {
      std::string paper = value("A4, A3, Letter or Legal");
      if (!p.error.empty()) break;
      if (!ParsePaper(paper, p.options)) {
        p.error = "--paper takes A4, A3, Letter or Legal, with -portrait or -landscape, not \"" +
                  paper + "\"";
        break;
      }
    } else if (a == "--compact" || a == "--no-compact") {
      p.options.compact = a == "--compact";
      p.compactGiven = true;
    } else if (a == "--page-links") {
      p.options.pageLinks = true;
    } else if (a == "--top") {
      p.options.topManager = value("a manager's name");
      p.options.wholeOrganisation = false;
    } else if (a == "--all") {
      p.options.allTrees = true;
    } else if (a == "--columns") {
      std::string list = value("one or two column names");
      p.columnsGiven = true;
      p.options.displayColumns.clear();
      size_t start = 0;
      while (true) {
        size_t comma = list.find(',', start);
        // For the last name `comma` is npos and the length is huge, which substr cuts to the end
        // of the list. "Name, Job title" gives "Name" and "Job title".
        p.options.displayColumns.push_back(Trimmed(list.substr(start, comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      if (p.options.displayColumns.size() > 2) p.error = "--columns takes at most two column names";
    } else if (a == "--match") {
      std::string how = value("exact or loose");
      if (how != "exact" && how != "loose")
        p.error = "--match takes exact or loose, not \"" + how + "\"";
      p.options.looseManagerMatch = how == "loose";
    } else if (a == "--missing-symbol") {
      std::string how = value("stop or default");
      if (how != "stop" && how != "default")
        p.error = "--missing-symbol takes stop or default, not \"" + how + "\"";
      p.missingSymbolDefault = how == "default";
    } else if (a == "--strict") {
      p.strict = true;
    } else if (a == "--verbose") {
      p.verbose = true;
    } else if (a == "--help" || a == "-h") {
      p.help = true;
    } else if (a == "--sheet") {
      p.sheet = value("a sheet or range name");
    } else if (a == "--sample") {
      p.sample = true;
    } else if (a == "--json") {
      p.json = true;
    } else if (a == "--force") {
      // A lone "-" is no option and falls through to the positional arguments.
      p.force = true;
    } else if (a.size() > 1 && a[0] == '-') {
      p.error = "unknown option " + a;
    } else {
      p.positional.push_back(a);
    }
    // Catches a value nobody asked for, as in "--fit=yes".
    if (attached && !attachedTaken && p.error.empty()) p.error = a + " takes no value";
  }
  // Waits until all flags are read, so that --no-compact holds before or after --pages.
  if (p.error.empty() && p.options.PaperPages() && !p.compactGiven) p.options.compact = true;
  if (p.error.empty() && p.options.pageLinks && !p.options.NewPageAfterLevels() &&
      !p.options.PaperPages())
    p.error = "--page-links goes with --new-page-after (--pages has them always)";
  return p;
}

// Returns the status so that a caller can end with it directly.
int UsageError(const std::string& error) {
  std::fprintf(stderr, "tavlen: %s\n%s", error.c_str(), UsageText().c_str());
  std::fputs("Try \"tavlen --help\" for more.\n", stderr);
  return kExitUsage;
}

}  // namespace tavlen::cli
