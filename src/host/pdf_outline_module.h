#pragma once
// The PDF outline module (libtavlen-pdf-outline.so): the code of
// pdf_outline.cpp with qpdf, which only a PDF's bookmarks and links need.
// The program's own AddOutline (pdf_outline_call.cpp) opens it and calls
// the module's.

#include "host/pdf_outline.h"

namespace tavlen::host {

struct PdfOutlineModule {
  std::string (*addOutline)(const std::string& pdf, const PageOutline& outline,
                            const std::vector<QRectF>& areas, std::string& out);
};

}  // namespace tavlen::host
