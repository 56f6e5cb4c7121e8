#pragma once
// The names a document's sheets have, to refuse a second sheet of a name:
// one flat table of (hash, name) slots with linear probing, which a new
// sheet joins without an allocation of its own (a chart may add thousands).
// The names are the sheets' own texts, kept as long as their sheets.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavlen::host {

class SheetNameSet {
 public:
  // Adds `name`, which must outlive the set; false (and nothing added) when
  // the set holds it already.
  bool Insert(const std::string& name);

 private:
  struct Slot {
    size_t hash = 0;
    const std::string* name = nullptr;  // null: an empty slot
  };
  // The slot holding `name`, or the empty slot where it would go.
  size_t SlotOf(std::string_view name, size_t hash) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, at most half full
  size_t size_ = 0;
};

}  // namespace tavlen::host
