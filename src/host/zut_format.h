#pragma once
// The host's own documents, ".zut" files: a zip of XML parts that holds a
// document's sheets, their set-up, placed symbols with the symbols' own
// definitions, edited texts and connectors. docs/zut-format.md describes
// the parts; this header holds their names, the version and the bounds a
// reader keeps.

#include <cstddef>
#include <string>

#include "host/symbol_file.h"
#include "platform/bounded_zip.h"

namespace tavlen::host::zut {

// The version this program writes and the newest it reads. A change that
// older readers would misread raises it.
constexpr int kFormatVersion = 1;

constexpr char kMimeType[] = "application/x-zut";
constexpr char kMimeTypePart[] = "mimetype";
constexpr char kDocumentPart[] = "document.xml";
constexpr char kRootElement[] = "zut-document";

// The part that holds symbol definition `id`: "symbols/1.sym", ...
inline std::string SymbolPart(long id) { return "symbols/" + std::to_string(id) + ".sym"; }

// The workbook reader's bounds. A chart of 32,767 boxes packs into 0.5 MiB;
// its document part inflates to 12 MiB of 230,000 elements.
constexpr ZipBounds kBounds{
    size_t{64} << 20,  // the file
    10000,             // entries
    size_t{32} << 20,  // one part, uncompressed
    size_t{96} << 20,  // all parts
};
constexpr size_t kMaxDocumentElements = size_t{1} << 20;
constexpr int kMaxDocumentDepth = 16;
// A symbol definition part keeps the bounds of a symbol file.
constexpr size_t kMaxSymbolPartBytes = kMaxSymbolFileBytes;

}  // namespace tavlen::host::zut
