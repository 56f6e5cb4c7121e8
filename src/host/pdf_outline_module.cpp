// The entry of the PDF outline module: the AddOutline of pdf_outline.cpp,
// which is linked into this module alone.
#include "host/pdf_outline_module.h"

#include "platform/module_loader.h"

namespace tavlen::host {
namespace {
constexpr PdfOutlineModule kTable{AddOutline};
}  // namespace
}  // namespace tavlen::host

TAVLEN_MODULE_TABLE(tavlen::host::kTable)
