#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/printable_text.h"
#include "cli/sample_source.h"
#include "hierarchy/node_tree.h"
#include "platform/standard_output.h"

namespace tavlen::cli {

namespace {

// Characters, not bytes, so that columns of non-ASCII texts line up.
size_t CharacterCount(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string PadRight(const std::string& text, size_t width) {
  const size_t count = CharacterCount(text);
  return count >= width ? text : text + std::string(width - count, ' ');
}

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

}  // namespace

int Tree(const Args& args) {
  const ParsedArgs parsed = ParseArgs(args, PageRule::AutoScale);
  if (!parsed.error.empty()) return UsageError(parsed.error);
  if (!parsed.sample || !parsed.positional.empty()) {
    return UsageError("tree takes --sample");
  }
  if (parsed.output || parsed.json || parsed.force || parsed.pageRuleGiven) {
    return UsageError("tree --sample takes no other options");
  }
  NodeTree tree;
  LoadSampleTree(tree, parsed.options);
  PrintTree(tree);
  return kExitOk;
}

}  // namespace tavlen::cli
