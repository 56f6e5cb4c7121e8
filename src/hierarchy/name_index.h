#pragma once
// The place of each distinct name among the rows of one load, found in one
// or two probes of a flat table instead of a walk along a bucket's list: the
// names are viewed where the rows hold them, so the table copies none.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlen {

class NameIndex {
 public:
  struct Entry {
    std::string_view name;  // must outlive the index
    size_t value;
  };

  // Makes room for `count` names, so that adding them moves nothing.
  void Reserve(size_t count);
  // The value filed under `name`, and true, when it is new (filed with
  // `value`); the one already there, and false, otherwise. The pointer
  // holds until the next Emplace.
  std::pair<size_t*, bool> Emplace(std::string_view name, size_t value);
  // The value of `name`; null when it has none.
  const size_t* Find(std::string_view name) const;
  // Every name with its value, in the order first filed.
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  struct Slot {
    uint32_t tag = 0;    // the high half of the name's hash
    uint32_t entry = 0;  // 1 + its place in entries_; 0 for a free slot
  };
  size_t SlotOf(std::string_view name, uint64_t hash) const;
  void Grow(size_t slots);

  std::vector<Slot> slots_;  // a power of two, at most half full
  std::vector<Entry> entries_;
};

}  // namespace tavlen
