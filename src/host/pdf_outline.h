#pragma once
// Bookmarks and links for a PDF that Qt's writer has drawn (or that
// JoinPdfPages has joined). Qt's writer has no outline or link annotations,
// so the finished file's structure is read (pdf_file.h) and the file given
// a document outline (one entry per page, nested as the pages nest) and a
// link annotation on every link area, appended as an incremental update.

#include <QRectF>
#include <string>
#include <vector>

#include "hostif/page_outline.h"

namespace tavlen::host {

// `pdf`: the whole file, to which the update is appended; `areas`: what
// each page shows, in sheet coordinates (metres, y up), as it was drawn.
// Returns "" or a message on failure, `pdf` then being as it was.
std::string AddOutline(std::string& pdf, const PageOutline& outline,
                       const std::vector<QRectF>& areas);

}  // namespace tavlen::host
