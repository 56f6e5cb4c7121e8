#pragma once
// Writes one sheet as an SVG file, straight from its picture: each symbol
// element once as a definition that every box refers to, connectors as
// polylines, labels as real text. Lengths are CSS pixels (96 per inch); the
// file states the page's size in millimetres.

#include <string>

#include "host/host_sheet.h"
#include "host/sheet_picture.h"

namespace tavlen::host {

// Written near the start of every SVG and PNG page file, so that a later
// export of the same chart may replace its own earlier pages, and only
// those, without --force.
inline constexpr const char* kPageFileMark = "Tavlen page file";

// The SVG text of the sheet's page `area` (PageArea); `measures` (may be
// null) keeps the label measures for the next page.
std::string SvgOfSheet(const EmbeddedSheet& sheet, const QRectF& area,
                       LabelMeasures* measures = nullptr);

}  // namespace tavlen::host
