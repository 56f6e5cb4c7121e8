#pragma once
// The run fields that the layout passes and the chart builder share for one
// wizard run: the page count and the drawing's extents (metres, page frame).
// They live as long as the run: `iPageCount` is not reset between builds and
// the extents only ever widen.

#include <cstdint>
#include <memory>

namespace tavlen {

struct PaperLayout;

struct LayoutRun {
  int16_t iPageCount = 0;
  double dMaxX = 0;
  double dMaxY = 0;
  double dMinX = 0;
  double dMinY = 0;
  // Set by a build with pages of paper or compact teams: the pages, their
  // heads and how every box hangs from its manager.
  std::shared_ptr<const PaperLayout> paper;
};

}  // namespace tavlen
