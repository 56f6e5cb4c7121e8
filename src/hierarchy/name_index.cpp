/*
 * A hash table with open addressing: slots_ holds hash tags and entry numbers, entries_ the names
 * in filing order. Emplace and Find share the linear probe of SlotOf, which ends on a missing name
 * only because Emplace keeps half of the slots free.
 */
#include "hierarchy/name_index.h"

#include <functional>

namespace tavlen {

namespace {
uint64_t HashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }
uint32_t TagOf(uint64_t hash) { return static_cast<uint32_t>(hash >> 32); }
}  // namespace

void NameIndex::Reserve(size_t count) {
  entries_.reserve(count);
  // Doubling from 16 keeps the size a power of two, as the masks need: 100 names get 256 slots.
  size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  if (slots > slots_.size()) Grow(slots);
}

void NameIndex::Grow(size_t slots) {
  slots_.assign(slots, Slot{});
  // The names in entries_ are distinct, so re-filing looks for a free slot without comparing any.
  for (size_t e = 0; e < entries_.size(); ++e) {
    const uint64_t hash = HashOf(entries_[e].name);
    size_t at = hash & (slots_.size() - 1);
    while (slots_[at].entry) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = {TagOf(hash), static_cast<uint32_t>(e + 1)};
  }
}

// The slot that holds `name`, or the free slot where it would go.
size_t NameIndex::SlotOf(std::string_view name, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  const uint32_t tag = TagOf(hash);
  for (size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    // The tag is compared first, so that few other names are read.
    if (!slot.entry || (slot.tag == tag && entries_[slot.entry - 1].name == name)) return at;
  }
}

std::pair<size_t*, bool> NameIndex::Emplace(std::string_view name, size_t value) {
  // Grows before the slot is looked up, since growing moves every slot: the ninth name turns 16
  // slots into 32.
  if (2 * (entries_.size() + 1) > slots_.size()) Grow(slots_.empty() ? 16 : 2 * slots_.size());
  const uint64_t hash = HashOf(name);
  Slot& slot = slots_[SlotOf(name, hash)];
  if (slot.entry) return {&entries_[slot.entry - 1].value, false};
  entries_.push_back({name, value});
  slot = {TagOf(hash), static_cast<uint32_t>(entries_.size())};
  return {&entries_.back().value, true};
}

const size_t* NameIndex::Find(std::string_view name) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[SlotOf(name, HashOf(name))];
  return slot.entry ? &entries_[slot.entry - 1].value : nullptr;
}

}  // namespace tavlen
