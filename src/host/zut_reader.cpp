/*
 * Checks a .zut file from the outside in and builds the document from what passes: the zip and its
 * mimetype, the size of the XML, its nesting, root and version, then the symbol definitions and
 * the sheets. A step that finds something wrong throws a Refusal with its finished message, which
 * UnpackDocument turns into the returned error. Definitions are read before sheets, and a sheet's
 * symbols before its connectors, because the later elements name the earlier ones by number.
 */
#include "host/zut_reader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string_view>

#include "host/zut_format.h"
#include "host/zut_member_paths.h"
#include "host/zut_numbers.h"
#include "hostif/trap.h"

namespace tavlen::host::zut {

namespace {

// Thrown to abandon the reading from any depth; the text is shown as it is, so it begins with the
// kind of trouble, such as "damaged:" or "too large:".
struct Refusal {
  std::string text;
};

// Lengths and coordinates beyond this many metres are taken for damage.
constexpr double kMaxMetres = 1e6;

// Texts keep their line breaks and tabs as they were saved: no end-of-line
// or whitespace conversion. A document type declaration is kept as a node
// so that it can be refused; entities are never expanded.
constexpr unsigned kParseFlags =
    (pugi::parse_default | pugi::parse_doctype) & ~(pugi::parse_eol | pugi::parse_wconv_attribute);

// "document.xml, line N" for a place in the document part.
std::string PlaceIn(std::string_view xml, ptrdiff_t offset) {
  size_t end = std::min(static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)), xml.size());
  long line = static_cast<long>(std::count(xml.begin(), xml.begin() + end, '\n')) + 1;
  return std::string(kDocumentPart) + ", line " + std::to_string(line);
}

std::string PartProblem(const ZipResult& r) {
  return (r.fault == ZipFault::TooLarge ? "too large: " : "damaged: ") + r.message;
}

std::string ReadPart(BoundedZip& zip, const std::string& part, size_t maxBytes) {
  std::string content;
  ZipResult r = zip.Read(part, content);
  // Tested before the general failure so that the message names the missing part.
  if (r.fault == ZipFault::NoSuchPart) throw Refusal{"damaged: the part " + part + " is missing"};
  if (!r) throw Refusal{PartProblem(r)};
  // The zip's own bound for one part has already applied while reading; this is the tighter one of
  // the part at hand, such as 256 bytes for the mimetype.
  if (content.size() > maxBytes) throw Refusal{"too large: the part " + part + " is too large"};
  return content;
}

// Depth and document type, walked without recursion.
void CheckShape(const pugi::xml_document& xml) {
  // The root element has depth 0 and its children depth 1. Text nodes count as a level too.
  int depth = 0;
  pugi::xml_node n = xml.first_child();
  while (n) {
    if (n.type() == pugi::node_doctype)
      throw Refusal{std::string("damaged: ") + kDocumentPart + " declares a document type"};
    if (n.first_child()) {
      n = n.first_child();
      if (++depth > kMaxDocumentDepth)
        throw Refusal{std::string("too large: ") + kDocumentPart + " nests deeper than " +
                      std::to_string(kMaxDocumentDepth) + " levels"};
      continue;
    }
    // Climbs until some ancestor has a next sibling. After the last node it climbs past the
    // document itself, n becomes null and the outer loop ends.
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
    }
    if (n) n = n.next_sibling();
  }
}

class DocumentReader {
 public:
  DocumentReader(BoundedZip& zip, std::string_view xml, EmbeddedDocument& document)
      : zip_(zip), xml_(xml), document_(document) {}

  void Read(pugi::xml_node root) {
    // Fills definitions_, which the symbols of every sheet look up by id.
    for (pugi::xml_node d : root.child("symbol-definitions").children("definition")) Definition(d);
    for (pugi::xml_node s : root.children("sheet")) Sheet(s);
    // Read last because the number of sheets added is its upper limit; 0 means that no sheet is
    // set as current.
    long current = Integer(root, "current-sheet", 0, Sheets());
    if (current > 0)
      document_.SetCurrentSheet(document_.SheetList()[static_cast<size_t>(current - 1)]);
  }

 private:
  [[noreturn]] void Damaged(pugi::xml_node n, const std::string& what) const {
    throw Refusal{"damaged: " + PlaceIn(xml_, n.offset_debug()) + ": <" + n.name() + "> " + what};
  }

  const char* Text(pugi::xml_node n, const char* name) const {
    // A missing attribute is refused, while an empty one passes as "" and is left to the caller to
    // judge.
    pugi::xml_attribute a = n.attribute(name);
    if (!a) Damaged(n, std::string("needs ") + name);
    return a.value();
  }

  long Integer(pugi::xml_node n, const char* name, long min, long max) const {
    std::optional<long> v = ParseInteger(Text(n, name));
    // Both limits are included. The range check comes before the callers' casts to int16_t,
    // int32_t or size_t, so none of them can cut a value.
    if (!v || *v < min || *v > max)
      Damaged(n, std::string("has a bad ") + name + " \"" + n.attribute(name).value() + "\"");
    return *v;
  }

  double Number(pugi::xml_node n, const char* name, double limit) const {
    std::optional<double> v = ParseDouble(Text(n, name));
    // The limit holds for both signs: with kMaxMetres, -1000000 passes and -1000001 is refused.
    if (!v || std::fabs(*v) > limit)
      Damaged(n, std::string("has a bad ") + name + " \"" + n.attribute(name).value() + "\"");
    return *v;
  }

  long Sheets() const { return static_cast<long>(document_.SheetList().size()); }

  void Definition(pugi::xml_node n) {
    long id = Integer(n, "id", 1, static_cast<long>(kBounds.entries));
    // Checked before the part is read, so a repeated id costs no second unpacking and cannot
    // replace a definition.
    if (definitions_.count(id)) Damaged(n, "repeats id " + std::to_string(id));
    std::string part = SymbolPart(id);
    std::string text = ReadPart(zip_, part, kMaxSymbolPartBytes);
    SymbolReadResult symbol = ParseSymbolText(text);
    if (!symbol) throw Refusal{"damaged: " + part + ": " + symbol.error};
    definitions_.emplace(id, KnownSymbol{symbol.symbol, {}});
  }

  // The model's own checks (a repeated sheet name, a size code it does not
  // know) count as damage too.
  template <class Body>
  void Checked(pugi::xml_node n, Body&& body) {
    // Only a Failure is translated. A Refusal thrown inside the body, by Text or Number for
    // instance, passes through with the message it already has.
    try {
      body();
    } catch (const Failure& f) {
      Damaged(n, f.what());
    }
  }

  void Sheet(pugi::xml_node n) {
    std::shared_ptr<EmbeddedSheet> sheet;
    Checked(n, [&] { sheet = document_.AddSheet(Text(n, "name")); });
    sheet->SetSheetFlag(Integer(n, "sheet-flag", 0, 1) == 1);
    pugi::xml_node s = n.child("setup");
    if (!s) Damaged(n, "has no <setup>");
    auto setup = sheet->Setup();
    Checked(s, [&] {
      setup->SetWidth(Number(s, "custom-width", kMaxMetres));
      setup->SetHeight(Number(s, "custom-height", kMaxMetres));
      setup->SetSizeCode(static_cast<int32_t>(Integer(s, "size-code", INT32_MIN, INT32_MAX)));
      setup->SetFlag(static_cast<int32_t>(Integer(s, "flag", INT32_MIN, INT32_MAX)));
    });
    for (pugi::xml_node p : n.children("symbol")) Symbol(p, *sheet);
    // Must follow the symbols, since the ends of a connector give them by their number on this
    // sheet.
    for (pugi::xml_node c : n.children("connector")) Connector(c, *sheet);
  }

  void Symbol(pugi::xml_node n, EmbeddedSheet& sheet) {
    long index = Integer(n, "index", 1, std::numeric_limits<int32_t>::max());
    // Numbers must run 1, 2, 3 without gaps: with two symbols on the sheet the next must say 3.
    // Connector ends rely on it, as they use the number as a position in Symbols().
    if (static_cast<size_t>(index) != sheet.Symbols().size() + 1)
      Damaged(n, "has index " + std::to_string(index) + " out of order");
    auto it = definitions_.find(Integer(n, "definition", 1, static_cast<long>(kBounds.entries)));
    if (it == definitions_.end()) Damaged(n, "names a symbol definition the file does not hold");
    QPointF origin(Number(n, "x", kMaxMetres), Number(n, "y", kMaxMetres));
    auto symbol = sheet.AddPlacedSymbol(PlacedFrom(it->second, Text(n, "file")), origin);
    for (pugi::xml_node t : n.children("text")) {
      auto member = MemberAt(*symbol, Text(t, "member"));
      // A path that leads to a group or another shape is refused as well as one that leads
      // nowhere.
      if (!member || member->Element().kind != ElementKind::Text)
        Damaged(t, "names no text object of its symbol");
      member->SetText(Text(t, "value"));
    }
  }

  void Connector(pugi::xml_node n, EmbeddedSheet& sheet) {
    auto connector = sheet.AddConnector();
    connector->SetSetting1(Number(n, "setting1", std::numeric_limits<double>::max()));
    connector->SetSetting2(Number(n, "setting2", std::numeric_limits<double>::max()));
    // Refuses a second element for the same end. An end without an element is accepted and stays
    // unattached, which is how the writer stores it.
    bool seen[2] = {false, false};
    for (pugi::xml_node e : n.children("end")) {
      long end = Integer(e, "end", 0, 1);
      if (seen[end]) Damaged(e, "repeats end " + std::to_string(end));
      seen[end] = true;
      const auto& symbols = sheet.Symbols();
      // On a sheet without symbols the upper limit is 0, below the lower limit of 1, so any number
      // is refused before the list is indexed.
      auto& symbol = symbols[static_cast<size_t>(
          Integer(e, "symbol", 1, static_cast<long>(symbols.size())) - 1)];
      std::shared_ptr<MemberObject> point;
      // The point is optional: without it the end is attached to the symbol with a null point, and
      // only a path that is present but leads nowhere counts as damage.
      if (e.attribute("point")) {
        point = MemberAt(*symbol, Text(e, "point"));
        if (!point) Damaged(e, "names no member of its symbol");
      }
      auto mode = static_cast<int16_t>(Integer(e, "mode", INT16_MIN, INT16_MAX));
      Checked(e, [&] { connector->AttachEnd(static_cast<int16_t>(end), point, mode, symbol); });
    }
  }

  // A symbol definition of the file, and what the boxes drawn from it
  // share, by the file each was drawn from: made once, not for every box.
  struct KnownSymbol {
    std::shared_ptr<const SymbolDefinition> symbol;
    // The transparent comparison lets PlacedFrom look up a string_view without building a string
    // for every box.
    std::map<std::string, std::shared_ptr<const PlacedFile>, std::less<>> placed;
  };

  static const std::shared_ptr<const PlacedFile>& PlacedFrom(KnownSymbol& definition,
                                                             const char* file) {
    auto it = definition.placed.find(std::string_view(file));
    if (it == definition.placed.end())
      it = definition.placed
               .emplace(file, std::make_shared<const PlacedFile>(definition.symbol, file))
               .first;
    // The reference stays good while more files are added, because a std::map does not move its
    // entries.
    return it->second;
  }

  BoundedZip& zip_;
  std::string_view xml_;
  EmbeddedDocument& document_;
  std::map<long, KnownSymbol> definitions_;
};

void Unpack(const std::string& path, EmbeddedDocument& document) {
  BoundedZip zip(kBounds);
  if (ZipResult r = zip.Open(path); !r) {
    // Keeps a file that cannot be read or is too large apart from one that is no usable zip, so
    // that the message tells the user which it is.
    switch (r.fault) {
      case ZipFault::NotFound:
      case ZipFault::Unreadable:
        throw Refusal{"cannot be read: " + r.message};
      case ZipFault::TooLarge:
        throw Refusal{"too large: " + r.message};
      default:
        throw Refusal{"not a .zut document: " + r.message};
    }
  }
  // A file without this part is still accepted; only a part with other content is refused.
  if (zip.Has(kMimeTypePart) && ReadPart(zip, kMimeTypePart, 256) != kMimeType)
    throw Refusal{std::string("not a .zut document: its ") + kMimeTypePart + " is not " +
                  kMimeType};
  if (!zip.Has(kDocumentPart))
    throw Refusal{std::string("not a .zut document: it has no part ") + kDocumentPart};
  std::string xml = ReadPart(zip, kDocumentPart, kBounds.partBytes);
  // Every element starts with "<" (texts hold "&lt;"): counting them
  // bounds the parse before it starts.
  if (static_cast<size_t>(std::count(xml.begin(), xml.end(), '<')) > kMaxDocumentElements)
    throw Refusal{std::string("too large: ") + kDocumentPart + " holds more than " +
                  std::to_string(kMaxDocumentElements) + " elements"};
  pugi::xml_document parsed;
  // The encoding is given and not guessed, so the parser's offsets count bytes of xml and PlaceIn
  // finds the right line.
  pugi::xml_parse_result ok =
      parsed.load_buffer(xml.data(), xml.size(), kParseFlags, pugi::encoding_utf8);
  if (!ok) throw Refusal{"damaged: " + PlaceIn(xml, ok.offset) + ": " + ok.description()};
  CheckShape(parsed);
  pugi::xml_node root = parsed.document_element();
  if (std::strcmp(root.name(), kRootElement) != 0)
    throw Refusal{std::string("not a .zut document: its root element is not <") + kRootElement +
                  ">"};
  // A missing attribute reads as "", which ParseInteger refuses, so it ends in the same message as
  // a bad number.
  std::optional<long> version = ParseInteger(root.attribute("format-version").value());
  if (!version || *version < 1) throw Refusal{"damaged: no format version"};
  // Comes before any sheet is read, so a newer file is reported as newer and not as damaged
  // because of content unknown here.
  if (*version > kFormatVersion)
    throw Refusal{"saved in format version " + std::to_string(*version) +
                  " by a newer program; this one reads up to version " +
                  std::to_string(kFormatVersion)};
  DocumentReader(zip, xml, document).Read(root);
}

}  // namespace

// Refusals and lack of memory come back as the error text; on either, the document may already
// hold some of the sheets.
Unpacking UnpackDocument(const std::string& path, EmbeddedDocument& document) {
  Unpacking result;
  try {
    Unpack(path, document);
  } catch (const Refusal& r) {
    result.error = r.text;
  } catch (const std::bad_alloc&) {
    result.error = "not opened: out of memory";
  }
  return result;
}

}  // namespace tavlen::host::zut
