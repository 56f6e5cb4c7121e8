/*
 * Turns one Tag into a TagValues in two steps: a single pass notes where each item name first
 * occurs, then each value is cut out from behind its name and converted. Both steps share one
 * array of offsets, indexed by item. It has to be filled before the first cut, since a cut also
 * reads the offset of the item that ends the value. Text that the quick conversions refuse goes to
 * that item's getter, which searches the Tag again.
 */
#include "hierarchy/tag_scan.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "hierarchy/number_text.h"
#include "hierarchy/tag_record.h"

namespace tavlen {

namespace {

// These values index kNames, kEnds and the offset array, so a new item needs the same place in
// both tables, before kItemCount.
enum Item {
  kFirstPageLevel,
  kSecondPageLevel,
  kSyblingNumber,
  kFirstPageNumber,
  kSecondPageNumber,
  kFirstPagePosition,
  kSecondPagePosition,
  kFirstX,
  kFirstY,
  kSecondX,
  kSecondY,
  kItemCount
};

constexpr std::string_view kNames[kItemCount] = {"FirstPageLevel=",
                                                 "SecondPageLevel=",
                                                 "SyblingNumber=",
                                                 "FirstPageNumber=",
                                                 "SecondPageNumber=",
                                                 "FirstPagePosition=",
                                                 "SecondPagePosition=",
                                                 "FirstX=",
                                                 "FirstY=",
                                                 "SecondX=",
                                                 "SecondY="};

// Where each getter's value ends: the first of these items that occurs.
struct Ends {
  int first = -1;
  int second = -1;
};
// Has to match the end lists in tag_record.cpp, order included: the first listed item that occurs
// wins, even when the second stands earlier in the Tag.
constexpr Ends kEnds[kItemCount] = {{kSecondPageLevel, -1},
                                    {kSyblingNumber, -1},
                                    {kFirstPageNumber, -1},
                                    {kSecondPageNumber, kFirstPagePosition},
                                    {kFirstPagePosition, -1},
                                    {kSecondPagePosition, kFirstX},
                                    {kFirstX, -1},
                                    {kFirstY, -1},
                                    {kSecondX, -1},
                                    {kSecondY, -1},
                                    {-1, -1}};

constexpr size_t kAbsent = std::string_view::npos;

// The first occurrence of every item name, in one walk: every name starts
// with "F" or "S" and no name holds another's start.
void FindItems(std::string_view tag, size_t (&at)[kItemCount]) {
  for (size_t& a : at) a = kAbsent;
  for (size_t i = 0; i < tag.size(); ++i) {
    const char c = tag[i];
    if (c != 'F' && c != 'S') continue;
    for (int item = 0; item < kItemCount; ++item) {
      const std::string_view name = kNames[item];
      // The first occurrence counts, as in the getters; a repeated name leaves the offset alone.
      if (at[item] == kAbsent && name[0] == c && tag.compare(i, name.size(), name) == 0) {
        at[item] = i;
        // Moves to the name's "=", so that the loop goes on with the first letter of the value.
        i += name.size() - 1;
        break;
      }
    }
  }
}

// The value text of `item` as its getter cuts it; false when the getter
// would fail on the cut.
bool Cut(std::string_view tag, const size_t (&at)[kItemCount], int item, std::string_view& value) {
  const size_t start = at[item] + kNames[item].size();
  size_t stop = kAbsent;
  // In "FirstPageNumber=3FirstPagePosition=2" the second page number is absent, so the first one's
  // value runs from 16 to 17 and is "3".
  for (int end : {kEnds[item].first, kEnds[item].second}) {
    if (end >= 0 && at[end] != kAbsent) {
      stop = at[end];
      break;
    }
  }
  if (stop == kAbsent) stop = tag.size();
  if (stop < start) return false;
  value = tag.substr(start, stop - start);
  return true;
}

bool ToInteger(std::string_view text, int16_t& out) {
  long v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Parsing into a long lets the range check refuse 40000 instead of wrapping it; an empty value
  // or trailing letters are refused too, and `out` then stays as it was.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || v < INT16_MIN ||
      v > INT16_MAX)
    return false;
  out = static_cast<int16_t>(v);
  return true;
}

}  // namespace

TagValues ScanTag(const std::string& tag) {
  size_t at[kItemCount];
  FindItems(tag, at);
  TagValues v;
  auto integer = [&](int item, int16_t& out, int16_t (*getter)(const std::string&)) {
    std::string_view text;
    // An absent item keeps the 0 that TagValues starts with.
    if (at[item] == kAbsent) return;
    if (!Cut(tag, at, item, text) || !ToInteger(text, out)) out = getter(tag);
  };
  auto real = [&](int item, double& out, bool& has, double (*getter)(const std::string&)) {
    std::string_view text;
    has = at[item] != kAbsent;
    if (!has) return;
    if (!Cut(tag, at, item, text) || !ReadDouble(text, out)) out = getter(tag);
  };
  integer(kFirstPageLevel, v.firstPageLevel, GetFirstPageNodeLevel);
  integer(kSecondPageLevel, v.secondPageLevel, GetSecondPageNodeLevel);
  integer(kSyblingNumber, v.syblingNumber, GetSyblingNumber);
  integer(kFirstPageNumber, v.firstPageNumber, GetFirstPageNumber);
  integer(kSecondPageNumber, v.secondPageNumber, GetSecondPageNumber);
  integer(kFirstPagePosition, v.firstPagePosition, GetFirstPageNodePosition);
  // `integer` does not tell an absent item from a stored 0, so presence is noted here.
  v.hasFirstPagePosition = at[kFirstPagePosition] != kAbsent;
  integer(kSecondPagePosition, v.secondPagePosition, GetSecondPageNodePosition);
  real(kFirstX, v.firstX, v.hasFirstX, GetNodeFirstX);
  real(kFirstY, v.firstY, v.hasFirstY, GetNodeFirstY);
  real(kSecondX, v.secondX, v.hasSecondX, GetNodeSecondX);
  real(kSecondY, v.secondY, v.hasSecondY, GetNodeSecondY);
  return v;
}

}  // namespace tavlen
