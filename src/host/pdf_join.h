#pragma once
// Joins PDF files into one that holds all their pages in order, so that the
// pages of a long export, or the parts of one large page, can be drawn by
// several PDF writers at once. Each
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

// Joins files of one page each, drawn apart, into one file whose one page
// shows them all, each over the one before: each part's drawing becomes a
// form with its own resources, so that their fonts and states stay apart.
// The page and its size are the first part's. The joined file in `out`; ""
// or why the parts could not be joined.
std::string JoinPdfLayers(const std::vector<std::string>& parts, std::string& out);

}  // namespace tavlen::host
