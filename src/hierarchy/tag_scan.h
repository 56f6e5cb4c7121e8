#pragma once
// Every item of a node Tag read in one walk over it, for the passes that
// read whole collections of Tags. The values are exactly those the Tag
// getters give; an item that a getter would report on (a value that does
// not convert, an end item before the value) is read by that getter, so it
// is reported as usual.

#include <cstdint>
#include <string>

namespace tavlen {

struct TagValues {
  int16_t firstPageLevel = 0;
  int16_t secondPageLevel = 0;
  int16_t syblingNumber = 0;
  int16_t firstPageNumber = 0;
  int16_t secondPageNumber = 0;
  int16_t firstPagePosition = 0;
  int16_t secondPagePosition = 0;
  double firstX = 0;
  double firstY = 0;
  double secondX = 0;
  double secondY = 0;
  // Which of these items the Tag holds at all.
  bool hasFirstPagePosition = false;
  bool hasFirstX = false;
  bool hasFirstY = false;
  bool hasSecondX = false;
  bool hasSecondY = false;
};

TagValues ScanTag(const std::string& tag);

}  // namespace tavlen
