/*
 * Keeps the set of page numbers that sheet names have used up after a prefix. FirstFree reads the
 * names added since its last call, Take marks their numbers, and firstUntaken_ then moves past the
 * marked ones. All of this state belongs to one document and prefix, so a mismatch clears it
 * through Reset.
 */
#include "drawing/sheet_numbers.h"

namespace tavlen {

namespace {
// Numbers beyond this are not recorded: no document has that many sheets.
constexpr long kLargestSheetNumber = 1L << 31;
// Numbers below this are kept by place.
constexpr long kSmallNumbers = 1L << 17;
}  // namespace

void SheetNumbers::Reset(const HostDocument& document, const std::string& prefix) {
  document_ = &document;
  prefix_ = prefix;
  read_ = 0;
  lastName_.clear();
  takenSmall_.clear();
  takenLarge_.clear();
  firstUntaken_ = 1;
}

void SheetNumbers::Take(const std::string& name) {
  if (name.compare(0, prefix_.size(), prefix_) != 0) return;
  long n = 0;
  for (size_t j = prefix_.size(); j < name.size(); ++j) {
    const char c = name[j];
    // Every leading part of the number is taken: with the prefix "P ", the name "P 120" takes 1,
    // 12 and 120. "P 012" takes nothing, as no decimal text of a number starts with 0.
    if (c < '0' || c > '9' || (j == prefix_.size() && c == '0')) break;
    n = n * 10 + (c - '0');
    if (n > kLargestSheetNumber) break;
    if (n < kSmallNumbers) {
      if (static_cast<size_t>(n) >= takenSmall_.size())
        takenSmall_.resize(static_cast<size_t>(n) + 1);
      takenSmall_[static_cast<size_t>(n)] = true;
    } else {
      takenLarge_.insert(n);
    }
  }
}

bool SheetNumbers::Taken(long n) const {
  if (n < kSmallNumbers)
    return static_cast<size_t>(n) < takenSmall_.size() && takenSmall_[static_cast<size_t>(n)];
  return takenLarge_.count(n) > 0;
}

long SheetNumbers::FirstFree(const HostDocument& document, HostSheets& sheets,
                             const std::string& prefix) {
  const int32_t count = sheets.Count();
  // Another document, prefix or a document that lost sheets: read it anew.
  if (&document != document_ || prefix != prefix_ || count < read_ ||
      (read_ > 0 && sheets.Item(read_)->Name() != lastName_))
    Reset(document, prefix);
  // Item counts from 1 and read_ from 0. After the loop lastName_ belongs to sheet read_, which
  // the next call compares.
  for (; read_ < count; ++read_) {
    lastName_ = sheets.Item(read_ + 1)->Name();
    Take(lastName_);
  }
  while (Taken(firstUntaken_)) ++firstUntaken_;
  return firstUntaken_ <= count ? firstUntaken_ : static_cast<long>(count) + 1;
}

}  // namespace tavlen
