#pragma once
// Joins PDF files into one that holds all their pages in order, so that the
// pages of a long export can be drawn by several PDF writers at once. Each
// part must be a whole file with one cross-reference table, a flat page
// tree and no object streams, as Qt's writer makes them. The objects of the
// parts are copied as they stand, renumbered where they follow the first
// part's; the first part gives the joined file its catalog, its document
// information and its page tree.

#include <string>
#include <vector>

namespace tavlen::host {

// The joined file in `out`; "" or why the parts could not be joined.
std::string JoinPdfPages(const std::vector<std::string>& parts, std::string& out);

}  // namespace tavlen::host
