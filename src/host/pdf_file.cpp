/*
 * Indexes a PDF held in memory without parsing its objects in full. Reading starts at the end of
 * the file, where startxref gives the place of the cross-reference table; the table gives the
 * object offsets, and the trailer leads through the catalog to the page tree and its pages. Small
 * scanning helpers do the work on plain text. The result is an empty string on success or the
 * reason for refusal, and a refused file may be left partly filled.
 */
#include "host/pdf_file.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace tavlen::host::pdf {

bool IsWhite(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}
bool IsDelimiter(char c) {
  return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' ||
         c == '}' || c == '/' || c == '%';
}
bool IsRegular(char c) { return !IsWhite(c) && !IsDelimiter(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole number at `at` of `text`, or -1; `at` moves past its digits.
long long NumberAt(std::string_view text, size_t& at) {
  long long value = -1;
  const char* first = text.data() + at;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  // Also catches a number too large for the type and one with a minus sign; in both cases the
  // position stays where it was.
  if (error != std::errc() || value < 0) return -1;
  at += static_cast<size_t>(end - first);
  return value;
}

size_t SkipWhite(std::string_view text, size_t at) {
  while (at < text.size() && IsWhite(text[at])) ++at;
  return at;
}

// The object number of the reference "N G R" that starts at `at`, or -1;
// `end` is set past the "R".
long long ReferenceAt(std::string_view text, size_t at, size_t& end) {
  // Works on its own position, so the caller's end is set only when the whole reference matches.
  size_t i = at;
  const long long id = NumberAt(text, i);
  if (id < 0 || i == at || i >= text.size() || !IsWhite(text[i])) return -1;
  const size_t generationStart = i = SkipWhite(text, i);
  if (NumberAt(text, i) < 0 || i == generationStart || i >= text.size() || !IsWhite(text[i]))
    return -1;
  i = SkipWhite(text, i);
  // The R must stand alone: "12 0 R]" and "12 0 R/Info" are references, "12 0 Rx" is not.
  if (i >= text.size() || text[i] != 'R' || (i + 1 < text.size() && IsRegular(text[i + 1])))
    return -1;
  end = i + 1;
  return id;
}

// The object that the reference after `key` in `text` names, or -1.
long long ReferenceAfter(std::string_view text, std::string_view key) {
  const size_t at = text.find(key);
  if (at == std::string_view::npos) return -1;
  size_t end = 0;
  return ReferenceAt(text, SkipWhite(text, at + key.size()), end);
}

// Each entry must be exactly 20 bytes, which is why a space comes before the line end. Offset 1234
// gives "0000001234 00000 n " and the newline.
void AppendEntry(size_t offset, std::string& out) {
  char entry[32];
  std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
  out.append(entry);
}

// Returns what lies between the object's header and its end, trimmed: "5 0 obj << >> endobj" gives
// "<< >>". The end is searched from the back, so the same word inside the body does not cut it
// short.
std::string_view File::Value(long long id) const {
  std::string_view text = Object(id);
  const size_t start = text.find("obj");
  const size_t end = text.rfind("endobj");
  // The last test covers text where the only "obj" found is the tail of "endobj" itself.
  if (start == std::string_view::npos || end == std::string_view::npos || end < start + 3)
    return {};
  size_t from = SkipWhite(text, start + 3), to = end;
  while (to > from && IsWhite(text[to - 1])) --to;
  return text.substr(from, to - from);
}

// Pages and order are appended to and the offsets only grow, so the file passed in should be a
// fresh one.
std::string Read(std::string_view bytes, File& file) {
  file.bytes = bytes;
  const size_t mark = bytes.rfind("startxref");
  if (mark == std::string_view::npos) return "the file has no cross-reference table";
  size_t at = SkipWhite(bytes, mark + 9);
  const long long table = NumberAt(bytes, at);
  if (table < 0 || static_cast<size_t>(table) >= mark ||
      bytes.substr(static_cast<size_t>(table), 4) != "xref")
    return "the file's cross-reference table is not where its end says";
  file.table = static_cast<size_t>(table);
  at = file.table + 4;
  // The table comes in sections, each a first object number and a count followed by that many
  // entries, until the trailer begins.
  for (;;) {
    at = SkipWhite(bytes, at);
    if (bytes.substr(at, 7) == "trailer") break;
    const long long first = NumberAt(bytes, at);
    at = SkipWhite(bytes, at);
    const long long count = NumberAt(bytes, at);
    if (first < 0 || count < 0 || first + count > 8000000)
      return "the file's cross-reference table cannot be read";
    // Numbers that no section lists stay at npos. Sections "0 1" and "4 2" make six slots, with 1
    // to 3 unset.
    if (file.offsets.size() < static_cast<size_t>(first + count))
      file.offsets.resize(static_cast<size_t>(first + count), std::string_view::npos);
    for (long long k = 0; k < count; ++k) {
      at = SkipWhite(bytes, at);
      const long long offset = NumberAt(bytes, at);
      at = SkipWhite(bytes, at);
      if (offset < 0 || NumberAt(bytes, at) < 0)
        return "the file's cross-reference entry is broken";
      at = SkipWhite(bytes, at);
      if (at >= bytes.size() || (bytes[at] != 'n' && bytes[at] != 'f'))
        return "the file's cross-reference entry is broken";
      // Free entries and object 0 are read past but not recorded, so they count as absent below.
      if (bytes[at] == 'n' && first + k > 0) {
        // An object has to start before the table, because the table's position serves as the end
        // of the last object.
        if (static_cast<size_t>(offset) >= file.table)
          return "the file's object lies past its cross-reference table";
        file.offsets[static_cast<size_t>(first + k)] = static_cast<size_t>(offset);
      }
      ++at;
    }
  }
  file.trailer = bytes.substr(at + 7, mark - at - 7);
  file.catalog = ReferenceAfter(file.trailer, "/Root");
  file.information = ReferenceAfter(file.trailer, "/Info");
  auto known = [&](long long id) { return file.Holds(id); };
  if (!known(file.catalog)) return "the file has no catalog";
  for (size_t id = 1; id < file.offsets.size(); ++id)
    if (file.offsets[id] != std::string_view::npos)
      file.order.push_back(static_cast<long long>(id));
  // The table gives starts but no lengths, so objects are sorted by offset and each one ends where
  // the next begins. With objects at 15 and 80 and the table at 200, they span 15 to 80 and 80 to
  // 200.
  std::sort(file.order.begin(), file.order.end(), [&](long long a, long long b) {
    return file.offsets[static_cast<size_t>(a)] < file.offsets[static_cast<size_t>(b)];
  });
  file.ends.assign(file.offsets.size(), file.table);
  for (size_t k = 0; k + 1 < file.order.size(); ++k)
    file.ends[static_cast<size_t>(file.order[k])] =
        file.offsets[static_cast<size_t>(file.order[k + 1])];
  file.pageTree = ReferenceAfter(file.Object(file.catalog), "/Pages");
  if (!known(file.pageTree)) return "the file has no page tree";
  const std::string_view tree = file.Object(file.pageTree);
  const size_t kids = tree.find("/Kids");
  const size_t open = kids == std::string_view::npos ? kids : tree.find('[', kids);
  const size_t close = open == std::string_view::npos ? open : tree.find(']', open);
  if (close == std::string_view::npos) return "the file's page tree has no pages";
  // Each turn must read a whole reference, and the position moves past it, so the loop always
  // advances or returns.
  for (size_t i = SkipWhite(tree, open + 1); i < close; i = SkipWhite(tree, i)) {
    size_t end = 0;
    const long long page = ReferenceAt(tree, i, end);
    if (!known(page)) return "the file's page tree names a page it does not hold";
    file.pages.push_back(page);
    i = end;
  }
  const size_t countAt = tree.find("/Count");
  size_t count = countAt == std::string_view::npos ? 0 : SkipWhite(tree, countAt + 6);
  // /Count gives the pages in the whole tree, while the list holds direct children only. Two
  // children with a count of 5 mean there are nested nodes, and the file is refused.
  if (countAt == std::string_view::npos ||
      NumberAt(tree, count) != static_cast<long long>(file.pages.size()))
    return "the file's page tree is not flat";
  return {};
}

}  // namespace tavlen::host::pdf
