#pragma once
// The node Key: [record number ";"] first label "^" second label "^"
// symbol path ["SymbolIndex=" index]. It carries what is drawn in the box.
// Every reader reports its own failure and returns its default.

#include <cstdint>
#include <string>
#include <string_view>

namespace tavlen {

class Node;
class NodeTree;

// A label or symbol path made safe to stand in a Key: "%", ";", "^" and the
// "S" of "SymbolIndex=" are written as "%25", "%3B", "%5E" and "%53", so
// the Key's own marks are never found inside them. The readers below give
// the text back as it was.
std::string EscapeKeyText(std::string_view text);
// The same, appended to `out`.
void AppendKeyText(std::string& out, std::string_view text);
std::string UnescapeKeyText(std::string_view text);

std::string GetAttrib1(const std::string& key);
std::string GetAttrib2(const std::string& key);
std::string GetMasterShape(const std::string& key);

// What a box is drawn with: its two label lines and its symbol file.
struct BoxTexts {
  std::string line1;
  std::string line2;
  std::string file;
};
// GetAttrib1, GetAttrib2 and GetMasterShape of `key`, in this order, each
// reporting as it does alone, read into `texts` in one pass over the Key
// and in the room the strings already have: every placed box reads them.
void ReadBoxTexts(const std::string& key, BoxTexts& texts);
// 1 when the key has no "SymbolIndex="; 0 after a reported failure.
int16_t GetSymbolIndex(const Node& node);
// Appends "SymbolIndex=" and the index, or replaces the old index.
void SetSymbolIndex(NodeTree& tree, Node& node, int16_t index);

}  // namespace tavlen
