/*
 * Builds one PDF from several held in memory by copying the text of their objects under new
 * numbers and writing a single cross-reference table and trailer after them. The work goes in
 * three passes: every part is read, then every object gets its number, then the objects are
 * copied. Numbering must be finished before copying, since an object may refer to one that stands
 * later in its part. The offset of each object is noted just before it is appended, and the table
 * is made from these offsets, so nothing may be inserted into or removed from text already in the
 * output.
 */
#include "host/pdf_join.h"

#include <algorithm>
#include <string_view>

#include "host/pdf_file.h"

namespace tavlen::host {

namespace {

using pdf::IsDigit;
using pdf::IsRegular;
using pdf::NumberAt;
using pdf::ReferenceAfter;
using pdf::ReferenceAt;
using pdf::SkipWhite;
using Part = pdf::File;

void AppendString(std::string_view text, size_t& i, std::string& out) {
  // A literal string: balanced parentheses, a backslash escapes one byte.
  const size_t from = i++;
  // The loop ends one past the closing parenthesis. In "(a\)b)" the escaped parenthesis is
  // skipped, so the depth stays 1 until the last byte.
  for (int depth = 1; i < text.size() && depth > 0; ++i) {
    if (text[i] == '\\')
      ++i;
    else if (text[i] == '(')
      ++depth;
    else if (text[i] == ')')
      --depth;
  }
  // A backslash as the last byte moves `i` one past the end.
  i = std::min(i, text.size());
  out.append(text.substr(from, i - from));
}

// `text` (an object's dictionary or value) with every reference renumbered
// by `renumber`; stops at the keyword "stream" and returns where it stands,
// the stream's bytes being copied as they are.
template <typename Renumber>
size_t AppendRenumbered(std::string_view text, size_t i, const Renumber& renumber,
                        std::string& out) {
  while (i < text.size()) {
    const char c = text[i];
    if (c == '(') {
      AppendString(text, i, out);
    } else if (text.substr(i, 2) == "<<") {
      out.append("<<");
      i += 2;
    } else if (c == '<') {
      // A hexadecimal string is copied whole, so that digits in it are not taken for a reference.
      // Without a closing ">" the rest of the text is copied.
      const size_t close = std::min(text.find('>', i), text.size() - 1);
      out.append(text.substr(i, close + 1 - i));
      i = close + 1;
    } else if (c == '%') {
      const size_t line = std::min(text.find_first_of("\r\n", i), text.size());
      out.append(text.substr(i, line - i));
      i = line;
    } else if (IsRegular(c) && (i == 0 || !IsRegular(text[i - 1]))) {
      size_t end = i;
      while (end < text.size() && IsRegular(text[end])) ++end;
      const std::string_view token = text.substr(i, end - i);
      if (token == "stream") return i;
      size_t past = 0;
      // Only a token that begins with a digit can start a reference. With 4 renumbered to 10, "4 0
      // R" becomes "10 0 R": the new number, then " 0 R" from the text. A plain number, as in
      // "/Length 4", gives -1 and is copied unchanged.
      const long long id = IsDigit(c) ? ReferenceAt(text, i, past) : -1;
      if (id >= 0) {
        out.append(std::to_string(renumber(id)));
        out.append(text.substr(end, past - end));  // the generation as written
        i = past;
      } else {
        out.append(token);
        i = end;
      }
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return i;
}

// `object` (its text from "N G obj" on) under its new number, references
// renumbered.
template <typename Renumber>
void AppendObject(std::string_view object, long long newId, const Renumber& renumber,
                  std::string& out) {
  const size_t header = object.find("obj");
  if (header == std::string_view::npos) return;
  out.append(std::to_string(newId)).append(" 0 ");
  // Copying starts at "obj", past the old number and generation. Without a stream the returned
  // position is the end of the object, and the append below adds nothing.
  const size_t stream = AppendRenumbered(object, header, renumber, out);
  out.append(object.substr(stream));
}

// How the parts come together: their pages one after another, or their
// one pages drawn over one another as the layers of one page.
enum class Join { Pages, Layers };

// The page and its drawing and resources of a part joined as a layer.
struct Layer {
  // These stay -1 when pages are joined, where no branch reads them.
  long long page = -1, contents = -1, resources = -1;
};

std::string Layered(const Part& part, Layer& layer) {
  if (part.pages.size() != 1) return "a layer has more than one page";
  layer.page = part.pages[0];
  const std::string_view page = part.Object(layer.page);
  layer.contents = ReferenceAfter(page, "/Contents");
  layer.resources = ReferenceAfter(page, "/Resources");
  // ReferenceAfter gives -1 when the key is followed by no reference, and Holds refuses that, so a
  // page with its resources written inline is turned down here.
  if (!part.Holds(layer.contents) || !part.Holds(layer.resources))
    return "a layer's page has no drawing of its own";
  return {};
}

// The box of the first layer's page, "[0 0 w h]", as it is written there.
std::string MediaBox(const Part& part, long long page) {
  const std::string_view text = part.Object(page);
  const size_t key = text.find("/MediaBox");
  // A missing key or bracket passes npos on to the return, which then gives the box of zeros.
  const size_t open = key == std::string_view::npos ? key : text.find('[', key);
  const size_t close = open == std::string_view::npos ? open : text.find(']', open);
  return close == std::string_view::npos ? "[0 0 0 0]"
                                         : std::string(text.substr(open, close + 1 - open));
}

std::string JoinParts(const std::vector<std::string>& files, Join how, std::string& out) {
  out.clear();
  const char* what = how == Join::Pages ? "the pages" : "the layers of the page";
  if (files.empty()) return std::string(what) + " could not be joined: there is nothing to join";
  // Each Part holds views into its string in `files`, so those strings must stay unchanged until
  // the last object is copied.
  std::vector<Part> parts(files.size());
  std::vector<Layer> layers(files.size());
  size_t room = 1024;
  for (size_t p = 0; p < files.size(); ++p) {
    std::string problem = pdf::Read(files[p], parts[p]);
    if (problem.empty() && how == Join::Layers) problem = Layered(parts[p], layers[p]);
    if (!problem.empty()) return std::string(what) + " could not be joined: " + problem;
    room += files[p].size();
  }
  // New numbers: the first part keeps its own; the others follow it, less
  // their catalogs, page trees and document information, which the first
  // part's stand for, and, for layers, their pages.
  auto standIn = [&](const Part& part, size_t p, long long own) -> long long {
    if (own == part.catalog) return parts[0].catalog;
    if (own == part.pageTree) return parts[0].pageTree;
    // A first part without document information has -1 here. That becomes 0, which means "nothing
    // stands for it", so the object is copied like any other.
    if (own == part.information) return std::max(parts[0].information, 0LL);
    if (how == Join::Layers && own == layers[p].page) return layers[0].page;
    return 0;
  };
  std::vector<std::vector<long long>> renumbered(parts.size());
  // If the first part's table has 10 entries, 0 to 9, the next free number is 10. A second part
  // with catalog 1, information 2, page tree 3 and other objects 4 and 5 then maps 1 to 3 onto the
  // first part's objects, 4 to 10 and 5 to 11. Free numbers of later parts stay 0 and use up no
  // new number.
  long long next = static_cast<long long>(parts[0].offsets.size());
  std::vector<long long> pages;
  for (size_t p = 0; p < parts.size(); ++p) {
    const Part& part = parts[p];
    std::vector<long long>& ids = renumbered[p];
    ids.assign(part.offsets.size(), 0);
    for (size_t id = 1; id < part.offsets.size(); ++id) {
      const auto own = static_cast<long long>(id);
      if (p == 0)
        ids[id] = own;
      else if (const long long other = standIn(part, p, own); other != 0)
        ids[id] = other;
      else if (part.offsets[id] != std::string_view::npos)
        ids[id] = next++;
    }
    if (how == Join::Pages || p == 0)
      for (long long page : part.pages) pages.push_back(ids[static_cast<size_t>(page)]);
  }
  // A layered page draws each layer's drawing as a form of its own, with
  // the layer's own resources, one after another.
  const long long drawing = how == Join::Layers ? next++ : 0;
  const long long resources = how == Join::Layers ? next++ : 0;

  out.reserve(room + pages.size() * 12);
  const Part& first = parts[0];
  // The file header, all that stands before the first object, comes from the first part alone.
  out.append(first.bytes.substr(0, first.offsets[static_cast<size_t>(first.order.front())]));
  std::vector<size_t> offsets(static_cast<size_t>(next), std::string_view::npos);
  const std::string box = how == Join::Layers ? MediaBox(first, layers[0].page) : "";
  std::string form;
  for (size_t p = 0; p < parts.size(); ++p) {
    const Part& part = parts[p];
    const std::vector<long long>& ids = renumbered[p];
    auto renumber = [&ids](long long id) {
      return static_cast<size_t>(id) < ids.size() ? ids[static_cast<size_t>(id)] : id;
    };
    for (long long own : part.order) {
      // References to these objects already lead to the first part's, so a later part's pages name
      // the joined page tree as their /Parent.
      if (p > 0 && standIn(part, p, own) != 0) continue;
      const std::string_view object = part.Object(own);
      const long long id = ids[static_cast<size_t>(own)];
      offsets[static_cast<size_t>(id)] = out.size();
      if (p == 0 && own == part.pageTree && how == Join::Pages) {
        // The first part's page tree, holding every page.
        std::string kids = "\n";
        for (long long page : pages) kids.append(std::to_string(page)).append(" 0 R\n");
        // The tree needs no renumbering of its own, as the first part keeps its numbers.
        std::string tree(object);
        const size_t open = tree.find('[', tree.find("/Kids"));
        tree.replace(open + 1, tree.find(']', open) - open - 1, kids);
        // /Count is looked up only after the kids are replaced, because that shifts what follows
        // them. The 6 is the length of "/Count".
        size_t count = SkipWhite(tree, tree.find("/Count") + 6);
        const size_t countStart = count;
        NumberAt(tree, count);
        tree.replace(countStart, count - countStart, std::to_string(pages.size()));
        out.append(tree);
      } else if (how == Join::Layers && p == 0 && own == layers[0].page) {
        // The page draws the layers' forms.
        AppendObject(
            object, id,
            [&](long long ref) {
              // Only the page itself is pointed at the new drawing and resources; the first
              // layer's form still needs its old ones.
              return ref == layers[0].contents    ? drawing
                     : ref == layers[0].resources ? resources
                                                  : renumber(ref);
            },
            out);
      } else if (how == Join::Layers && own == layers[p].contents) {
        form.clear();
        AppendObject(object, id, renumber, form);
        const size_t open = form.find("<<");
        if (open == std::string::npos)
          return std::string(what) + " could not be joined: a layer's drawing is no stream";
        // The keys go right after the first "<<", so the stream and the keys that describe it,
        // such as its length, stay valid. The object keeps the number that the page's /XObject
        // names refer to.
        form.insert(open + 2, "\n/Type /XObject\n/Subtype /Form\n/BBox " + box + "\n/Resources " +
                                  std::to_string(renumber(layers[p].resources)) + " 0 R");
        out.append(form);
      } else {
        AppendObject(object, id, renumber, out);
      }
    }
  }
  if (how == Join::Layers) {
    std::string draw, names;
    for (size_t p = 0; p < parts.size(); ++p) {
      const std::string name = "/Layer" + std::to_string(p + 1);
      // q and Q save and restore the graphics state around each form. Later parts are painted
      // later and so lie on top.
      draw.append("q ").append(name).append(" Do Q\n");
      names.append(name)
          .append(" ")
          .append(std::to_string(renumbered[p][static_cast<size_t>(layers[p].contents)]))
          .append(" 0 R\n");
    }
    offsets[static_cast<size_t>(drawing)] = out.size();
    out.append(std::to_string(drawing)).append(" 0 obj\n<<\n/Length ");
    // The length counts only `draw`, not the line break before "endstream": for one layer, "q
    // /Layer1 Do Q" and its line break make 15.
    out.append(std::to_string(draw.size())).append("\n>>\nstream\n").append(draw);
    out.append("\nendstream\nendobj\n");
    offsets[static_cast<size_t>(resources)] = out.size();
    out.append(std::to_string(resources)).append(" 0 obj\n<<\n/XObject <<\n").append(names);
    out.append(">>\n>>\nendobj\n");
  }

  const size_t table = out.size();
  out.append("xref\n0 ").append(std::to_string(next)).append("\n");
  for (size_t id = 0; id < offsets.size(); ++id) {
    // Numbers without an object are the first part's gaps and entry 0, which by the format has
    // generation 65535. Every entry must be exactly 20 bytes long, the space before the line break
    // included, because readers find entries by position.
    if (offsets[id] == std::string_view::npos)
      out.append(id == 0 ? "0000000000 65535 f \n" : "0000000000 00000 f \n");
    else
      pdf::AppendEntry(offsets[id], out);
  }
  out.append("trailer\n<<\n/Size ").append(std::to_string(next)).append(" \n");
  if (first.information > 0)
    out.append("/Info ").append(std::to_string(first.information)).append(" 0 R\n");
  out.append("/Root ").append(std::to_string(first.catalog)).append(" 0 R\n>>\n");
  out.append("startxref\n").append(std::to_string(table)).append(" \n%%EOF\n");
  return {};
}

}  // namespace

std::string JoinPdfPages(const std::vector<std::string>& parts, std::string& out) {
  return JoinParts(parts, Join::Pages, out);
}

std::string JoinPdfLayers(const std::vector<std::string>& parts, std::string& out) {
  return JoinParts(parts, Join::Layers, out);
}

}  // namespace tavlen::host
