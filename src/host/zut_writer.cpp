/*
 * Packs a document into the bytes of a .zut file without touching the disk. DocumentWriter builds
 * the XML part and, while it walks the sheets, collects each symbol definition it meets;
 * ZipBuilder then takes the mimetype, the XML and the definitions in that order and returns the
 * finished archive. The XML must therefore be written before the definitions are asked for.
 * Whatever cannot be stored throws a PackError, which PackDocument turns into the returned error.
 */
#include "host/zut_writer.h"

#include <list>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_map>

#include "host/zut_format.h"
#include "host/zut_member_paths.h"
#include "host/zut_numbers.h"
#include "platform/zip_module.h"

namespace tavlen::host::zut {

namespace {

struct PackError {
  std::string text;
};

void SetNumber(pugi::xml_node node, const char* name, double value) {
  node.append_attribute(name).set_value(FormatDouble(value).c_str());
}

void SetInteger(pugi::xml_node node, const char* name, long value) {
  node.append_attribute(name).set_value(std::to_string(value).c_str());
}

class DocumentWriter {
 public:
  // The document part; the symbol definitions it refers to, in id order,
  // are left in Definitions().
  std::string Write(const EmbeddedDocument& document) {
    pugi::xml_node root = xml_.append_child(kRootElement);
    SetInteger(root, "format-version", kFormatVersion);
    long current = 0;
    const auto& sheets = document.SheetList();
    // Stays 0 when no sheet is the current one, a value the reader accepts.
    for (size_t i = 0; i < sheets.size(); ++i)
      if (sheets[i] == document.Current()) current = static_cast<long>(i + 1);
    SetInteger(root, "current-sheet", current);
    // Added before the sheets so that it precedes them in the file, though it is filled only as
    // their symbols are written.
    definitionsNode_ = root.append_child("symbol-definitions");
    for (const auto& sheet : sheets) Sheet(root.append_child("sheet"), *sheet);
    std::ostringstream out;
    // One element a line, so that a message can say where the damage lies.
    xml_.save(out, "", pugi::format_indent, pugi::encoding_utf8);
    return out.str();
  }

  const std::vector<const SymbolDefinition*>& Definitions() const { return definitions_; }

 private:
  long DefinitionId(const std::shared_ptr<const SymbolDefinition>& symbol) {
    // Ids follow the order of first use and go by the definition's address: the first one met gets
    // 1, and each further box that shares it gets 1 again without a new entry.
    auto [it, added] = ids_.try_emplace(symbol.get(), static_cast<long>(definitions_.size() + 1));
    if (added) {
      // The definition's part is this text, so without it the reader would have nothing to rebuild
      // the symbol from.
      if (symbol->source.empty()) throw PackError{"a placed symbol has no definition text"};
      definitions_.push_back(symbol.get());
      pugi::xml_node d = definitionsNode_.append_child("definition");
      SetInteger(d, "id", it->second);
    }
    return it->second;
  }

  void Sheet(pugi::xml_node node, const EmbeddedSheet& sheet) {
    node.append_attribute("name").set_value(sheet.Name().c_str());
    SetInteger(node, "sheet-flag", sheet.SheetFlag() ? 1 : 0);
    const EmbeddedSetup& setup = sheet.SetupValues();
    pugi::xml_node s = node.append_child("setup");
    SetInteger(s, "size-code", setup.SizeCode());
    SetInteger(s, "flag", setup.Flag());
    SetNumber(s, "width", setup.Width());
    SetNumber(s, "height", setup.Height());
    // The reader restores the sheet's size from the custom values; it does not read the width and
    // height above.
    SetNumber(s, "custom-width", setup.CustomWidth());
    SetNumber(s, "custom-height", setup.CustomHeight());

    // The symbols of this sheet by address, to tell whether a connector's end is attached to one
    // of them; a symbol of another sheet is not found and stops the saving.
    std::unordered_map<const HostDrawingObject*, const PlacedSymbol*> placed;
    for (const auto& symbol : sheet.Symbols()) {
      placed.emplace(symbol.get(), symbol.get());
      pugi::xml_node p = node.append_child("symbol");
      SetInteger(p, "index", symbol->Index());
      SetInteger(p, "definition", DefinitionId(symbol->Definition()));
      p.append_attribute("file").set_value(symbol->File().c_str());
      SetNumber(p, "x", symbol->Origin().x());
      SetNumber(p, "y", symbol->Origin().y());
      ForEachText(*symbol, [&](const std::string& path, MemberObject& text) {
        pugi::xml_node t = p.append_child("text");
        t.append_attribute("member").set_value(path.c_str());
        t.append_attribute("value").set_value(text.Text().c_str());
      });
    }

    const auto& connectors = sheet.Connectors();
    for (size_t i = 0; i < connectors.size(); ++i) {
      const EmbeddedConnector& c = *connectors[i];
      pugi::xml_node n = node.append_child("connector");
      SetNumber(n, "setting1", c.Setting(1));
      SetNumber(n, "setting2", c.Setting(2));
      for (int end = 0; end < 2; ++end) {
        const EmbeddedConnector::End& e = c.EndAt(end);
        if (!e.symbol) continue;  // never attached
        auto it = placed.find(e.symbol.get());
        std::string where = "sheet \"" + sheet.Name() + "\", connector " + std::to_string(i + 1);
        if (it == placed.end())
          throw PackError{where + ": an end is attached to no symbol of its sheet"};
        pugi::xml_node x = n.append_child("end");
        SetInteger(x, "end", end);
        SetInteger(x, "symbol", it->second->Index());
        if (e.connectPoint) {
          std::string path = MemberPath(*it->second, e.connectPoint.get());
          // An empty path means the point was not found under the symbol. Writing it would make a
          // file that the reader refuses, so saving stops here.
          if (path.empty())
            throw PackError{where + ": a connect point is no member of its end's symbol"};
          x.append_attribute("point").set_value(path.c_str());
        }
        SetInteger(x, "mode", e.mode);
      }
    }
  }

  pugi::xml_document xml_;
  pugi::xml_node definitionsNode_;
  std::unordered_map<const SymbolDefinition*, long> ids_;
  std::vector<const SymbolDefinition*> definitions_;
};

// Builds the zip in memory; every libzip failure ends in a PackError.
class ZipBuilder {
 public:
  ZipBuilder() {
    std::string unloaded;
    lib_ = Zip(unloaded);
    if (!lib_) throw PackError{unloaded};
    zip_error_t error;
    lib_->zip_error_init(&error);
    source_ = lib_->zip_source_buffer_create(nullptr, 0, 0, &error);
    if (source_) zip_ = lib_->zip_open_from_source(source_, ZIP_TRUNCATE, &error);
    // The archive owns the source now; one more reference keeps it, to be
    // read back after the archive is closed.
    if (zip_) lib_->zip_source_keep(source_);
    // Copied before zip_error_fini, which may free the text that the pointer refers to.
    std::string why = lib_->zip_error_strerror(&error);
    lib_->zip_error_fini(&error);
    if (!zip_) throw PackError{"cannot make the container: " + why};
  }
  // After Finish only the kept source reference is left to drop. After a failure the archive is
  // still open and is discarded unwritten first; contents_ outlives both calls, as members are
  // destroyed after this body.
  ~ZipBuilder() {
    if (zip_) lib_->zip_discard(zip_);
    if (source_) lib_->zip_source_free(source_);
  }
  ZipBuilder(const ZipBuilder&) = delete;
  ZipBuilder& operator=(const ZipBuilder&) = delete;

  void Add(const std::string& name, std::string content, bool compress = true) {
    contents_.push_back(std::move(content));  // libzip reads it at close
    const std::string& kept = contents_.back();
    // The last argument, 0, tells libzip not to free the data, which stays with contents_.
    zip_source_t* s = lib_->zip_source_buffer(zip_, kept.data(), kept.size(), 0);
    zip_int64_t index = s ? lib_->zip_file_add(zip_, name.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // libzip takes over the source only when the add succeeds, so until then it must be freed
      // here.
      if (s) lib_->zip_source_free(s);
      Fail("cannot add " + name);
    }
    // A fixed time: the same document always packs to the same bytes.
    if (lib_->zip_file_set_mtime(zip_, static_cast<zip_uint64_t>(index), kFixedTime, 0) != 0 ||
        (!compress && lib_->zip_set_file_compression(zip_, static_cast<zip_uint64_t>(index),
                                                     ZIP_CM_STORE, 0) != 0))
      Fail("cannot add " + name);
  }

  std::string Finish() {
    if (lib_->zip_close(zip_) != 0) Fail("cannot write the container");
    // A successful close has freed the archive, and the destructor must not discard it again. On
    // failure the pointer stays set, as Fail still reads the error from it.
    zip_ = nullptr;
    std::string bytes;
    zip_stat_t st;
    lib_->zip_stat_init(&st);
    if (lib_->zip_source_stat(source_, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        lib_->zip_source_open(source_) != 0)
      throw PackError{"cannot read the container back"};
    bytes.resize(static_cast<size_t>(st.size));
    zip_int64_t n = lib_->zip_source_read(source_, bytes.data(), bytes.size());
    lib_->zip_source_close(source_);
    // A short read counts as a failure, so a cut-off archive is never returned as whole.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size)
      throw PackError{"cannot read the container back"};
    return bytes;
  }

 private:
  static constexpr time_t kFixedTime = 347155200;  // 1981-01-01

  [[noreturn]] void Fail(const std::string& what) {
    throw PackError{what + ": " + lib_->zip_strerror(zip_)};
  }

  const ZipModule* lib_ = nullptr;
  zip_source_t* source_ = nullptr;
  zip_t* zip_ = nullptr;
  // A list, because libzip keeps pointers into these strings until the close: a growing vector
  // would move them, and a short string's characters move with it.
  std::list<std::string> contents_;
};

}  // namespace

Packing PackDocument(const EmbeddedDocument& document) {
  Packing packing;
  try {
    DocumentWriter writer;
    std::string xml = writer.Write(document);
    ZipBuilder zip;
    // Uncompressed and first, so that a look at the file's start tells what it is.
    zip.Add(kMimeTypePart, kMimeType, false);
    zip.Add(kDocumentPart, std::move(xml));
    // Counts from 1 in the order of Definitions(), which gives each part the id that DefinitionId
    // wrote into the XML.
    long id = 0;
    for (const SymbolDefinition* symbol : writer.Definitions())
      zip.Add(SymbolPart(++id), symbol->source);
    // Set only once everything has succeeded, so a failed packing carries an error and no bytes.
    packing.bytes = zip.Finish();
  } catch (const PackError& e) {
    packing.error = e.text;
  } catch (const std::bad_alloc&) {
    packing.error = "out of memory";
  }
  return packing;
}

}  // namespace tavlen::host::zut
