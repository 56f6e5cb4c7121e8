/*
 * Assembles the program's help from string constants that several texts share. The general help
 * joins all of these sections, while the help of one command takes its synopsis and description
 * from a table and adds the shared sections that the entry's two flags ask for. The functions
 * return strings and print nothing, so the caller picks the stream. Sections are joined by plain
 * concatenation, which works because each constant ends with a newline of its own.
 */
#include "cli/help_text.h"

#include <map>

namespace tavlen::cli {

namespace {

// Also used alone by UsageText(), so it has to make sense without the rest of the help. Each
// synopsis stands here and again in the table of Commands(); a command that is added or changed
// needs both places edited.
const char* const kUsage =
    "usage:\n"
    "  tavlen chart FILE -o OUT [--top NAME | --all] [--columns A[,B]] [PAGE RULE] [options]\n"
    "  tavlen sample -o OUT [PAGE RULE]\n"
    "  tavlen tree (FILE | --sample) [--top NAME | --all] [--only-levels N]\n"
    "  tavlen layout (FILE | --sample) [PAGE RULE] [--json]\n"
    "  tavlen managers FILE\n"
    "  tavlen new-text-file PATH [--force]\n"
    "  tavlen wizard -o OUT [--force]\n"
    "  tavlen help [COMMAND] | --help | --version\n";

// Kept apart from the chart options because "sample" writes an OUT as well but takes none of those
// options; CommandHelp adds this section for both commands.
const char* const kOutput =
    "OUT ends in .pdf (one page per sheet), .svg or .png (one file per sheet:\n"
    "out.svg, or out-01.svg, out-02.svg, ... when there are several), or .zut (the\n"
    "drawing host's document). \"-o -\" writes a chart of one sheet as SVG to\n"
    "standard output.\n";

// The limits are written out by hand and must follow the code that enforces them: 2 to 9 is what
// ParseLevels accepts, and the 200 inches are the bound that ChooseDefaultRule tests. The same
// goes for the defaults, such as compact with --pages, which ParseArgs sets.
const char* const kPageRules =
    "Page rules (give at most one):\n"
    "  --fit               one sheet, sized to the whole chart (the default of chart\n"
    "                      and of layout with a FILE, unless that sheet would pass\n"
    "                      200 inches: then --pages)\n"
    "  --new-page-after N  a sheet for every N levels: everyone on level N who has\n"
    "                      people under them heads an A4 landscape sheet of their\n"
    "                      own, drawn again at its top (N: 2 to 9)\n"
    "  --only-levels N     only levels 1 to N, on one A4 landscape sheet\n"
    "  --ignore-page-size  one A4 landscape sheet with the head at the top middle;\n"
    "                      a wide chart runs past its edges (the default of sample)\n"
    "  --pages             pages of one paper, cut by team, with page links, page\n"
    "                      numbers and, in PDF, bookmarks\n"
    "  --paper SIZE        A4, A3, Letter or Legal, with -portrait or -landscape\n"
    "                      (default A4 landscape)\n"
    "  --compact           people without reports stacked beside a spine under\n"
    "                      their manager (default with --pages; --no-compact: rows)\n"
    "  --page-links        with --new-page-after: \"continued on page N\" under the\n"
    "                      boxes whose teams go on elsewhere, \"from page M\" above\n"
    "                      each page's head, page numbers, clickable in PDF\n";

// In the help of a single command this section appears only where the entry's chartOptions is
// true, which is "chart" alone. The closing sentence about --option=value describes what ParseArgs
// does for every option that reads a value, so a new option gets that form by reading its value
// the same way.
const char* const kChartOptions =
    "Chart options:\n"
    "  --top NAME          only NAME and the people under them (\"tavlen managers\"\n"
    "                      lists the names)\n"
    "  --all               chart everyone who has no manager, each with the people\n"
    "                      under them on sheets of their own\n"
    "  --columns A[,B]     the one or two columns written into every box (default:\n"
    "                      the header's \"Name\" and \"Department\", any letter case)\n"
    "  --strict            when anybody is left out of the chart, write nothing and\n"
    "                      exit 1\n"
    "  --match loose       link a \"Reports To\" that names nobody to the one name\n"
    "                      with the same letters once case, blanks and accents are\n"
    "                      ignored, saying so (default: exact)\n"
    "  --missing-symbol default\n"
    "                      draw the default box for a \"Symbol\" that names no\n"
    "                      symbol file (default: stop before drawing)\n"
    "  --sheet NAME        the sheet or range of a workbook to read, when it is not\n"
    "                      \"Employee Database\"\n"
    "  --force             replace existing files of the output's page names\n"
    "                      (out-01.svg, ...) that an earlier export did not write\n"
    "  --verbose           show where in the program a failure arose, with its number\n"
    "Every option that takes a value also takes it as --option=value.\n";

// Printed by the general help only; CommandHelp has no flag for it, so a reader of "tavlen help
// chart" does not see it.
const char* const kStaffList =
    "A staff list is a .csv or .txt file with a header line, or an Excel workbook\n"
    "(.xls, .xlsx) whose sheet or range is named \"Employee Database\". Its columns\n"
    "\"Name\" and \"Reports To\" give the tree; \"Symbol\" names the box drawn for a\n"
    "person (a .sym file: a bare name is looked for beside the list, then among the\n"
    "host's symbols).\n";

// The last section of the general help and of each command's help. Scripts rely on these numbers,
// so a changed status has to be changed here too.
const char* const kExit =
    "Exit status: 0 done, 1 bad input (the message names the file, row and column),\n"
    "2 usage.\n";

// One entry of the help table. The synopsis carries no "usage: " and no newline, since CommandHelp
// adds both; the text must end with a newline, or the blank line before the next section is lost.
struct Command {
  const char* synopsis;
  const char* text;
  // Brings in the section on OUT as well as the chart options, so an entry with this flag must be
  // a command that writes an output file.
  bool chartOptions;
  bool pageRules;
};

// Built at the first call and kept until the program ends, so references into it stay valid after
// the call. Names are matched exactly: "chart" is found, "Chart" is not.
const std::map<std::string, Command>& Commands() {
  static const std::map<std::string, Command> commands = {
      {"chart",
       {"tavlen chart FILE -o OUT [--top NAME | --all] [--columns A[,B]] [PAGE RULE] [options]",
        "Charts a staff list: one box per person under the person named in their\n"
        "\"Reports To\", joined by connectors, written to OUT. People who cannot be\n"
        "placed are reported once per cause, with the row, the closest names and how\n"
        "many are lost, ending with \"N of M people charted\".\n",
        true, true}},
      {"sample",
       {"tavlen sample -o OUT [PAGE RULE]", "Charts the built-in sample of nine boxes.\n", false,
        true}},
      {"tree",
       {"tavlen tree (FILE | --sample) [--top NAME | --all] [--only-levels N] [--match loose]",
        "Prints the tree a chart would hold: one line per person, indented by level,\n"
        "with their level and the number of people under them. People left out are\n"
        "reported as chart reports them.\n",
        false, false}},
      {"layout",
       {"tavlen layout (FILE | --sample) [PAGE RULE] [--json]",
        "Prints every box's page, row, place and coordinates (metres), as a table or,\n"
        "with --json, as JSON with each node's key and layout record.\n",
        false, true}},
      {"managers",
       {"tavlen managers FILE",
        "Lists the candidates for --top: every name that someone reports to, with the\n"
        "department of the first person who does, one per line, tab-separated.\n",
        false, false}},
      {"new-text-file",
       {"tavlen new-text-file PATH [--force]",
        "Writes a staff list that holds only the header line\n"
        "(Name,Reports To,Position,Department,Telephone,Symbol). An existing file with\n"
        "content is replaced only with --force.\n",
        false, false}},
      {"wizard",
       {"tavlen wizard -o OUT [--force]",
        "Opens the chart wizard's window on a new drawing and writes what its Finish\n"
        "draws to OUT. Needs a display; without one it says so and exits 2. Nothing\n"
        "is written when the wizard is cancelled or ends on making a new data file.\n",
        false, false}},
      {"help",
       {"tavlen help [COMMAND]", "Prints the help, or the help of one command.\n", false, false}},
  };
  return commands;
}

}  // namespace

std::string UsageText() { return kUsage; }

// The left side is made a std::string first, so that + joins text even when the macro is a plain
// literal.
std::string VersionText() { return std::string("tavlen ") + TAVLEN_VERSION; }

std::string HelpText() {
  // The added "\n" between two sections gives one blank line, as each section already ends its
  // last line. There is none before kExit, so the exit status follows directly on the hint about
  // "tavlen help COMMAND".
  return std::string("tavlen draws organisation charts from staff lists.\n\n") + kUsage + "\n" +
         kOutput + "\n" + kChartOptions + "\n" + kPageRules + "\n" + kStaffList + "\n" +
         "\"tavlen help COMMAND\" tells more of one command.\n" + kExit;
}

// Joins the parts in a fixed order. For "chart" that is usage, description, output, chart options,
// page rules, exit status; for "tree", with both flags false, only usage, description and exit
// status.
std::string CommandHelp(const std::string& command) {
  auto it = Commands().find(command);
  // A known command's help is never empty, so a caller can take "" as the sign of an unknown name.
  if (it == Commands().end()) return "";
  const Command& c = it->second;
  std::string text = std::string("usage: ") + c.synopsis + "\n\n" + c.text;
  if (c.chartOptions) text += std::string("\n") + kOutput + "\n" + kChartOptions;
  if (c.pageRules) text += std::string("\n") + kPageRules;
  // Picked by name because chartOptions would bring the chart options along too. Setting that flag
  // for "sample" while this line stays would print the output section twice.
  if (command == "sample") text += std::string("\n") + kOutput;
  return text + "\n" + kExit;
}

}  // namespace tavlen::cli
