#pragma once
// Draws the sheets of a document as the pages of one PDF with Qt's writer.
// A long document is drawn in runs of pages, each by its own writer on its
// own thread, and the runs joined into one file (JoinPdfPages); one large
// sheet is drawn in layers the same way (JoinPdfLayers). One writer
// compresses and writes everything in turn, which on a chart of thousands
// of people is most of an export. Each part embeds the subsets of the fonts
// it uses.

#include <QIODevice>
#include <QRectF>
#include <memory>
#include <string>
#include <vector>

#include "host/embedded_host.h"

namespace tavlen::host {

// Draws every sheet, `areas` being what each page shows, as a page of the
// PDF written to `file` by one writer; "" or why not.
std::string DrawPdf(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                    const std::vector<QRectF>& areas, QIODevice* file);

// How many writers draw the PDF of these sheets at once: runs of pages for
// a long document, layers of its one page for a document of one large
// sheet; 1 for a short document, which one writer draws best.
size_t PdfWriters(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets);

// The PDF of every sheet drawn by `writers` writers at once and joined, in
// `bytes`; "" or why not.
std::string DrawPdfInParts(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                           const std::vector<QRectF>& areas, size_t writers, std::string& bytes);

}  // namespace tavlen::host
