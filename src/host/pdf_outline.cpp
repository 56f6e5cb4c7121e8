#include "host/pdf_outline.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace tavlen::host {

namespace {

using Handle = QPDFObjectHandle;

// The objects the outline adds to the file and those it changes there.
struct Changes {
  std::vector<Handle> objects;
  Handle Add(QPDF& pdf, Handle object) {
    Handle made = pdf.makeIndirectObject(object);
    objects.push_back(made);
    return made;
  }
  void Changed(const Handle& object) { objects.push_back(object); }
};

double Points(double metres) { return metres / 0.0254 * 72; }

Handle PageDestination(const Handle& page) {
  return Handle::newArray(std::vector<Handle>{page, Handle::newName("/Fit")});
}

// The outline's entries: the first open at the top, every other under the
// entry that holds it, closed.
void BuildOutline(QPDF& pdf, const PageOutline& outline, const std::vector<Handle>& pages,
                  Changes& changes) {
  const size_t n = outline.pages.size();
  Handle root = changes.Add(pdf, Handle::newDictionary());
  root.replaceKey("/Type", Handle::newName("/Outlines"));
  std::vector<Handle> items;
  std::vector<std::vector<size_t>> children(n + 1);  // 0: the outline's own top level
  for (size_t i = 0; i < n; ++i) {
    const PageOutline::Page& entry = outline.pages[i];
    const size_t sheet = entry.sheet > 0 ? static_cast<size_t>(entry.sheet) : i + 1;
    Handle item = changes.Add(pdf, Handle::newDictionary());
    item.replaceKey("/Title", Handle::newUnicodeString(entry.title));
    if (sheet <= pages.size()) item.replaceKey("/Dest", PageDestination(pages[sheet - 1]));
    items.push_back(item);
    const int parent = entry.parent;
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
    // Open at the top and on the first entry; the rest closed, which a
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
  changes.Changed(catalog);
}

void AddLinks(QPDF& pdf, const PageOutline& outline, const std::vector<QRectF>& areas,
              std::vector<Handle>& pages, Changes& changes) {
  for (const PageOutline::Link& link : outline.links) {
    if (link.page < 1 || link.target < 1 || static_cast<size_t>(link.page) > pages.size() ||
        static_cast<size_t>(link.target) > pages.size() ||
        static_cast<size_t>(link.page) > areas.size())
      continue;
    const QRectF& area = areas[static_cast<size_t>(link.page - 1)];
    Handle& page = pages[static_cast<size_t>(link.page - 1)];
    // Sheet rectangles run y up from the area's lower edge, as PDF does.
    Handle annotation = changes.Add(pdf, Handle::newDictionary());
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
    changes.Changed(annotations.isIndirect() ? annotations : page);
  }
}

// Where the cross-reference section of `bytes` starts, from the
// "startxref" line at its end; 0 when there is none.
size_t CrossReferenceStart(const std::string& bytes) {
  const size_t at = bytes.rfind("startxref");
  if (at == std::string::npos) return 0;
  return static_cast<size_t>(std::strtoull(bytes.c_str() + at + 9, nullptr, 10));
}

// `bytes` with the changed and added objects appended as an incremental
// update: each object once, a cross-reference section for them that leads
// back to the file's own, and a trailer naming the catalog. The file as Qt
// wrote it stays as it is in front, so the cost is that of the outline only.
void AppendUpdate(const std::string& bytes, QPDF& pdf, std::vector<Handle> objects,
                  std::string& out) {
  std::sort(objects.begin(), objects.end(),
            [](const Handle& a, const Handle& b) { return a.getObjectID() < b.getObjectID(); });
  objects.erase(std::unique(objects.begin(), objects.end(),
                            [](const Handle& a, const Handle& b) {
                              return a.getObjectID() == b.getObjectID();
                            }),
                objects.end());
  out.reserve(bytes.size() + 200 * objects.size() + 1024);
  out = bytes;
  if (!out.empty() && out.back() != '\n') out += '\n';
  std::vector<size_t> offsets;
  for (Handle& object : objects) {
    offsets.push_back(out.size());
    out += std::to_string(object.getObjectID()) + " " + std::to_string(object.getGeneration()) +
           " obj\n" + object.unparseResolved() + "\nendobj\n";
  }
  const size_t xref = out.size();
  out += "xref\n";
  char entry[32];
  for (size_t i = 0; i < objects.size();) {
    size_t run = 1;
    while (i + run < objects.size() &&
           objects[i + run].getObjectID() == objects[i].getObjectID() + static_cast<int>(run))
      ++run;
    out += std::to_string(objects[i].getObjectID()) + " " + std::to_string(run) + "\n";
    for (size_t k = i; k < i + run; ++k) {
      std::snprintf(entry, sizeof entry, "%010zu %05d n \n", offsets[k],
                    objects[k].getGeneration());
      out += entry;
    }
    i += run;
  }
  Handle trailer = pdf.getTrailer();
  Handle given = trailer.getKey("/Size");
  long long size = given.isInteger() ? given.getIntValue() : 0;
  for (const Handle& object : objects) size = std::max<long long>(size, object.getObjectID() + 1);
  std::string tail = "<< /Size " + std::to_string(size) + " /Root " + pdf.getRoot().unparse();
  for (const char* key : {"/Info", "/ID"})
    if (trailer.hasKey(key)) tail += std::string(" ") + key + " " + trailer.getKey(key).unparse();
  tail += " /Prev " + std::to_string(CrossReferenceStart(bytes)) + " >>";
  out += "trailer\n" + tail + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

}  // namespace

std::string AddOutline(const std::string& bytes, const PageOutline& outline,
                       const std::vector<QRectF>& areas, std::string& out) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("chart.pdf", bytes.data(), bytes.size());
    std::vector<Handle> pages = pdf.getAllPages();
    Changes changes;
    BuildOutline(pdf, outline, pages, changes);
    AddLinks(pdf, outline, areas, pages, changes);
    // A file whose cross-reference section cannot be found (Qt's writer
    // always gives one) is written out whole instead.
    if (CrossReferenceStart(bytes) > 0 && pdf.getRoot().isIndirect()) {
      AppendUpdate(bytes, pdf, std::move(changes.objects), out);
      return {};
    }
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
