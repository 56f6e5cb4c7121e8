#include "datasource/xls_globals.h"

#include <optional>

#include "datasource/text_decoding.h"

namespace tavlen {

namespace {

enum RecordType : uint16_t {
  kBof = 0x0809,
  kEof = 0x000A,
  kFilePass = 0x002F,
  kContinue = 0x003C,
  kBoundSheet = 0x0085,
  kSupBook = 0x01AE,
  kExternSheet = 0x0017,
  kName = 0x0018,
};

constexpr size_t kMaxNames = 65535;

// Little-endian fields of a record body; every read checks the length.
class Body {
 public:
  explicit Body(std::string_view bytes) : bytes_(bytes) {}
  bool Has(size_t at, size_t count) const {
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  unsigned U8(size_t at) const { return static_cast<unsigned char>(bytes_[at]); }
  unsigned U16(size_t at) const { return U8(at) | (U8(at + 1) << 8); }
  // `count` characters of a string whose option byte is at `at`: one byte
  // each (the low byte of the character) or two, as the option says.
  // Returns the bytes used, option byte included; nullopt when they are not
  // all there.
  std::optional<size_t> Chars(size_t at, size_t count, std::string& text) const {
    if (!Has(at, 1)) return std::nullopt;
    const bool wide = U8(at) & 0x01;
    const size_t width = wide ? 2 : 1;
    if (!Has(at + 1, count * width)) return std::nullopt;
    text.clear();
    for (size_t i = 0; i < count; ++i) {
      const size_t p = at + 1 + i * width;
      char32_t unit = wide ? U16(p) : U8(p);
      if (wide && unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
        const char32_t low = U16(p + 2);
        if (low >= 0xDC00 && low < 0xE000) {
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
          ++i;
        }
      }
      if (unit >= 0xD800 && unit < 0xE000) unit = 0xFFFD;  // half a pair
      AppendUtf8(text, unit);
    }
    return 1 + count * width;
  }

 private:
  std::string_view bytes_;
};

struct StoredName {
  std::string name;
  unsigned externSheet = 0;
  uint32_t row1 = 0, row2 = 0, column1 = 0, column2 = 0;
};

struct ExternSheet {
  unsigned supBook = 0, firstSheet = 0, lastSheet = 0;
};

ReadResult Damaged(size_t at, const std::string& what) {
  return ReadResult::Fail(ReadStatus::CorruptWorkbook, "the workbook is damaged: " + what +
                                                           " (at byte " + std::to_string(at) +
                                                           " of its Workbook stream)");
}

// The name and area of a NAME record, or nullopt for a name that is no
// table. Fails on a record whose lengths do not fit.
ReadResult ParseName(const Body& b, size_t at, std::optional<StoredName>& stored) {
  stored.reset();
  if (!b.Has(0, 14)) return Damaged(at, "a defined name shorter than its fixed fields");
  const unsigned options = b.U16(0);
  const size_t nameLength = b.U8(3);
  const size_t formulaLength = b.U16(4);
  StoredName name;
  size_t used = 0;
  if (nameLength > 0) {
    std::optional<size_t> chars = b.Chars(14, nameLength, name.name);
    if (!chars) return Damaged(at, "a defined name whose text runs past its record");
    used = *chars;
  }
  const size_t formulaAt = 14 + used;
  if (!b.Has(formulaAt, formulaLength)) {
    return Damaged(at, "a defined name whose formula runs past its record");
  }
  // Built-in names (print areas, filters), macro and function names.
  constexpr unsigned kFunction = 0x0002, kMacro = 0x0004 | 0x0008, kBuiltIn = 0x0020;
  if ((options & (kFunction | kMacro | kBuiltIn)) || name.name.empty()) return {};
  // One 3-D reference to a cell or an area, of any operand class, and
  // nothing else.
  const unsigned token = formulaLength > 0 ? b.U8(formulaAt) : 0;
  const unsigned base = token & 0x1F;
  const bool isArea = base == 0x1B && formulaLength == 11;
  const bool isCell = base == 0x1A && formulaLength == 7;
  const bool operand = (token & 0x80) == 0 && (token & 0x60) != 0;
  if (!operand || !(isArea || isCell)) return {};
  name.externSheet = b.U16(formulaAt + 1);
  // Columns carry two relative-reference bits above their eight bits.
  if (isArea) {
    name.row1 = b.U16(formulaAt + 3), name.row2 = b.U16(formulaAt + 5);
    name.column1 = b.U16(formulaAt + 7) & 0xFF, name.column2 = b.U16(formulaAt + 9) & 0xFF;
  } else {
    name.row1 = name.row2 = b.U16(formulaAt + 3);
    name.column1 = name.column2 = b.U16(formulaAt + 5) & 0xFF;
  }
  if (name.row1 > name.row2) std::swap(name.row1, name.row2);
  if (name.column1 > name.column2) std::swap(name.column1, name.column2);
  stored = std::move(name);
  return {};
}

}  // namespace

ReadResult ReadXlsRanges(std::string_view stream, std::vector<XlsRange>& ranges) {
  ranges.clear();
  std::vector<std::string> sheets;  // every sheet, in stored order
  std::vector<bool> worksheet;      // which of them hold cells
  std::vector<bool> ownSupBook;     // which external books are this one
  std::vector<ExternSheet> externSheets;
  std::vector<StoredName> names;
  size_t at = 0;
  bool first = true;
  while (true) {
    if (stream.size() - at < 4) return Damaged(at, "the workbook's globals end early");
    const Body header(stream.substr(at, 4));
    const unsigned type = header.U16(0);
    const size_t length = header.U16(2);
    if (stream.size() - at - 4 < length) return Damaged(at, "a record that runs past the stream");
    // A record's body, with the bodies of the CONTINUE records after it.
    std::string joined(stream.substr(at + 4, length));
    size_t next = at + 4 + length;
    while (type != kBof && stream.size() - next >= 4 &&
           Body(stream.substr(next, 4)).U16(0) == kContinue) {
      const size_t more = Body(stream.substr(next, 4)).U16(2);
      if (stream.size() - next - 4 < more)
        return Damaged(next, "a record that runs past the stream");
      joined.append(stream.substr(next + 4, more));
      next += 4 + more;
    }
    const Body b(joined);
    if (first) {
      // BIFF8 workbook globals begin with a BOF of version 0x0600, type 5.
      if (type != kBof || !b.Has(0, 4) || b.U16(0) != 0x0600 || b.U16(2) != 0x0005) return {};
      first = false;
    } else if (type == kEof || type == kBof || type == kFilePass) {
      break;  // the end of the globals; past a FILEPASS the records are encrypted
    } else if (type == kBoundSheet) {
      std::string name;
      if (!b.Has(0, 7) || !b.Chars(7, b.U8(6), name)) return Damaged(at, "a damaged sheet entry");
      sheets.push_back(std::move(name));
      worksheet.push_back(b.U8(5) == 0);
    } else if (type == kSupBook) {
      if (!b.Has(0, 4)) return Damaged(at, "a damaged external-book entry");
      ownSupBook.push_back(b.U16(2) == 0x0401);
    } else if (type == kExternSheet) {
      if (!b.Has(0, 2) || !b.Has(2, size_t{6} * b.U16(0))) {
        return Damaged(at, "a damaged external-sheet table");
      }
      for (unsigned i = 0; i < b.U16(0); ++i) {
        externSheets.push_back({b.U16(2 + 6 * i), b.U16(4 + 6 * i), b.U16(6 + 6 * i)});
      }
    } else if (type == kName) {
      std::optional<StoredName> name;
      ReadResult r = ParseName(b, at, name);
      if (!r) return r;
      if (name && names.size() < kMaxNames) names.push_back(std::move(*name));
    }
    at = next;
  }
  for (StoredName& n : names) {
    if (n.externSheet >= externSheets.size()) continue;  // a reference to nowhere
    const ExternSheet& e = externSheets[n.externSheet];
    if (e.supBook >= ownSupBook.size() || !ownSupBook[e.supBook] || e.firstSheet != e.lastSheet ||
        e.firstSheet >= sheets.size() || !worksheet[e.firstSheet]) {
      continue;  // another workbook, several sheets, or a sheet without cells
    }
    ranges.push_back(
        {std::move(n.name), sheets[e.firstSheet], n.row1, n.row2, n.column1, n.column2});
  }
  return {};
}

}  // namespace tavlen
