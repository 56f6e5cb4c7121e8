#include "hierarchy/key_index.h"

#include <functional>

#include "hierarchy/node_tree.h"

namespace tavlen {

namespace {
// What a Key is hashed by: all of it but a trailing "SymbolIndex=" with
// the number the symbol index is written as (digits, perhaps after "-").
std::string_view HashedPart(std::string_view key) {
  constexpr std::string_view mark = "SymbolIndex=";
  size_t end = key.size();
  while (end > 0 && key[end - 1] >= '0' && key[end - 1] <= '9') --end;
  if (end > 0 && key[end - 1] == '-') --end;
  if (key.substr(0, end).ends_with(mark)) return key.substr(0, end - mark.size());
  return key;
}
}  // namespace

size_t KeyIndex::HashOf(std::string_view key) {
  return std::hash<std::string_view>{}(HashedPart(key));
}

size_t KeyIndex::SlotOf(std::string_view key, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].node && (slots_[i].hash != hash || slots_[i].node->Key() != key))
    i = (i + 1) & mask;
  return i;
}

bool KeyIndex::HeldByAnother(std::string_view key, size_t hash, const Node* node) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].node; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.hash == hash && s.node != node && s.node->Key() == key) return true;
  }
  return false;
}

Node* KeyIndex::Find(std::string_view key) const {
  if (size_ == 0) return nullptr;
  return slots_[SlotOf(key, HashOf(key))].node;
}

bool KeyIndex::Insert(Node* node) {
  // Room is made before looking, so that a taken Key leaves the table as
  // it was apart from its size.
  if (2 * (size_ + 1) > slots_.size()) Grow(slots_.empty() ? 16 : 2 * slots_.size());
  const size_t hash = HashOf(node->Key());
  const size_t i = SlotOf(node->Key(), hash);
  if (slots_[i].node) return false;
  slots_[i] = {hash, node};
  ++size_;
  return true;
}

bool KeyIndex::Rename(Node* node, std::string_view key) {
  if (size_ == 0) return true;  // nothing is filed, not even the node
  const std::string_view oldPart = HashedPart(node->Key()), newPart = HashedPart(key);
  const size_t hash = HashOf(key);
  const size_t oldHash = oldPart == newPart ? hash : HashOf(node->Key());
  // Every node filed under `key` lies in the run that starts at its hash's
  // home slot.
  if (HeldByAnother(key, hash, node)) return false;
  if (oldHash == hash) return true;  // the node's slot is already the right one
  EraseFiled(node, oldHash);
  // The run has no node of this Key: its end is where it goes.
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].node) i = (i + 1) & mask;
  slots_[i] = {hash, node};
  ++size_;
  return true;
}

void KeyIndex::Erase(const Node* node) {
  if (size_ == 0) return;
  EraseFiled(node, HashOf(node->Key()));
}

void KeyIndex::EraseFiled(const Node* node, size_t hash) {
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].node != node) {
    if (!slots_[i].node) return;  // not filed
    i = (i + 1) & mask;
  }
  // Close the gap: every later slot of the run that could not live in its
  // home slot past the gap moves into it.
  for (size_t j = (i + 1) & mask; slots_[j].node; j = (j + 1) & mask) {
    const size_t home = slots_[j].hash & mask;
    const bool stays = i <= j ? (i < home && home <= j) : (i < home || home <= j);
    if (stays) continue;
    slots_[i] = slots_[j];
    i = j;
  }
  slots_[i] = {};
  --size_;
}

void KeyIndex::Reserve(size_t count) {
  size_t capacity = slots_.empty() ? 16 : slots_.size();
  while (capacity < 2 * count) capacity *= 2;
  if (capacity > slots_.size()) Grow(capacity);
}

void KeyIndex::Clear() {
  slots_.clear();
  size_ = 0;
}

void KeyIndex::Grow(size_t capacity) {
  std::vector<Slot> grown(capacity);
  const size_t mask = capacity - 1;
  for (const Slot& s : slots_) {
    if (!s.node) continue;
    size_t i = s.hash & mask;
    while (grown[i].node) i = (i + 1) & mask;
    grown[i] = s;
  }
  slots_ = std::move(grown);
}

}  // namespace tavlen
