/*
 * Finds likely meant names for a value that matches none exactly. The constructor files each name
 * under its folded form and under the length of that form; SameLetters reads the first map, Close
 * the second, measuring candidates with BoundedEditDistance. Work is done on code points, so that
 * an accented or non-Latin letter counts as one edit, not several bytes.
 */
#include "hierarchy/name_suggestions.h"

#include <algorithm>

#include "localization/text_folding.h"

namespace tavlen {

namespace {

// UTF-8 to code points; a byte that starts no sequence stands for itself.
std::u32string CodePoints(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, so the loop below never
    // reads past it.
    if (i + length > text.size()) length = 1;
    // The mask keeps the payload bits of the lead byte: for length 2, 0xFF >> 3 leaves the low
    // five.
    char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += length;
  }
  return out;
}

size_t AllowedDistance(size_t length) { return length > 4 ? 2 : 1; }

}  // namespace

size_t BoundedEditDistance(const std::u32string& a, const std::u32string& b, size_t limit) {
  const size_t n = a.size(), m = b.size();
  // Each edit changes the length by at most one, so the difference in length is already a lower
  // bound.
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  std::vector<size_t> previous(m + 1), current(m + 1);
  for (size_t j = 0; j <= m; ++j) previous[j] = j;
  for (size_t i = 1; i <= n; ++i) {
    current[0] = i;
    size_t best = current[0];
    for (size_t j = 1; j <= m; ++j) {
      const size_t substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      best = std::min(best, current[j]);
    }
    // The smallest value of a row never falls in later rows, so the final distance must exceed the
    // limit too.
    if (best > limit) return limit + 1;
    std::swap(previous, current);
  }
  return std::min(previous[m], limit + 1);
}

NameSuggestions::NameSuggestions(const std::vector<std::string>& names) {
  entries_.reserve(names.size());
  for (const std::string& name : names) {
    std::string loose = LooseText(name);
    // Both maps hold places in entries_; this one is taken before the entry is added, hence no - 1
    // as below.
    byLoose_[loose].push_back(entries_.size());
    entries_.push_back({name, CodePoints(loose)});
    byLength_[entries_.back().loose.size()].push_back(entries_.size() - 1);
  }
}

std::vector<std::string> NameSuggestions::SameLetters(const std::string& value) const {
  std::vector<std::string> names;
  auto it = byLoose_.find(LooseText(value));
  if (it == byLoose_.end()) return names;
  for (size_t i : it->second) {
    if (entries_[i].name != value) names.push_back(entries_[i].name);
  }
  return names;
}

std::vector<std::string> NameSuggestions::Close(const std::string& value, size_t most) const {
  const std::u32string loose = CodePoints(LooseText(value));
  if (loose.empty() || most == 0) return {};
  const size_t limit = AllowedDistance(loose.size());
  std::vector<std::pair<size_t, size_t>> found;  // distance, entry
  // The test keeps the unsigned subtraction from wrapping for short values. Five letters allow two
  // edits, so lengths 3 to 7 are searched.
  for (size_t length = loose.size() > limit ? loose.size() - limit : 0;
       length <= loose.size() + limit; ++length) {
    auto bucket = byLength_.find(length);
    if (bucket == byLength_.end()) continue;
    for (size_t i : bucket->second) {
      const size_t d = BoundedEditDistance(loose, entries_[i].loose, limit);
      // Distance 0 is a near miss of the same letters, named apart.
      if (d >= 1 && d <= limit) found.emplace_back(d, i);
    }
  }
  std::sort(found.begin(), found.end());  // nearest first, then in the order of the list
  std::vector<std::string> names;
  for (const auto& [d, i] : found) {
    // Cut only after sorting, so that the nearest names are the ones kept.
    if (names.size() == most) break;
    names.push_back(entries_[i].name);
  }
  return names;
}

}  // namespace tavlen
