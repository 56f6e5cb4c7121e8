/*
 * Turns a Book into the bytes of a BIFF8 workbook stream, then wraps such a stream in a compound
 * file. Each piece is built as a little-endian byte string and framed with a type and length. The
 * sheet substreams are made first, since they fill the string table shared by the whole book and
 * their sizes settle where each one starts. The globals follow, with that table near their end,
 * and the sheet offsets are patched in once the length of the globals is final. A book that fails
 * one of the size checks gives an empty stream, never a partial one.
 */
#include "biff_workbook.h"

#include <gsf/gsf.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace tavlen::biff {

namespace {

// Shared strings are split to stay within this limit, while an oversized string index,
// external-sheet table or extra global record makes WorkbookStream return an empty stream.
constexpr size_t kMaxRecordBody = 8224;
// Streams below this size would go to the compound file's small-block
// area, which some readers of workbooks do not look into.
constexpr size_t kMinStreamBytes = 4096;
// Cells name their format by its position among the XF records. WorkbookStream writes fifteen
// style XFs, 0 to 14, so the two cell XFs after them are 15 and 16; adding or moving an XF there
// means changing these numbers too.
constexpr uint16_t kDefaultCellXf = 15;
constexpr uint16_t kBoldCellXf = 16;

enum RecordType : uint16_t {
  kBof = 0x0809,
  kEof = 0x000A,
  kCodePage = 0x0042,
  kWindow1 = 0x003D,
  kDateMode = 0x0022,
  kTemplate = 0x0060,
  kFont = 0x0031,
  kXf = 0x00E0,
  kStyle = 0x0293,
  kBoundSheet = 0x0085,
  kSupBook = 0x01AE,
  kExternSheet = 0x0017,
  kName = 0x0018,
  kSst = 0x00FC,
  kContinue = 0x003C,
  kExtSst = 0x00FF,
  kColInfo = 0x007D,
  kDimensions = 0x0200,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kWindow2 = 0x023E,
};

// The integer writers put the low byte first and drop higher bits that do not fit: U16 of 0x0600
// gives 00 06.
void U8(std::string& out, unsigned v) { out += static_cast<char>(v & 0xFF); }
void U16(std::string& out, unsigned v) {
  U8(out, v);
  U8(out, v >> 8);
}
void U32(std::string& out, uint32_t v) {
  U16(out, v & 0xFFFF);
  U16(out, v >> 16);
}
// Copies the bit pattern instead of converting the value, then writes the low half first: 1.0 ends
// in the bytes F0 3F.
void F64(std::string& out, double v) {
  uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  U32(out, static_cast<uint32_t>(bits));
  U32(out, static_cast<uint32_t>(bits >> 32));
}

// UTF-8 to UTF-16 code units; a byte that starts no valid sequence becomes
// U+FFFD.
std::u16string Utf16(std::string_view text) {
  std::u16string units;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The number of continuation bytes the lead byte calls for: 0xC3 >> 5 is 6, so one follows. A
    // continuation byte met in lead position gives -1.
    const int extra = c < 0x80         ? 0
                      : (c >> 5) == 6  ? 1
                      : (c >> 4) == 14 ? 2
                      : (c >> 3) == 30 ? 3
                                       : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    // The last continuation byte must lie inside the text, so the loop below never reads past its
    // end. The test for -1 comes first because the cast would turn it into a huge number.
    bool valid = extra >= 0 && i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Only one byte is skipped, so the bytes after it get their own chance as a start. A text cut
    // off after E2 82 therefore gives two replacement characters.
    if (!valid) {
      units += u'\xFFFD';
      ++i;
      continue;
    }
    i += static_cast<size_t>(extra) + 1;
    if (cp >= 0x10000) {
      // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D and
      // 0xDE00.
      cp -= 0x10000;
      units += static_cast<char16_t>(0xD800 + (cp >> 10));
      units += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      units += static_cast<char16_t>(cp);
    }
  }
  return units;
}

// The option byte and characters of a string: one byte a character when
// every character fits, else UTF-16.
std::string StringChars(const std::u16string& units) {
  // A single unit above 0xFF makes the whole string two bytes a character, as one option byte
  // covers all of it. An accented letter such as U+00E9 still fits the narrow form.
  const bool wide = std::any_of(units.begin(), units.end(), [](char16_t u) { return u > 0xFF; });
  std::string out;
  U8(out, wide ? 1 : 0);
  for (char16_t u : units) wide ? U16(out, u) : U8(out, u);
  return out;
}

// A string with a one-byte character count (sheet and font names).
std::string ShortString(std::string_view text) {
  // The count is in UTF-16 units, not UTF-8 bytes, so the cut comes after the conversion and keeps
  // the count within its byte.
  std::u16string units = Utf16(text).substr(0, 255);
  std::string out;
  U8(out, static_cast<unsigned>(units.size()));
  return out + StringChars(units);
}

std::string Bof(unsigned substreamType) {
  std::string b;
  U16(b, 0x0600);  // BIFF8
  U16(b, substreamType);
  U16(b, 0x0DBB);  // build
  U16(b, 0x07CC);  // year
  U32(b, 0);       // file history
  U32(b, 6);       // lowest version that can read the file: BIFF8
  return b;
}

std::string Font(bool bold) {
  std::string b;
  U16(b, 200);  // height: 10 points
  U16(b, 0);
  U16(b, 0x7FFF);  // the window text colour
  U16(b, bold ? 700 : 400);
  U16(b, 0);
  U8(b, 0);
  U8(b, 0);
  U8(b, 0);
  U8(b, 0);
  return b + ShortString("Arial");
}

// The upper twelve bits of the third field hold the parent: 0xFFF5 means none, while 0x0001 makes
// a cell format derived from XF 0.
std::string Xf(unsigned font, bool style, unsigned usedAttributes) {
  std::string b;
  U16(b, font);
  U16(b, 0);                        // the General number format
  U16(b, style ? 0xFFF5 : 0x0001);  // locked; a style has no parent
  U8(b, 0x20);                      // aligned at the bottom
  U8(b, 0);
  U8(b, 0);
  U8(b, usedAttributes);
  U32(b, 0);
  U32(b, 0);
  U16(b, 0x20C0);  // the default fore- and background colours
  return b;
}

std::string Window1() {
  std::string b;
  U16(b, 0x0168);
  U16(b, 0x001E);
  U16(b, 0x3A98);
  U16(b, 0x2328);
  U16(b, 0x0038);  // scroll bars and sheet tabs shown
  U16(b, 0);
  U16(b, 0);
  U16(b, 1);
  U16(b, 0x0258);
  return b;
}

std::string Window2(bool first) {
  std::string b;
  // Grid, headers, zeros, default header colour, outline symbols; the first
  // sheet is the selected and shown one.
  U16(b, first ? 0x06B6 : 0x00B6);
  U16(b, 0);
  U16(b, 0);
  U32(b, 64);
  U16(b, 0);
  U16(b, 0);
  U32(b, 0);
  return b;
}

// One table serves all sheets of a book. `total` counts every use and `texts` holds each distinct
// string once; the SST record starts with both numbers.
struct SharedStrings {
  std::vector<std::string> texts;
  size_t total = 0;
  // Asking for "a", "b", "a" returns 0, 1, 0 and leaves a total of 3 with two texts. Indexes stay
  // valid because texts are only ever appended. The search is linear, so its cost grows with the
  // number of distinct strings.
  uint32_t Index(const std::string& text) {
    ++total;
    auto it = std::find(texts.begin(), texts.end(), text);
    if (it != texts.end()) return static_cast<uint32_t>(it - texts.begin());
    texts.push_back(text);
    return static_cast<uint32_t>(texts.size() - 1);
  }
};

// SST and EXTSST, the SST record starting at `streamOffset`. Strings that
// do not fit one record go on in CONTINUE records: a string's count and
// option byte stay together, and its characters carry on after a new option
// byte.
bool AppendSharedStrings(const SharedStrings& strings, size_t streamOffset, std::string& out) {
  std::vector<std::string> records(1);
  size_t before = 0;  // bytes of the records before the last one
  U32(records[0], static_cast<uint32_t>(strings.total));
  U32(records[0], static_cast<uint32_t>(strings.texts.size()));
  // Starts a new record; the 4 is the header that RecordBytes will put before the finished one.
  auto next = [&] {
    before += 4 + records.back().size();
    records.emplace_back();
  };
  constexpr unsigned kPerBucket = 8;
  std::string buckets;
  U16(buckets, kPerBucket);
  for (size_t i = 0; i < strings.texts.size(); ++i) {
    const std::u16string units = Utf16(strings.texts[i]).substr(0, 32767);
    const std::string chars = StringChars(units);  // option byte, then the characters
    const size_t width = chars[0] ? 2 : 1;
    // The two-byte count, the option byte and one character must fit together, otherwise the
    // string starts in a new record.
    if (records.back().size() + 3 + width > kMaxRecordBody) next();
    // Every eighth string gets an entry with its place in the stream and in its record, header
    // included. The first string follows two 4-byte counts, so its place in the record is 4 + 8 =
    // 12. This must come after the check above, which may move the string to another record.
    if (i % kPerBucket == 0) {
      const size_t inRecord = 4 + records.back().size();
      U32(buckets, static_cast<uint32_t>(streamOffset + before + inRecord));
      U16(buckets, static_cast<unsigned>(inRecord));
      U16(buckets, 0);
    }
    U16(records.back(), static_cast<unsigned>(units.size()));
    records.back() += chars[0];
    for (size_t at = 1; at < chars.size();) {
      // Rounded down to whole characters, so a two-byte one is never split: 5 bytes left give room
      // for 4.
      size_t room = (kMaxRecordBody - records.back().size()) / width * width;
      if (room == 0) {
        next();
        records.back() += chars[0];
        continue;
      }
      const size_t n = std::min(room, chars.size() - at);
      records.back().append(chars, at, n);
      at += n;
    }
  }
  // Each entry takes 8 bytes after the 2-byte bucket size, so 1027 entries fit, enough for 8216
  // distinct strings. Nothing has been added to `out` yet when this fails.
  if (buckets.size() > kMaxRecordBody) return false;
  for (size_t r = 0; r < records.size(); ++r)
    out += RecordBytes(r == 0 ? kSst : kContinue, records[r]);
  out += RecordBytes(kExtSst, buckets);
  return true;
}

// Adds the sheet's texts to `strings` as it goes, so the order of the calls decides the indexes.
// `fits` is only ever cleared, which lets one flag gather the result of all sheets.
std::string SheetStream(const Sheet& sheet, bool first, SharedStrings& strings, bool& fits) {
  std::string out = RecordBytes(kBof, Bof(0x0010));
  for (size_t c = 0; c < sheet.columnWidths.size() && c < 256; ++c) {
    std::string b;
    U16(b, static_cast<unsigned>(c));
    U16(b, static_cast<unsigned>(c));
    // Widths are in 1/256 of a character, plus half a character: 16 becomes 4224. The clamp keeps
    // the largest result at 65408, within 16 bits.
    U16(b, static_cast<unsigned>(std::clamp(sheet.columnWidths[c], 0.0, 255.0) * 256 + 128));
    U16(b, kDefaultCellXf);
    U16(b, 0);
    U16(b, 0);
    out += RecordBytes(kColInfo, b);
  }
  std::vector<Cell> cells = sheet.cells;
  // Cells are written row by row whatever order the caller gave. Cells at the same position keep
  // their given order, and each still gets its record.
  std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  std::string dimensions;
  uint32_t rowMac = 0;
  // The minimums start at the top so that the first cell lowers them; a sheet without cells gets
  // zeros throughout. The upper bounds are exclusive: a single cell in row 0, column 3 gives rows
  // 0 to 1 and columns 3 to 4.
  unsigned columnMic = cells.empty() ? 0 : 255, columnMac = 0, rowMic = cells.empty() ? 0 : 65535;
  for (const Cell& c : cells) {
    if (c.column > 255) fits = false;
    rowMic = std::min<unsigned>(rowMic, c.row);
    // Row 65535 gives 65536, which needs more than 16 bits.
    rowMac = std::max<uint32_t>(rowMac, c.row + 1u);
    columnMic = std::min<unsigned>(columnMic, c.column);
    columnMac = std::max<unsigned>(columnMac, c.column + 1u);
  }
  U32(dimensions, rowMic);
  U32(dimensions, rowMac);
  U16(dimensions, columnMic);
  U16(dimensions, columnMac);
  U16(dimensions, 0);
  out += RecordBytes(kDimensions, dimensions);
  for (const Cell& c : cells) {
    std::string b;
    U16(b, c.row);
    U16(b, c.column);
    U16(b, c.bold ? kBoldCellXf : kDefaultCellXf);
    // A number wins over text. A cell with neither is written as an empty shared string.
    if (c.number) {
      F64(b, *c.number);
      out += RecordBytes(kNumber, b);
    } else {
      U32(b, strings.Index(c.text));
      out += RecordBytes(kLabelSst, b);
    }
  }
  out += RecordBytes(kWindow2, Window2(first));
  out += RecordBytes(kEof, "");
  return out;
}

}  // namespace

// The header is four bytes, which the offset sums in this code rely on; an EOF record is just 0A
// 00 00 00. The body's size is not checked here.
std::string RecordBytes(uint16_t type, std::string_view body) {
  std::string out;
  U16(out, type);
  U16(out, static_cast<unsigned>(body.size()));
  out += body;
  return out;
}

std::string NameRecordBody(const DefinedName& name, uint16_t externSheetIndex) {
  const std::u16string units = Utf16(name.name).substr(0, 255);
  std::string formula = name.formula;
  // A formula given by the caller is used unchanged, and the area fields and `externSheetIndex`
  // then play no part. Otherwise the reference built here takes 11 bytes.
  if (formula.empty()) {
    U8(formula, 0x3B);  // a 3-D area reference
    U16(formula, externSheetIndex);
    U16(formula, name.row1);
    U16(formula, name.row2);
    U16(formula, name.column1);  // no relative-reference bits: an absolute area
    U16(formula, name.column2);
  }
  std::string b;
  U16(b, name.options);
  U8(b, 0);  // no keyboard shortcut
  // The count stands apart from the characters in this record, so ShortString cannot be used;
  // StringChars supplies the option byte and characters further on.
  U8(b, static_cast<unsigned>(units.size()));
  U16(b, static_cast<unsigned>(formula.size()));
  U16(b, 0);
  U16(b, name.scope);
  U32(b, 0);  // no menu, description, help or status texts
  return b + StringChars(units) + formula;
}

std::string WorkbookStream(const Book& book) {
  SharedStrings strings;
  bool fits = true;
  std::vector<std::string> sheets;
  for (size_t i = 0; i < book.sheets.size(); ++i) {
    sheets.push_back(SheetStream(book.sheets[i], i == 0, strings, fits));
  }
  if (!fits) return {};

  std::string globals = RecordBytes(kBof, Bof(0x0005));
  if (book.isTemplate) globals += RecordBytes(kTemplate, "");
  std::string codePage;
  U16(codePage, 1200);  // UTF-16
  globals += RecordBytes(kCodePage, codePage);
  globals += RecordBytes(kWindow1, Window1());
  globals += RecordBytes(kDateMode, std::string(2, '\0'));
  // Font 4 does not exist in this format: the fifth record is font 5.
  for (int i = 0; i < 4; ++i) globals += RecordBytes(kFont, Font(false));
  globals += RecordBytes(kFont, Font(true));
  globals += RecordBytes(kXf, Xf(0, true, 0x00));
  for (int i = 1; i < 15; ++i) globals += RecordBytes(kXf, Xf(0, true, 0xF4));
  globals += RecordBytes(kXf, Xf(0, false, 0x00));  // kDefaultCellXf
  globals += RecordBytes(kXf, Xf(5, false, 0x08));  // kBoldCellXf: its own font
  std::string style;
  U16(style, 0x8000);  // the built-in style of XF 0
  U8(style, 0);        // "Normal"
  U8(style, 0xFF);
  globals += RecordBytes(kStyle, style);
  std::vector<size_t> sheetOffsetAt;
  for (const Sheet& sheet : book.sheets) {
    // Taken before the record is appended; the 4 skips its header, so this points at the offset
    // field that opens the body.
    sheetOffsetAt.push_back(globals.size() + 4);
    std::string b;
    U32(b, 0);  // the sheet's offset, filled in below
    U8(b, 0);   // visible
    U8(b, 0);   // a worksheet
    globals += RecordBytes(kBoundSheet, b + ShortString(sheet.name));
  }
  if (!book.names.empty()) {
    std::string supBook;
    U16(supBook, static_cast<unsigned>(book.sheets.size()));
    U16(supBook, 0x0401);  // this workbook's own sheets
    globals += RecordBytes(kSupBook, supBook);
    std::string externSheet;
    U16(externSheet, static_cast<unsigned>(book.sheets.size()));
    // Entry i covers sheet i alone, which is why a name's sheet index can serve directly as its
    // index into this table.
    for (size_t i = 0; i < book.sheets.size(); ++i) {
      U16(externSheet, 0);
      U16(externSheet, static_cast<unsigned>(i));
      U16(externSheet, static_cast<unsigned>(i));
    }
    if (externSheet.size() > kMaxRecordBody) return {};
    globals += RecordBytes(kExternSheet, externSheet);
    for (const DefinedName& name : book.names) {
      globals += RecordBytes(kName, NameRecordBody(name, name.sheet));
    }
  }
  for (const Record& r : book.extraGlobals) {
    if (r.body.size() > kMaxRecordBody) return {};
    globals += RecordBytes(r.type, r.body);
  }
  // The size passed is where the SST record will start, so anything that belongs before the
  // strings must already be in `globals`.
  if (!AppendSharedStrings(strings, globals.size(), globals)) return {};
  globals += RecordBytes(kEof, "");

  // The first sheet starts right after the globals' EOF. With globals of 2000 bytes and a first
  // sheet of 500, the offsets are 2000 and 2500, the former stored as D0 07 00 00. Patching
  // overwrites bytes in place, so the string positions recorded earlier still hold.
  size_t offset = globals.size();
  for (size_t i = 0; i < sheets.size(); ++i) {
    for (int k = 0; k < 4; ++k) {
      globals[sheetOffsetAt[i] + static_cast<size_t>(k)] =
          static_cast<char>((offset >> (8 * k)) & 0xFF);
    }
    offset += sheets[i].size();
  }
  std::string stream = globals;
  for (const std::string& s : sheets) stream += s;
  // The zeros go after the last sheet's EOF, so no offset moves.
  if (stream.size() < kMinStreamBytes) stream.resize(kMinStreamBytes, '\0');
  return stream;
}

std::string CompoundFile(std::string_view stream, std::string& error) {
  gsf_init();
  // This function keeps its own reference to `sink` until the end, because the finished bytes are
  // read from it after the compound file object is released.
  GsfOutput* sink = gsf_output_memory_new();
  GsfOutfile* ole = gsf_outfile_msole_new(sink);
  GsfOutput* workbook = gsf_outfile_new_child(ole, "Workbook", FALSE);
  bool ok = workbook && gsf_output_write(workbook, stream.size(),
                                         reinterpret_cast<const guint8*>(stream.data()));
  if (workbook) {
    // The close stands before `&& ok` so that it runs even after a failed write. The child is
    // closed before its container, whose own close completes the file.
    ok = gsf_output_close(workbook) && ok;
    g_object_unref(workbook);
  }
  ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
  g_object_unref(ole);
  std::string bytes;
  if (ok) {
    // The buffer belongs to `sink`, so it is copied before the last unref.
    const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink));
    bytes.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(gsf_output_size(sink)));
  } else {
    // Only the sink is asked for a reason; when it has none, the fixed text keeps `error` from
    // staying empty.
    const GError* e = gsf_output_error(sink);
    error = e ? e->message : "the compound file could not be made";
  }
  if (!gsf_output_is_closed(sink)) gsf_output_close(sink);
  g_object_unref(sink);
  return bytes;
}

}  // namespace tavlen::biff
