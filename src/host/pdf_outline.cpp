#include "host/pdf_outline.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <utility>

namespace tavlen::host {

namespace {

using Handle = QPDFObjectHandle;

double Points(double metres) { return metres / 0.0254 * 72; }

std::string Reference(int id) { return std::to_string(id) + " 0 R"; }
std::string Reference(const Handle& object) {
  return std::to_string(object.getObjectID()) + " " + std::to_string(object.getGeneration()) + " R";
}

// Where the cross-reference section of `bytes` starts, from the
// "startxref" line at its end; 0 when there is none.
size_t CrossReferenceStart(const std::string& bytes) {
  const size_t at = bytes.rfind("startxref");
  if (at == std::string::npos) return 0;
  return static_cast<size_t>(std::strtoull(bytes.c_str() + at + 9, nullptr, 10));
}

// `dictionary` written out without the keys in `dropped`, with `added`
// (complete "/Key value" text) in their place.
std::string Rewritten(Handle dictionary, std::initializer_list<const char*> dropped,
                      const std::string& added) {
  Handle copy = dictionary.shallowCopy();
  for (const char* key : dropped) copy.removeKey(key);
  std::string text = copy.unparseResolved();
  const size_t end = text.rfind(">>");
  if (end == std::string::npos) return text;
  return text.insert(end, added + " ");
}

// The objects an incremental update appends: each with its number and
// text, and the file's own cross-reference section it leads back to.
class Update {
 public:
  Update(const std::string& bytes, int firstFree) : bytes_(bytes), next_(firstFree) {}

  int Reserve() { return next_++; }
  int Next() const { return next_; }
  void Put(int id, int generation, std::string text) {
    objects_.push_back({id, generation, std::move(text)});
  }

  // The file, the objects, their cross-reference section (a subsection for
  // every run of numbers) and a trailer that names the catalog and leads
  // back to the file's own section.
  void Write(QPDF& pdf, std::string& out) {
    std::sort(objects_.begin(), objects_.end(),
              [](const Object& a, const Object& b) { return a.id < b.id; });
    size_t room = bytes_.size() + 1024;
    for (const Object& o : objects_) room += o.text.size() + 64;
    out.clear();
    out.reserve(room);
    out = bytes_;
    if (!out.empty() && out.back() != '\n') out += '\n';
    std::vector<size_t> offsets;
    for (const Object& o : objects_) {
      offsets.push_back(out.size());
      out.append(std::to_string(o.id)).append(" ").append(std::to_string(o.generation));
      out.append(" obj\n").append(o.text).append("\nendobj\n");
    }
    const size_t xref = out.size();
    out += "xref\n";
    char entry[32];
    for (size_t i = 0; i < objects_.size();) {
      size_t run = 1;
      while (i + run < objects_.size() &&
             objects_[i + run].id == objects_[i].id + static_cast<int>(run))
        ++run;
      out += std::to_string(objects_[i].id) + " " + std::to_string(run) + "\n";
      for (size_t k = i; k < i + run; ++k) {
        std::snprintf(entry, sizeof entry, "%010zu %05d n \n", offsets[k], objects_[k].generation);
        out += entry;
      }
      i += run;
    }
    Handle trailer = pdf.getTrailer();
    std::string tail = "<< /Size " + std::to_string(next_) + " /Root " + Reference(pdf.getRoot());
    for (const char* key : {"/Info", "/ID"})
      if (trailer.hasKey(key)) tail += std::string(" ") + key + " " + trailer.getKey(key).unparse();
    tail += " /Prev " + std::to_string(CrossReferenceStart(bytes_)) + " >>";
    out += "trailer\n" + tail + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  }

 private:
  struct Object {
    int id, generation;
    std::string text;
  };
  const std::string& bytes_;
  int next_;
  std::vector<Object> objects_;
};

std::string Destination(const Handle& page) { return "[" + Reference(page) + " /Fit]"; }

// The outline's entries: the first open at the top, every other under the
// entry that holds it, closed.
void AddBookmarks(QPDF& pdf, const PageOutline& outline, const std::vector<Handle>& pages,
                  Update& update) {
  const size_t n = outline.pages.size();
  const int root = update.Reserve();
  std::vector<int> ids(n);
  for (int& id : ids) id = update.Reserve();
  std::vector<std::vector<size_t>> children(n + 1);  // 0: the outline's own top level
  std::vector<size_t> holder(n, 0);
  for (size_t i = 0; i < n; ++i) {
    const int parent = outline.pages[i].parent;
    holder[i] = parent >= 1 && static_cast<size_t>(parent) <= i ? static_cast<size_t>(parent) : 0;
    children[holder[i]].push_back(i);
  }
  std::vector<size_t> place(n, 0);  // among its holder's children
  for (const std::vector<size_t>& kids : children)
    for (size_t k = 0; k < kids.size(); ++k) place[kids[k]] = k;
  // What an entry (or the root, at 0) says of the entries it holds. Open at
  // the top and on the first entry; the rest closed, which a negative count
  // of their children says.
  auto heldBy = [&](size_t p) {
    const std::vector<size_t>& kids = children[p];
    if (kids.empty()) return std::string();
    long long count = static_cast<long long>(kids.size());
    if (p == 0 && !children[1].empty()) count += static_cast<long long>(children[1].size());
    if (p > 1) count = -count;
    return " /First " + Reference(ids[kids.front()]) + " /Last " + Reference(ids[kids.back()]) +
           " /Count " + std::to_string(count);
  };
  update.Put(root, 0, "<< /Type /Outlines" + heldBy(0) + " >>");
  for (size_t i = 0; i < n; ++i) {
    const PageOutline::Page& entry = outline.pages[i];
    const size_t sheet = entry.sheet > 0 ? static_cast<size_t>(entry.sheet) : i + 1;
    const std::vector<size_t>& siblings = children[holder[i]];
    std::string text = "<< /Title " + Handle::newUnicodeString(entry.title).unparse();
    if (sheet <= pages.size()) text += " /Dest " + Destination(pages[sheet - 1]);
    text += " /Parent " + Reference(holder[i] ? ids[holder[i] - 1] : root);
    if (place[i] > 0) text += " /Prev " + Reference(ids[siblings[place[i] - 1]]);
    if (place[i] + 1 < siblings.size()) text += " /Next " + Reference(ids[siblings[place[i] + 1]]);
    update.Put(ids[i], 0, text + heldBy(i + 1) + " >>");
  }
  Handle catalog = pdf.getRoot();
  update.Put(catalog.getObjectID(), catalog.getGeneration(),
             Rewritten(catalog, {"/Outlines", "/PageMode"},
                       "/Outlines " + Reference(root) + " /PageMode /UseOutlines"));
}

// A link annotation on every link area, each page's added to those it has.
void AddLinks(const PageOutline& outline, const std::vector<QRectF>& areas,
              std::vector<Handle>& pages, Update& update) {
  std::vector<std::string> added(pages.size());  // references, page by page
  char rect[160];
  for (const PageOutline::Link& link : outline.links) {
    if (link.page < 1 || link.target < 1 || static_cast<size_t>(link.page) > pages.size() ||
        static_cast<size_t>(link.target) > pages.size() ||
        static_cast<size_t>(link.page) > areas.size())
      continue;
    const QRectF& area = areas[static_cast<size_t>(link.page - 1)];
    // Sheet rectangles run y up from the area's lower edge, as PDF does.
    std::snprintf(rect, sizeof rect, "[%.3f %.3f %.3f %.3f]", Points(link.left - area.left()),
                  Points(link.bottom - area.top()), Points(link.right - area.left()),
                  Points(link.top - area.top()));
    const int id = update.Reserve();
    update.Put(id, 0,
               std::string("<< /Type /Annot /Subtype /Link /Rect ") + rect +
                   " /Border [0 0 0] /Dest " +
                   Destination(pages[static_cast<size_t>(link.target - 1)]) + " >>");
    added[static_cast<size_t>(link.page - 1)] += " " + Reference(id);
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    if (added[i].empty()) continue;
    Handle page = pages[i];
    std::string annotations;
    Handle given = page.getKey("/Annots");
    for (int k = 0; given.isArray() && k < given.getArrayNItems(); ++k)
      annotations += " " + given.getArrayItem(k).unparse();
    update.Put(page.getObjectID(), page.getGeneration(),
               Rewritten(page, {"/Annots"}, "/Annots [" + annotations + added[i] + " ]"));
  }
}

}  // namespace

std::string AddOutline(const std::string& bytes, const PageOutline& outline,
                       const std::vector<QRectF>& areas, std::string& out) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processMemoryFile("chart.pdf", bytes.data(), bytes.size());
    Handle size = pdf.getTrailer().getKey("/Size");
    if (CrossReferenceStart(bytes) == 0 || !size.isInteger() || !pdf.getRoot().isIndirect())
      return "the bookmarks could not be added: the file has no cross-reference section";
    std::vector<Handle> pages = pdf.getAllPages();
    Update update(bytes, static_cast<int>(size.getIntValue()));
    AddBookmarks(pdf, outline, pages, update);
    AddLinks(outline, areas, pages, update);
    update.Write(pdf, out);
    return {};
  } catch (const std::exception& e) {
    return std::string("the bookmarks could not be added: ") + e.what();
  }
}

}  // namespace tavlen::host
