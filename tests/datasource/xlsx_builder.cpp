/*
 * Builds small .xlsx workbooks for tests and packs them into zip files. XlsxParts turns sheets and
 * defined names into a list of part names with their XML, and WriteZip stores such a list on disk.
 * As the list passes through the caller's hands in between, a test can replace or drop a part to
 * get a broken workbook. A cell's text picks its kind by prefix (=n: number, =d: date, =b:
 * boolean, =i: inline string); other text goes into one string list shared by the sheets.
 */
#include "xlsx_builder.h"

#include <zip.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace tavlen::testing {

namespace {
// Serves both attribute values and element text, hence the quote. Each character is looked at
// once, so an added & is not escaped again: "A&B" gives "A&amp;B". UTF-8 bytes pass through
// unchanged.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}
}  // namespace

// Columns count from 1, and the letters have no zero digit, hence the - 1 in both steps. 28 gives
// 27 % 26 = 1, "B", then 27 / 26 = 1, "A": "AB". 26 gives "Z" and stops. Zero or less gives an
// empty string.
std::string ColumnLetters(int column) {
  std::string letters;
  while (column > 0) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    column = (column - 1) / 26;
  }
  return letters;
}

ZipEntries XlsxParts(const std::vector<XlsxSheet>& sheets,
                     const std::vector<XlsxDefinedName>& names) {
  const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  ZipEntries parts;
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/sharedStrings.xml\" "
      "ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
  // The default for .xml is plain XML, so each worksheet needs its own entry. The number i + 1
  // must match the part name used for the sheet's XML below.
  for (size_t i = 0; i < sheets.size(); ++i) {
    types += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) +
             ".xml\" "
             "ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
  }
  types += "</Types>";
  parts.emplace_back("[Content_Types].xml", types);
  parts.emplace_back("_rels/.rels",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                     "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                     "<Relationship Id=\"rId1\" Type=\"" +
                         rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  std::string workbook = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"" + ns +
                         "\" xmlns:r=\"" + rel + "\"><sheets>";
  std::string wbRels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // The rId in the workbook and the one in the relationships must be equal: that pair leads from a
  // sheet's name to its part.
  for (size_t i = 0; i < sheets.size(); ++i) {
    std::string n = std::to_string(i + 1);
    workbook += "<sheet name=\"" + Escape(sheets[i].name) + "\" sheetId=\"" + n + "\" r:id=\"rId" +
                n + "\"/>";
    wbRels += "<Relationship Id=\"rId" + n + "\" Type=\"" + rel +
              "/worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
  }
  workbook += "</sheets>";
  if (!names.empty()) {
    workbook += "<definedNames>";
    for (const auto& d : names) {
      workbook +=
          "<definedName name=\"" + Escape(d.name) + "\">" + Escape(d.formula) + "</definedName>";
    }
    workbook += "</definedNames>";
  }
  workbook += "</workbook>";
  // Sheets use rId1 up to their count, so with two sheets the strings get rId3 and the styles
  // rId4.
  size_t next = sheets.size() + 1;
  wbRels += "<Relationship Id=\"rId" + std::to_string(next) + "\" Type=\"" + rel +
            "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
  wbRels += "<Relationship Id=\"rId" + std::to_string(next + 1) + "\" Type=\"" + rel +
            "/styles\" Target=\"styles.xml\"/></Relationships>";
  parts.emplace_back("xl/workbook.xml", workbook);
  parts.emplace_back("xl/_rels/workbook.xml.rels", wbRels);

  // Filled while the cells are written, so the shared strings part can only be built after the
  // last sheet. A text's position here is the index its cells store.
  std::vector<std::string> strings;
  std::map<std::string, size_t> stringIndex;
  for (size_t i = 0; i < sheets.size(); ++i) {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"" + ns + "\"><sheetData>";
    const XlsxSheet& sheet = sheets[i];
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
      // An empty row still uses up its number: with firstRow 3, the row at index 2 is sheet row 5
      // whatever the one before holds.
      std::string rowNumber = std::to_string(sheet.firstRow + static_cast<int>(r));
      xml += "<row r=\"" + rowNumber + "\">";
      for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
        const std::string& v = sheet.rows[r][c];
        // An empty text writes no cell but keeps its column, since the reference comes from c:
        // with firstColumn 2, the text at index 2 lands in D.
        if (v.empty()) continue;
        std::string ref = ColumnLetters(sheet.firstColumn + static_cast<int>(c)) + rowNumber;
        if (v.rfind("=n:", 0) == 0) {
          // Text after =n:, =d: and =b: goes in unescaped, so it must already be a valid value.
          xml += "<c r=\"" + ref + "\"><v>" + v.substr(3) + "</v></c>";
        } else if (v.rfind("=d:", 0) == 0) {
          // A date is a plain number; only style 1, the second format in the styles part, marks it
          // as a date.
          xml += "<c r=\"" + ref + "\" s=\"1\"><v>" + v.substr(3) + "</v></c>";
        } else if (v.rfind("=b:", 0) == 0) {
          xml += "<c r=\"" + ref + "\" t=\"b\"><v>" + v.substr(3) + "</v></c>";
        } else if (v.rfind("=i:", 0) == 0) {
          xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + Escape(v.substr(3)) +
                 "</t></is></c>";
        } else {
          auto it = stringIndex.find(v);
          if (it == stringIndex.end()) {
            // The index is taken before the push, so it equals the position the text is about to
            // get.
            it = stringIndex.emplace(v, strings.size()).first;
            strings.push_back(v);
          }
          xml += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(it->second) + "</v></c>";
        }
      }
      xml += "</row>";
    }
    xml += "</sheetData></worksheet>";
    parts.emplace_back("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", xml);
  }
  std::string sst = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"" + ns + "\" count=\"" +
                    std::to_string(strings.size()) + "\" uniqueCount=\"" +
                    std::to_string(strings.size()) + "\">";
  // Without xml:space, leading and trailing blanks of a text could be lost.
  for (const std::string& s : strings)
    sst += "<si><t xml:space=\"preserve\">" + Escape(s) + "</t></si>";
  sst += "</sst>";
  parts.emplace_back("xl/sharedStrings.xml", sst);
  parts.emplace_back("xl/styles.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"" + ns +
                         "\"><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\" "
                         "applyNumberFormat=\"1\"/></cellXfs></styleSheet>");
  return parts;
}

bool WriteZip(const std::string& path, const ZipEntries& entries) {
  int error = 0;
  zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!zip) return false;
  for (const auto& [name, content] : entries) {
    // zip_source_buffer keeps a pointer: copy into memory the archive frees.
    // An empty part has no buffer: libzip would not free one of length 0.
    void* data = content.empty() ? nullptr : std::malloc(content.size());
    if (data) std::memcpy(data, content.data(), content.size());
    // The final 1 hands the buffer to the source, which frees it. It must outlive this loop,
    // because libzip reads the data only in zip_close.
    zip_source_t* source = zip_source_buffer(zip, data, content.size(), 1);
    if (!source ||
        zip_file_add(zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // A successful add takes over the source; after a failed one it is still ours to free.
      if (source) zip_source_free(source);
      zip_discard(zip);
      return false;
    }
  }
  // The file is written here, so a path that can't be written may show up only now.
  return zip_close(zip) == 0;
}

}  // namespace tavlen::testing
