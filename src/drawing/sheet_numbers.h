#pragma once
// The first free number after a sheet-name prefix, kept up to date as the
// document grows: a run that makes thousands of sheets asks for it once per
// new sheet, and looking at every sheet name each time would cost the
// square of the sheet count. Sheets are only ever added, so only the names
// added since the last question are read.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "hostif/host_document.h"

namespace tavlen {

class SheetNumbers {
 public:
  // The smallest n from 1 to the sheet count such that no sheet name begins
  // with `prefix` followed by the decimal text of n ("P 12" takes 1 and 12),
  // else the count + 1.
  long FirstFree(const HostDocument& document, HostSheets& sheets, const std::string& prefix);

 private:
  void Reset(const HostDocument& document, const std::string& prefix);
  void Take(const std::string& name);
  bool Taken(long n) const;

  const HostDocument* document_ = nullptr;
  std::string prefix_;
  int32_t read_ = 0;      // sheets whose names have been taken in
  std::string lastName_;  // the name of sheet read_, to notice another document
  // Numbers up to a few times the most sheets a document takes by place,
  // the rare larger ones in a set: every new sheet takes a number or more.
  std::vector<bool> takenSmall_;
  std::unordered_set<long> takenLarge_;
  long firstUntaken_ = 1;  // only grows, since taken numbers stay taken
};

}  // namespace tavlen
