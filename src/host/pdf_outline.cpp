#include "host/pdf_outline.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace tavlen::host {

namespace {

using Handle = QPDFObjectHandle;

double Points(double metres) { return metres / 0.0254 * 72; }

Handle PageDestination(const Handle& page) {
  return Handle::newArray(std::vector<Handle>{page, Handle::newName("/Fit")});
}

// The outline's entries: page 1 open at the top, every other page under the
// page its heads' managers are on, closed.
void BuildOutline(QPDF& pdf, const PageOutline& outline, const std::vector<Handle>& pages) {
  const size_t n = std::min(outline.pages.size(), pages.size());
  Handle root = pdf.makeIndirectObject(Handle::newDictionary());
  root.replaceKey("/Type", Handle::newName("/Outlines"));
  std::vector<Handle> items;
  std::vector<std::vector<size_t>> children(n + 1);  // 0: the outline's own top level
  for (size_t i = 0; i < n; ++i) {
    Handle item = pdf.makeIndirectObject(Handle::newDictionary());
    item.replaceKey("/Title", Handle::newUnicodeString(outline.pages[i].title));
    item.replaceKey("/Dest", PageDestination(pages[i]));
    items.push_back(item);
    const int parent = outline.pages[i].parent;
    const size_t p =
        parent >= 1 && static_cast<size_t>(parent) <= i ? static_cast<size_t>(parent) : 0;
    children[p].push_back(i);
  }
  for (size_t p = 0; p <= n; ++p) {
    const std::vector<size_t>& kids = children[p];
    if (kids.empty()) continue;
    Handle holder = p == 0 ? root : items[p - 1];
    for (size_t k = 0; k < kids.size(); ++k) {
      Handle item = items[kids[k]];
      item.replaceKey("/Parent", holder);
      if (k > 0) item.replaceKey("/Prev", items[kids[k - 1]]);
      if (k + 1 < kids.size()) item.replaceKey("/Next", items[kids[k + 1]]);
    }
    holder.replaceKey("/First", items[kids.front()]);
    holder.replaceKey("/Last", items[kids.back()]);
    // Open at the top and on the first page; the rest closed, which a
    // negative count of their children says.
    const long long count = static_cast<long long>(kids.size());
    holder.replaceKey("/Count", Handle::newInteger(p <= 1 ? count : -count));
  }
  if (!children[0].empty() && !children[1].empty())
    root.replaceKey("/Count", Handle::newInteger(
                                  static_cast<long long>(children[0].size() + children[1].size())));
  Handle catalog = pdf.getRoot();
  catalog.replaceKey("/Outlines", root);
  catalog.replaceKey("/PageMode", Handle::newName("/UseOutlines"));
}

void AddLinks(QPDF& pdf, const PageOutline& outline, const std::vector<QRectF>& areas,
              std::vector<Handle>& pages) {
  for (const PageOutline::Link& link : outline.links) {
    if (link.page < 1 || link.target < 1 || static_cast<size_t>(link.page) > pages.size() ||
        static_cast<size_t>(link.target) > pages.size() ||
        static_cast<size_t>(link.page) > areas.size())
      continue;
    const QRectF& area = areas[static_cast<size_t>(link.page - 1)];
    Handle& page = pages[static_cast<size_t>(link.page - 1)];
    // Sheet rectangles run y up from the area's lower edge, as PDF does.
    Handle annotation = pdf.makeIndirectObject(Handle::newDictionary());
    annotation.replaceKey("/Type", Handle::newName("/Annot"));
    annotation.replaceKey("/Subtype", Handle::newName("/Link"));
    annotation.replaceKey("/Rect",
                          Handle::newArray(QPDFObjectHandle::Rectangle(
                              Points(link.left - area.left()), Points(link.bottom - area.top()),
                              Points(link.right - area.left()), Points(link.top - area.top()))));
    annotation.replaceKey(
        "/Border", Handle::newArray(std::vector<Handle>{
                       Handle::newInteger(0), Handle::newInteger(0), Handle::newInteger(0)}));
    annotation.replaceKey("/Dest", PageDestination(pages[static_cast<size_t>(link.target - 1)]));
    Handle annotations = page.getKey("/Annots");
    if (!annotations.isArray()) {
      annotations = Handle::newArray();
      page.replaceKey("/Annots", annotations);
    }
    annotations.appendItem(annotation);
  }
}

}  // namespace

std::string AddOutline(const std::string& bytes, const PageOutline& outline,
                       const std::vector<QRectF>& areas, std::string& out) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("chart.pdf", bytes.data(), bytes.size());
    std::vector<Handle> pages = pdf.getAllPages();
    BuildOutline(pdf, outline, pages);
    AddLinks(pdf, outline, areas, pages);
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    out.assign(reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize());
    return {};
  } catch (const std::exception& e) {
    return std::string("the bookmarks could not be added: ") + e.what();
  }
}

}  // namespace tavlen::host
