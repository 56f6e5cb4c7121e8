#pragma once
// Draws the sheets of a document as the pages of one PDF with Qt's writer.
// A long document is drawn in runs of pages, each by its own writer on its
// own thread, and the runs joined into one file (JoinPdfPages): one writer
// compresses and writes every page in turn, which on thousands of pages is
// most of an export. Each run embeds the subsets of the fonts its pages use.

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

// How many runs the pages of these sheets are drawn in: 1 for a short
// document, which one writer draws best.
size_t PdfRuns(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets);

// The PDF of every sheet drawn in `runs` runs of pages, joined, in `bytes`;
// "" or why not.
std::string DrawPdfInRuns(const std::vector<std::shared_ptr<EmbeddedSheet>>& sheets,
                          const std::vector<QRectF>& areas, size_t runs, std::string& bytes);

}  // namespace tavlen::host
