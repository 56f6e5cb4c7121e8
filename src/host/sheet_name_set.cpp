/*
 * Finds names by probing from their hash and stores only pointers to them; Insert grows the table
 * before it probes, because a probe ends only at a match or an empty slot.
 */
#include "host/sheet_name_set.h"

#include <functional>

namespace tavlen::host {

size_t SheetNameSet::SlotOf(std::string_view name, size_t hash) const {
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].name && (slots_[i].hash != hash || *slots_[i].name != name)) i = (i + 1) & mask;
  return i;
}

bool SheetNameSet::Insert(const std::string& name) {
  // With 8 names in 16 slots, the next call doubles the table, even for a duplicate.
  if (2 * (size_ + 1) > slots_.size()) Grow();
  const size_t hash = std::hash<std::string_view>{}(name);
  Slot& slot = slots_[SlotOf(name, hash)];
  if (slot.name) return false;
  slot = {hash, &name};
  ++size_;
  return true;
}

void SheetNameSet::Grow() {
  std::vector<Slot> grown(slots_.empty() ? 16 : 2 * slots_.size());
  const size_t mask = grown.size() - 1;
  for (const Slot& s : slots_) {
    if (!s.name) continue;
    // The names are already distinct, so the stored hash suffices and no text is compared.
    size_t i = s.hash & mask;
    while (grown[i].name) i = (i + 1) & mask;
    grown[i] = s;
  }
  slots_ = std::move(grown);
}

}  // namespace tavlen::host
