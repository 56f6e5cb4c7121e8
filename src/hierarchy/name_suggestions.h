#pragma once
// The names of a staff list that a mistyped "Reports To" value probably
// meant: the same letters once case, blanks and accents are ignored, or
// one or two letters apart.

#include <string>
#include <unordered_map>
#include <vector>

namespace tavlen {

class NameSuggestions {
 public:
  // `names`: the distinct names of the list, in the order they are listed.
  explicit NameSuggestions(const std::vector<std::string>& names);

  // Names equal to `value` ignoring letter case, blanks and accents.
  std::vector<std::string> SameLetters(const std::string& value) const;
  // Up to `most` other names one letter apart (two for values of more than
  // four letters), the nearest first.
  std::vector<std::string> Close(const std::string& value, size_t most = 3) const;

 private:
  struct Entry {
    std::string name;
    std::u32string loose;
  };
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::vector<size_t>> byLoose_;
  // Entries by the length of their loose form, so that only names of a
  // near length are compared.
  std::unordered_map<size_t, std::vector<size_t>> byLength_;
};

// The edit distance between `a` and `b` (insertions, deletions and
// substitutions of one character), or `limit` + 1 when it exceeds `limit`.
size_t BoundedEditDistance(const std::u32string& a, const std::u32string& b, size_t limit);

}  // namespace tavlen
