// The program's AddOutline: the work is done by the PDF outline module,
// opened on the first PDF with bookmarks or links.
#include "host/pdf_outline_module.h"
#include "platform/module_loader.h"

namespace tavlen::host {

std::string AddOutline(const std::string& pdf, const PageOutline& outline,
                       const std::vector<QRectF>& areas, std::string& out) {
  std::string message;
  const PdfOutlineModule* module = ModuleTable<PdfOutlineModule>("pdf-outline", message);
  if (!module) return message;
  return module->addOutline(pdf, outline, areas, out);
}

}  // namespace tavlen::host
