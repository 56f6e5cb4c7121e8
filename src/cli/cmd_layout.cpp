// tavlen layout: the layout of a chart as a table for people, or as JSON
// for checks: every node's page, row, place and coordinates.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_tree.h"
#include "cli/default_rule.h"
#include "cli/options.h"
#include "cli/printable_text.h"
#include "cli/process_end.h"
#include "cli/sample_source.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hierarchy/tag_record.h"
#include "layout/extents.h"
#include "layout/hierarchy_map.h"
#include "platform/standard_output.h"

namespace tavlen::cli {

namespace {

// The tree to lay out: the sample, or the people of a data file read with
// the same defaults as `tavlen chart`. Returns an exit code, kExitOk when
// the tree is there.
int AcquireTree(const ParsedArgs& parsed, ChartOptions& options, NodeTree& tree) {
  if (parsed.sample == !parsed.positional.empty() || parsed.positional.size() > 1)
    return UsageError("layout takes --sample or one data file");
  if (!parsed.sample) {
    MessageLog log;
    DataTreeResult read =
        ReadDataTree(parsed.positional[0], options, !parsed.columnsGiven, tree, log, parsed.sheet);
    return PrintReading(read, log);
  }
  LoadSampleTree(tree, options);
  return kExitOk;
}

// True when none of the eight bytes at `p` is a control character, a
// quote, a backslash or beyond ASCII.
bool PlainAscii(const char* p) {
  constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
  uint64_t w;
  std::memcpy(&w, p, sizeof w);
  // A byte below n, or equal to n, sets its high bit in these (for bytes
  // that have no high bit of their own).
  auto below = [&](uint64_t n) { return (w - kOnes * n) & ~w & kHighs; };
  auto equal = [&](uint64_t n) {
    const uint64_t x = w ^ (kOnes * n);
    return (x - kOnes) & ~x & kHighs;
  };
  return ((w & kHighs) | below(0x20) | equal('"') | equal('\\')) == 0;
}

// Appends `text` as a JSON string: quotes, backslashes and control
// characters escaped, bytes that are not UTF-8 replaced by U+FFFD.
void AppendJsonString(std::string& out, const std::string& text) {
  out += '"';
  for (size_t i = 0; i < text.size();) {
    // A run of plain ASCII goes as it is, in one piece; found eight bytes
    // at a time while no byte of them needs escaping.
    size_t plain = i;
    while (plain + 8 <= text.size() && PlainAscii(text.data() + plain)) plain += 8;
    while (plain < text.size()) {
      const unsigned char p = static_cast<unsigned char>(text[plain]);
      if (p < 0x20 || p >= 0x80 || p == '"' || p == '\\') break;
      ++plain;
    }
    if (plain > i) {
      out.append(text, i, plain - i);
      i = plain;
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (c < 0x20) {
      static const char* const kShort[] = {"\\b", "\\t", "\\n", nullptr, "\\f", "\\r"};
      if (c >= 8 && c <= 13 && kShort[c - 8]) {
        out += kShort[c - 8];
      } else {
        char buf[8];
        std::snprintf(buf, sizeof buf, "\\u%04x", c);
        out += buf;
      }
      ++i;
      continue;
    }
    // The length of a well-formed UTF-8 sequence starting with c, or 0.
    size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    bool ok = length > 0 && i + length <= text.size();
    for (size_t k = 1; ok && k < length; ++k)
      ok = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (ok && length == 3) {
      const unsigned char d = static_cast<unsigned char>(text[i + 1]);
      ok = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0);  // overlong, surrogates
    }
    if (ok && length == 4) {
      const unsigned char d = static_cast<unsigned char>(text[i + 1]);
      ok = !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);  // overlong, beyond U+10FFFF
    }
    if (ok) {
      out.append(text, i, length);
      i += length;
    } else {
      out += "\\ufffd";
      ++i;
    }
  }
  out += '"';
}

void PrintJson(const NodeTree& tree, const LayoutRun& run) {
  // Written through one buffer that is printed whenever it holds a chunk:
  // the memory stays the same few pages however long the list.
  constexpr size_t kChunk = 256 * 1024;
  std::string out;
  out.reserve(2 * kChunk);
  out.append("{\"pageCount\": ");
  AppendIntegerText(out, run.iPageCount);
  out.append(", \"extents\": [");
  const double extents[] = {run.dMinX, run.dMinY, run.dMaxX, run.dMaxY};
  for (size_t i = 0; i < 4; ++i) {
    if (i > 0) out.append(", ");
    AppendDoubleText(out, extents[i]);
  }
  out.append("], \"nodes\": [");
  for (const Node& node : tree) {
    if (node.Index() > 1) out.append(", ");
    out.append("{\"index\": ");
    AppendIntegerText(out, node.Index());
    out.append(", \"text\": ");
    AppendJsonString(out, node.Text());
    out.append(", \"parent\": ");
    if (node.Parent())
      AppendIntegerText(out, node.Parent()->Index());
    else
      out.append("null");
    out.append(", \"key\": ");
    AppendJsonString(out, node.Key());
    out.append(", \"tag\": ");
    AppendJsonString(out, node.Tag());
    out += '}';
    if (out.size() >= kChunk) {
      PrintOut(out);
      out.clear();
    }
  }
  out.append("]}\n");
  PrintOut(out);
}

// One line per node and page it is drawn on: index, text, page, row, place,
// x and y (metres, as the Tag holds them).
void PrintTable(const NodeTree& tree, const LayoutRun& run, bool withExtents) {
  PrintOutFormatted("pages: %d\n", run.iPageCount);
  if (withExtents)
    PrintOutFormatted("extents: x %s to %s, y %s to %s\n", DoubleText(run.dMinX).c_str(),
                      DoubleText(run.dMaxX).c_str(), DoubleText(run.dMinY).c_str(),
                      DoubleText(run.dMaxY).c_str());
  PrintOutFormatted("%6s  %-24s %5s %4s %6s %12s %12s\n", "index", "text", "page", "row", "place",
                    "x", "y");
  for (const Node& node : tree) {
    const std::string& tag = node.Tag();
    const std::string text = PrintableText(node.Text());
    auto line = [&](int page, int row, int place, double x, double y) {
      PrintOutFormatted("%6d  %-24s %5d %4d %6d %12s %12s\n", node.Index(), text.c_str(), page, row,
                        place, DoubleText(x).c_str(), DoubleText(y).c_str());
    };
    line(GetFirstPageNumber(tag), GetFirstPageNodeLevel(tag), GetFirstPageNodePosition(tag),
         GetNodeFirstX(tag), GetNodeFirstY(tag));
    // A page head is drawn again at the top of its own page.
    if (GetSecondPageNumber(tag) > 0)
      line(GetSecondPageNumber(tag), GetSecondPageNodeLevel(tag), GetSecondPageNodePosition(tag),
           GetNodeSecondX(tag), GetNodeSecondY(tag));
  }
}

}  // namespace

int Layout(const Args& args) {
  // The sample keeps the wizard's own default, a data file is fitted to one
  // sheet (or, beyond 200 inches, put on pages of paper), as `tavlen chart`
  // does.
  const bool sample = std::find(args.begin(), args.end(), "--sample") != args.end();
  const ParsedArgs parsed =
      ParseArgs(args, sample ? PageRule::IgnorePageSize : PageRule::AutoScale);
  if (!parsed.error.empty()) return UsageError(parsed.error);
  if (parsed.output || parsed.force) return UsageError("layout writes to the terminal only");
  ChartOptions options = parsed.options;
  KeptUntilExit<NodeTree> kept;
  NodeTree& tree = *kept;
  if (int code = AcquireTree(parsed, options, tree); code != kExitOk) return code;
  std::optional<LayoutRun> fitted;
  if (!sample && !parsed.pageRuleGiven)
    fitted = ChooseDefaultRule(tree, options, parsed.compactGiven);
  KeptUntilExit<LayoutRun> keptRun;
  LayoutRun& run = *keptRun;
  if (fitted)
    run = std::move(*fitted);
  else
    BuildHierarchyMap(tree, options, run);
  if (options.AutoScale()) SetGlobalMinMaxRanges(tree, run);
  if (parsed.json)
    PrintJson(tree, run);
  else
    PrintTable(tree, run, options.AutoScale());
  return kExitOk;
}

}  // namespace tavlen::cli
