/*
 * Prints a tree as text in one of two forms. The sample is loaded directly and shown as a flat
 * table of nodes with their parents and keys; a data file goes through reading, the printing of
 * its log and the stop check, and is then shown as an indented outline with head counts. The stop
 * check has to follow the log, since its advice refers to findings the log has just shown.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/data_tree.h"
#include "cli/options.h"
#include "cli/printable_text.h"
#include "cli/process_end.h"
#include "cli/sample_source.h"
#include "hierarchy/node_tree.h"
#include "platform/standard_output.h"

namespace tavlen::cli {

namespace {

// Characters, not bytes, so that columns of non-ASCII texts line up.
size_t CharacterCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    // In UTF-8 every byte after the first of a character has the form 10xxxxxx, so leaving those
    // out counts characters: "é" is the bytes C3 A9, of which only C3 is counted.
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string PadRight(const std::string& text, size_t width) {
  const size_t count = CharacterCount(text);
  return count >= width ? text : text + std::string(width - count, ' ');
}

// Counts bytes, unlike PadRight. That is enough for the index and parent columns, which hold only
// digits, "-" and ASCII headings; text in other scripts would come out misaligned.
std::string PadLeft(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// One line per node in collection order: index, text, parent's index ("-"
// for a top-level node) and key.
void PrintTree(const NodeTree& tree) {
  struct Row {
    std::string index, text, parent, key;
  };
  std::vector<Row> rows;
  // The widths start at the lengths of "index", "text" and "parent", so the heading row put in
  // after the loop always fits. The key is the last column and needs no width.
  size_t indexWidth = 5, textWidth = 4, parentWidth = 6;  // the headings
  for (const Node& node : tree) {
    Row row{std::to_string(node.Index()), PrintableText(node.Text()),
            node.Parent() ? std::to_string(node.Parent()->Index()) : "-",
            PrintableText(node.Key())};
    indexWidth = std::max(indexWidth, row.index.size());
    textWidth = std::max(textWidth, CharacterCount(row.text));
    parentWidth = std::max(parentWidth, row.parent.size());
    rows.push_back(std::move(row));
  }
  rows.insert(rows.begin(), Row{"index", "text", "parent", "key"});
  for (const Row& row : rows) {
    PrintOutFormatted("%s  %s  %s  %s\n", PadLeft(row.index, indexWidth).c_str(),
                      PadRight(row.text, textWidth).c_str(),
                      PadLeft(row.parent, parentWidth).c_str(), row.key.c_str());
  }
}

// One line per person of each top-level tree, depth first in sibling
// order: the level, the people in their part of the chart (themselves
// included) and the name, indented by level.
void PrintOrganisation(const NodeTree& tree, bool allTrees) {
  // Indexed by Node::Index(), which counts from 1, hence the one extra slot. Each entry starts at
  // 1 for the person themselves.
  std::vector<int> people(static_cast<size_t>(tree.Count()) + 1, 1);
  // Children come after their parents in no fixed collection order, so the
  // counts are summed over a depth-first walk, deepest first.
  struct Line {
    const Node* node;
    int level;
  };
  std::vector<Line> lines;
  // Without --all only the tree that holds the first node of the collection is listed.
  const Node* charted = tree.Empty() ? nullptr : tree.Item(1).Root();
  for (const Node* root : tree.Roots()) {
    if (!allTrees && root != charted) continue;
    std::vector<Line> stack{{root, 1}};
    while (!stack.empty()) {
      Line line = stack.back();
      stack.pop_back();
      lines.push_back(line);
      const auto& children = line.node->Children();
      // The stack gives back the last entry pushed, so children go on in reverse to come off in
      // sibling order.
      for (auto it = children.rbegin(); it != children.rend(); ++it)
        stack.push_back({*it, line.level + 1});
    }
  }
  // Going backwards, a person's count is complete before it is added to the parent's. For A with
  // children B and C, and D under B, the lines are A, B, D, C: C makes A 2, D makes B 2, then B
  // makes A 4.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    if (const Node* parent = it->node->Parent())
      people[static_cast<size_t>(parent->Index())] +=
          people[static_cast<size_t>(it->node->Index())];
  }
  PrintOut("level  people  name\n");
  for (const Line& line : lines) {
    PrintOutFormatted("%5d  %6d  %s%s\n", line.level,
                      people[static_cast<size_t>(line.node->Index())],
                      std::string(static_cast<size_t>(2 * (line.level - 1)), ' ').c_str(),
                      PrintableText(line.node->Text()).c_str());
  }
}

}  // namespace

int Tree(const Args& args) {
  ParsedArgs parsed = ParseArgs(args, PageRule::AutoScale);
  if (!parsed.error.empty()) return UsageError(parsed.error);
  // The two sides are equal when both a file and --sample are given, or neither, so this one test
  // refuses both cases.
  if (parsed.sample == !parsed.positional.empty() || parsed.positional.size() > 1)
    return UsageError("tree takes --sample or one data file");
  if (parsed.sample) {
    if (parsed.output || parsed.json || parsed.force || parsed.pageRuleGiven)
      return UsageError("tree --sample takes no other options");
    NodeTree tree;
    LoadSampleTree(tree, parsed.options);
    PrintTree(tree);
    return kExitOk;
  }
  if (parsed.output || parsed.json || parsed.force)
    return UsageError("tree writes to the terminal only");
  if (parsed.options.allTrees && !parsed.options.wholeOrganisation)
    return UsageError("give --top NAME or --all, not both");
  KeptUntilExit<NodeTree> kept;
  NodeTree& tree = *kept;
  MessageLog log;
  DataTreeResult read = ReadDataTree(parsed.positional[0], parsed.options, !parsed.columnsGiven,
                                     tree, log, parsed.sheet);
  if (int code = PrintReading(read, log); code != kExitOk) return code;
  // Passing false for draws lets the listing go on when a symbol file is missing, as no box is
  // drawn here.
  if (auto stop = StopAfterReport(read.report, parsed, false)) return *stop;
  PrintOrganisation(tree, parsed.options.allTrees);
  return kExitOk;
}

}  // namespace tavlen::cli
