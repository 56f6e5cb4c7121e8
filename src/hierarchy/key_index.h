#pragma once
// The Keys of a tree's nodes, to find a node by its Key: one flat table of
// (hash, node) slots with linear probing. A look-up reads one or two
// neighbouring slots and compares a Key only where the hashes agree, and a
// node is taken out by its hash and address without comparing texts.
//
// A Key's hash leaves out a trailing "SymbolIndex=" and its number: every
// placed box gives its node a new Key that differs from the old one only
// there, thousands of times per chart, and such a node keeps its slot, so
// that a rename is one look-up instead of a removal and a new filing.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavlen {

class Node;

class KeyIndex {
 public:
  // The node filed under `key`, or null.
  Node* Find(std::string_view key) const;
  // Files `node` under its Key; false (and nothing filed) when another node
  // holds that Key.
  bool Insert(Node* node);
  // Files `node`, filed under the Key it still holds, under `key` instead;
  // false (and nothing changed) when another node holds `key`. The caller
  // then gives the node that Key.
  bool Rename(Node* node, std::string_view key);
  // Takes `node` out; it must be filed under its current Key.
  void Erase(const Node* node);
  // Makes room for `count` nodes, so that filing them moves nothing.
  void Reserve(size_t count);
  void Clear();

 private:
  struct Slot {
    size_t hash = 0;
    Node* node = nullptr;  // null: an empty slot
  };
  static size_t HashOf(std::string_view key);
  // The slot holding `key`, or the empty slot where it would go.
  size_t SlotOf(std::string_view key, size_t hash) const;
  // True when a node other than `node` is filed under `key`.
  bool HeldByAnother(std::string_view key, size_t hash, const Node* node) const;
  void EraseFiled(const Node* node, size_t hash);
  void Grow(size_t capacity);

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  size_t size_ = 0;
};

}  // namespace tavlen
