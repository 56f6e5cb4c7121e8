#include "host/pdf_outline.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <utility>

#include "host/pdf_file.h"

namespace tavlen::host {

namespace {

double Points(double metres) { return metres / 0.0254 * 72; }

std::string Reference(long long id) { return std::to_string(id) + " 0 R"; }

// "[a b c d]", each with three decimals (the digits printf's "%.3f" gives,
// without its cost for thousands of links); room for the longest number.
std::string Rectangle(double a, double b, double c, double d) {
  std::string text = "[";
  char digits[400];
  for (double v : {a, b, c, d}) {
    if (text.size() > 1) text += ' ';
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 3);
    text.append(digits, ec == std::errc() ? end : digits);
  }
  return text + "]";
}

// `text` as a PDF string: literal when it is printable ASCII, else UTF-16
// with its byte order mark, in hexadecimal.
std::string PdfString(const std::string& text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f;
  });
  std::string out;
  if (plain) {
    out = "(";
    for (char c : text) {
      if (c == '(' || c == ')' || c == '\\') out += '\\';
      out += c;
    }
    return out + ")";
  }
  char unit[8];
  out = "<FEFF";
  for (char16_t u : QString::fromStdString(text).toStdU16String()) {
    std::snprintf(unit, sizeof unit, "%04X", static_cast<unsigned>(u));
    out += unit;
  }
  return out + ">";
}

// `value` (a dictionary's text) with `added` (complete "/Key value" text)
// before its closing ">>".
std::string WithKeys(std::string_view value, const std::string& added) {
  std::string text(value);
  const size_t end = text.rfind(">>");
  if (end == std::string::npos) return text;
  return text.insert(end, added + "\n");
}

// The objects an incremental update appends: each with its number and
// text, and the file's own cross-reference section it leads back to.
class Update {
 public:
  Update(std::string& bytes, const pdf::File& file)
      : bytes_(bytes), file_(file), next_(static_cast<long long>(file.offsets.size())) {}

  long long Reserve() { return next_++; }
  void Put(long long id, std::string text) { objects_.push_back({id, std::move(text)}); }

  // Appends to the file the objects, their cross-reference section (a
  // subsection for every run of numbers) and a trailer that names the
  // catalog and leads back to the file's own section. The file grows in
  // place: what the update takes from it is read before anything is added.
  void Write() {
    std::string& out = bytes_;
    std::sort(objects_.begin(), objects_.end(),
              [](const Object& a, const Object& b) { return a.id < b.id; });
    std::string tail = "<< /Size " + std::to_string(next_) + " /Root " + Reference(file_.catalog);
    if (file_.information > 0) tail += " /Info " + Reference(file_.information);
    const size_t id = file_.trailer.find("/ID");
    const size_t close = id == std::string_view::npos ? id : file_.trailer.find(']', id);
    if (close != std::string_view::npos)
      tail += " " + std::string(file_.trailer.substr(id, close + 1 - id));
    tail += " /Prev " + std::to_string(file_.table) + " >>";
    size_t room = bytes_.size() + 1024;
    for (const Object& o : objects_) room += o.text.size() + 64;
    out.reserve(room);
    if (!out.empty() && out.back() != '\n') out += '\n';
    std::vector<size_t> offsets;
    for (const Object& o : objects_) {
      offsets.push_back(out.size());
      out.append(std::to_string(o.id)).append(" 0 obj\n").append(o.text).append("\nendobj\n");
    }
    const size_t xref = out.size();
    out += "xref\n";
    for (size_t i = 0; i < objects_.size();) {
      size_t run = 1;
      while (i + run < objects_.size() &&
             objects_[i + run].id == objects_[i].id + static_cast<long long>(run))
        ++run;
      out += std::to_string(objects_[i].id) + " " + std::to_string(run) + "\n";
      for (size_t k = i; k < i + run; ++k) pdf::AppendEntry(offsets[k], out);
      i += run;
    }
    out += "trailer\n" + tail + "\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  }

 private:
  struct Object {
    long long id;
    std::string text;
  };
  std::string& bytes_;
  const pdf::File& file_;
  long long next_;
  std::vector<Object> objects_;
};

std::string Destination(long long page) { return "[" + Reference(page) + " /Fit]"; }

// The outline's entries: the first open at the top, every other under the
// entry that holds it, closed.
void AddBookmarks(const pdf::File& file, const PageOutline& outline, Update& update) {
  const std::vector<long long>& pages = file.pages;
  const size_t n = outline.pages.size();
  const long long root = update.Reserve();
  std::vector<long long> ids(n);
  for (long long& id : ids) id = update.Reserve();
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
  update.Put(root, "<< /Type /Outlines" + heldBy(0) + " >>");
  for (size_t i = 0; i < n; ++i) {
    const PageOutline::Page& entry = outline.pages[i];
    const size_t sheet = entry.sheet > 0 ? static_cast<size_t>(entry.sheet) : i + 1;
    const std::vector<size_t>& siblings = children[holder[i]];
    std::string text = "<< /Title " + PdfString(entry.title);
    if (sheet <= pages.size()) text += " /Dest " + Destination(pages[sheet - 1]);
    text += " /Parent " + Reference(holder[i] ? ids[holder[i] - 1] : root);
    if (place[i] > 0) text += " /Prev " + Reference(ids[siblings[place[i] - 1]]);
    if (place[i] + 1 < siblings.size()) text += " /Next " + Reference(ids[siblings[place[i] + 1]]);
    update.Put(ids[i], text + heldBy(i + 1) + " >>");
  }
  update.Put(file.catalog, WithKeys(file.Value(file.catalog),
                                    "/Outlines " + Reference(root) + "\n/PageMode /UseOutlines"));
}

// A link annotation on every link area, each page's added to those it has:
// in the array its /Annots names, or in its own dictionary.
void AddLinks(const pdf::File& file, const PageOutline& outline, const std::vector<QRectF>& areas,
              Update& update) {
  const std::vector<long long>& pages = file.pages;
  std::vector<std::string> added(pages.size());  // references, page by page
  for (const PageOutline::Link& link : outline.links) {
    if (link.page < 1 || link.target < 1 || static_cast<size_t>(link.page) > pages.size() ||
        static_cast<size_t>(link.target) > pages.size() ||
        static_cast<size_t>(link.page) > areas.size())
      continue;
    const QRectF& area = areas[static_cast<size_t>(link.page - 1)];
    // Sheet rectangles run y up from the area's lower edge, as PDF does.
    const std::string rect =
        Rectangle(Points(link.left - area.left()), Points(link.bottom - area.top()),
                  Points(link.right - area.left()), Points(link.top - area.top()));
    const long long id = update.Reserve();
    update.Put(id, "<< /Type /Annot /Subtype /Link /Rect " + rect + " /Border [0 0 0] /Dest " +
                       Destination(pages[static_cast<size_t>(link.target - 1)]) + " >>");
    added[static_cast<size_t>(link.page - 1)] += " " + Reference(id);
  }
  for (size_t i = 0; i < pages.size(); ++i) {
    if (added[i].empty()) continue;
    const std::string_view page = file.Value(pages[i]);
    const long long array = pdf::ReferenceAfter(page, "/Annots");
    if (file.Holds(array)) {
      std::string annotations(file.Value(array));
      const size_t close = annotations.rfind(']');
      if (close != std::string::npos) {
        update.Put(array, annotations.insert(close, added[i] + " "));
        continue;
      }
    }
    std::string text(page);
    const size_t key = text.find("/Annots");
    const size_t close = key == std::string::npos ? key : text.find(']', key);
    if (close != std::string::npos)
      update.Put(pages[i], text.insert(close, added[i] + " "));
    else
      update.Put(pages[i], WithKeys(text, "/Annots [" + added[i] + " ]"));
  }
}

}  // namespace

std::string AddOutline(std::string& pdf, const PageOutline& outline,
                       const std::vector<QRectF>& areas) {
  pdf::File file;
  if (std::string problem = pdf::Read(pdf, file); !problem.empty())
    return "the bookmarks could not be added: " + problem;
  Update update(pdf, file);
  AddBookmarks(file, outline, update);
  AddLinks(file, outline, areas, update);
  update.Write();
  return {};
}

}  // namespace tavlen::host
