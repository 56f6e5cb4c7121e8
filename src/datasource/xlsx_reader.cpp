// .xlsx workbooks: the zip container through libzip, the parts through
// pugixml (which expands no external entities and follows no references).
#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <optional>

#include "datasource/cell_text.h"
#include "datasource/read_limits.h"
#include "datasource/workbook_reader.h"
#include "datasource/xlsx_package.h"

namespace tavlen {

namespace {

// Both are 1-based and inclusive, the last cell being XFD1048576. They also stand for the open end
// of an Area, so MakeTable takes a range that reaches one of them as whole columns or rows.
constexpr long kMaxSheetRows = 1048576;
constexpr long kMaxSheetColumns = 16384;

// Local name of an element or attribute ("x:row" is "row").
std::string_view Local(const char* name) {
  std::string_view n(name);
  size_t colon = n.find(':');
  return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// Looks at direct children only and gives the first match. Without a match it gives a null node,
// which has no children and no attributes, so lookups can be chained and tested once at the end.
pugi::xml_node Child(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_node c : node.children()) {
    if (c.type() == pugi::node_element && Local(c.name()) == name) return c;
  }
  return {};
}

// A missing attribute and an empty one both give "". The pointer belongs to the document and is
// gone once that document is loaded again or destroyed, so values that must last are copied into
// strings.
const char* Attr(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_attribute a : node.attributes()) {
    if (Local(a.name()) == name) return a.value();
  }
  return "";
}

// The text of a string item (<si> or <is>): its <t>, or all runs' <t>;
// phonetic runs are not part of the text.
std::string ItemText(pugi::xml_node item) {
  std::string text;
  for (pugi::xml_node c : item.children()) {
    if (c.type() != pugi::node_element) continue;
    std::string_view n = Local(c.name());
    if (n == "t") {
      text += c.text().get();
    } else if (n == "r") {
      // Formatted text is split into runs, each with its own <t>; joined in document order they
      // give the whole text of the cell.
      text += Child(c, "t").text().get();
    }
  }
  return text;
}

// Parses "B12" (with or without "$") into 1-based row and column; the
// row or the column may be missing ("B", "12"), as in whole columns or rows.
bool ParseCellRef(std::string_view ref, long& row, long& column) {
  row = 0, column = 0;
  size_t i = 0;
  if (i < ref.size() && ref[i] == '$') ++i;
  while (i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i]))) {
    // Letters are digits from 1 to 26 in base 26, with no zero: "AB" is 1 * 26 + 2 = 28.
    column = column * 26 + (std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
    // Tested after each letter, as the row is after each digit, so that a very long reference
    // stops here before the number can overflow.
    if (column > kMaxSheetColumns) return false;
    ++i;
  }
  if (i < ref.size() && ref[i] == '$') ++i;
  while (i < ref.size() && std::isdigit(static_cast<unsigned char>(ref[i]))) {
    row = row * 10 + (ref[i] - '0');
    if (row > kMaxSheetRows) return false;
    ++i;
  }
  // Anything left over, as in "B12x", makes the whole reference invalid, and so does a reference
  // with neither part.
  return i == ref.size() && (row > 0 || column > 0);
}

// Reads `part` of the package and parses it into `doc` (which keeps its own
// copy of the text).
ReadResult ReadXmlPart(XlsxPackage& package, const std::string& part, pugi::xml_document& doc) {
  std::string content;
  ReadResult r = package.Read(part, content);
  if (!r) return r;
  // Loading replaces what `doc` held, so nodes and attribute pointers from an earlier part are no
  // longer valid. LoadWorkbook reads several parts through one document and copies what it needs
  // before the next load.
  pugi::xml_parse_result parsed =
      doc.load_buffer(content.data(), content.size(), pugi::parse_default);
  if (!parsed) {
    return ReadResult::Fail(
        ReadStatus::CorruptWorkbook,
        "the workbook part " + part + " is not well-formed XML: " + parsed.description());
  }
  return {};
}

// A target of a relationship, made a part name from the folder `base`.
std::string ResolveTarget(const std::string& base, std::string target) {
  // A leading "/" means the path starts at the container's root; part names are kept without it.
  if (!target.empty() && target[0] == '/') return target.substr(1);
  std::string path = base;
  while (target.rfind("../", 0) == 0) {
    target.erase(0, 3);
    // The search starts before the folder's own trailing slash: from "xl/worksheets/" one "../"
    // gives "xl/", and from "xl/" it gives "". Further steps up stay at the root.
    size_t slash = path.find_last_of('/', path.size() >= 2 ? path.size() - 2 : 0);
    path = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  }
  return path + target;
}

// A rectangle of 1-based, inclusive bounds. By default it is the whole sheet, so a range that
// leaves out its rows or columns just keeps the defaults for them.
struct Area {
  long row1 = 1, column1 = 1, row2 = kMaxSheetRows, column2 = kMaxSheetColumns;
};

struct Range {
  std::string name;
  std::string sheet;
  Area area;
};

// What LoadWorkbook finds out about the workbook. The two part names are the usual places, used
// when the relationships do not name others.
struct Workbook {
  struct Sheet {
    std::string name;
    // Empty when the sheet's relationship is not found. The sheet is still listed by name, and
    // only reading it fails.
    std::string part;
  };
  std::vector<Sheet> sheets;
  std::vector<Range> ranges;
  bool date1904 = false;
  std::string sharedStringsPart = "xl/sharedStrings.xml";
  std::string stylesPart = "xl/styles.xml";
};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// "'Staff list'!$A$1:$F$30", "Staff!A:F", "Staff!$A$1".
std::optional<Range> ParseRangeFormula(std::string name, std::string_view formula) {
  // The last "!" is taken because a quoted sheet name may hold one itself.
  size_t bang = formula.rfind('!');
  if (bang == std::string_view::npos) return std::nullopt;
  std::string_view sheetPart = formula.substr(0, bang);
  std::string_view refPart = formula.substr(bang + 1);
  std::string sheet;
  if (sheetPart.size() >= 2 && sheetPart.front() == '\'' && sheetPart.back() == '\'') {
    sheetPart = sheetPart.substr(1, sheetPart.size() - 2);
    for (size_t i = 0; i < sheetPart.size(); ++i) {
      sheet += sheetPart[i];
      // Inside quotes an apostrophe is written twice: the first is kept and the second stepped
      // over, so 'It''s' becomes It's.
      if (sheetPart[i] == '\'' && i + 1 < sheetPart.size() && sheetPart[i + 1] == '\'') ++i;
    }
  } else {
    sheet = std::string(sheetPart);
  }
  // A comma, bracket or space means several areas, a function or an intersection, none of which is
  // one rectangle.
  if (sheet.empty() || refPart.find_first_of(",( ") != std::string_view::npos) return std::nullopt;
  size_t colon = refPart.find(':');
  std::string_view first = refPart.substr(0, colon);
  // A single cell is an area whose two corners are the same.
  std::string_view second = colon == std::string_view::npos ? first : refPart.substr(colon + 1);
  long r1, c1, r2, c2;
  if (!ParseCellRef(first, r1, c1) || !ParseCellRef(second, r2, c2)) return std::nullopt;
  // Both corners must leave out the same part: "A:F" and "2:9" are areas, "A:F9" is not.
  if ((r1 == 0) != (r2 == 0) || (c1 == 0) != (c2 == 0)) return std::nullopt;
  Range range{std::move(name), std::move(sheet), {}};
  // The corners may be given in any order, so "$F$30:$A$1" becomes rows 1 to 30 and columns 1 to
  // 6. A row left out is 0 here and keeps the default bounds.
  if (r1 > 0) range.area.row1 = std::min(r1, r2), range.area.row2 = std::max(r1, r2);
  if (c1 > 0) range.area.column1 = std::min(c1, c2), range.area.column2 = std::max(c1, c2);
  return range;
}

// Follows the relationships from the package to the workbook part and from there to its sheets,
// strings and styles. Sheets and ranges are appended to `book`, so it must be loaded only once;
// each TableReader is made for a single call.
ReadResult LoadWorkbook(XlsxPackage& package, Workbook& book) {
  // The workbook part, as the package relationships name it.
  std::string workbookPart = "xl/workbook.xml";
  pugi::xml_document doc;
  if (package.Has("_rels/.rels")) {
    ReadResult r = ReadXmlPart(package, "_rels/.rels", doc);
    if (!r) return r;
    for (pugi::xml_node rel : Child(doc, "Relationships").children()) {
      // Only the end of the type is compared, because the Transitional and Strict forms of the
      // format begin their type URIs differently.
      if (EndsWith(Attr(rel, "Type"), "/officeDocument")) {
        workbookPart = ResolveTarget("", Attr(rel, "Target"));
      }
    }
  }
  // For "xl/workbook.xml" the base is "xl/" and the relationships are in
  // "xl/_rels/workbook.xml.rels". Without a slash, rfind's npos + 1 wraps to 0 and the base is
  // empty.
  std::string base = workbookPart.substr(0, workbookPart.rfind('/') + 1);
  std::string relsPart = base + "_rels/" + workbookPart.substr(base.size()) + ".rels";

  std::map<std::string, std::string> targets;
  if (package.Has(relsPart)) {
    ReadResult r = ReadXmlPart(package, relsPart, doc);
    if (!r) return r;
    for (pugi::xml_node rel : Child(doc, "Relationships").children()) {
      std::string target = ResolveTarget(base, Attr(rel, "Target"));
      if (EndsWith(Attr(rel, "Type"), "/sharedStrings")) book.sharedStringsPart = target;
      if (EndsWith(Attr(rel, "Type"), "/styles")) book.stylesPart = target;
      targets[Attr(rel, "Id")] = target;
    }
  }

  ReadResult r = ReadXmlPart(package, workbookPart, doc);
  if (!r) return r;
  pugi::xml_node workbook = Child(doc, "workbook");
  if (!workbook)
    return ReadResult::Fail(ReadStatus::CorruptWorkbook, "the workbook part has no workbook");
  std::string_view date1904 = Attr(Child(workbook, "workbookPr"), "date1904");
  book.date1904 = date1904 == "1" || date1904 == "true";
  for (pugi::xml_node sheet : Child(workbook, "sheets").children()) {
    if (Local(sheet.name()) != "sheet") continue;
    // This is the relationship id, usually written r:id. Attr drops the prefix and compares the
    // whole local name, so the sheet's sheetId is not mistaken for it.
    auto it = targets.find(Attr(sheet, "id"));
    std::string part = it != targets.end() ? it->second : "";
    book.sheets.push_back({Attr(sheet, "name"), part});
  }
  for (pugi::xml_node defined : Child(workbook, "definedNames").children()) {
    if (Local(defined.name()) != "definedName") continue;
    std::string name = Attr(defined, "name");
    if (name.empty() || name.rfind("_xlnm.", 0) == 0) continue;  // print areas and the like
    // Names that refer to a constant, a formula or several areas give no range and are passed over
    // without failing the workbook.
    if (auto range = ParseRangeFormula(name, defined.text().get())) book.ranges.push_back(*range);
  }
  return {};
}

// Which cell styles show numbers as dates or times.
ReadResult LoadDateStyles(XlsxPackage& package, const std::string& part,
                          std::vector<std::optional<DateKind>>& styles) {
  styles.clear();
  // Without styles no number counts as a date, and the cells are read as plain numbers.
  if (!package.Has(part)) return {};
  pugi::xml_document doc;
  ReadResult r = ReadXmlPart(package, part, doc);
  if (!r) return r;
  pugi::xml_node sheet = Child(doc, "styleSheet");
  std::map<long, std::string> custom;
  for (pugi::xml_node f : Child(sheet, "numFmts").children()) {
    custom[std::atol(Attr(f, "numFmtId"))] = Attr(f, "formatCode");
  }
  // The built-in ids are tested first, so a format code that the file gives for one of them has no
  // effect. An id that is neither built-in nor defined in the file is not a date.
  auto kindOf = [&](long id) -> std::optional<DateKind> {
    if ((id >= 14 && id <= 17) || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58)) {
      return DateKind::Date;
    }
    if (id == 22) return DateKind::DateTime;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
      return DateKind::Time;
    auto it = custom.find(id);
    if (it == custom.end()) return std::nullopt;
    // Look at the format's letters outside quoted text, escapes and [..].
    bool date = false, time = false;
    const std::string& code = it->second;
    // For example, [$-409]d "hours" h:mm skips the brackets, finds d, skips the quoted word and
    // finds h, which makes it DateTime. The letter m is left out because it can mean month or
    // minute.
    for (size_t i = 0; i < code.size(); ++i) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
      if (c == '"') {
        size_t end = code.find('"', i + 1);
        // An unclosed quote or bracket moves to the end and so finishes the scan.
        i = end == std::string::npos ? code.size() : end;
      } else if (c == '\\' || c == '_' || c == '*') {
        // Each of these marks takes the next character as its operand, so the d in 0\d is no date
        // letter.
        ++i;
      } else if (c == '[') {
        size_t end = code.find(']', i + 1);
        i = end == std::string::npos ? code.size() : end;
      } else if (c == ';') {
        break;  // the first section decides
      } else if (c == 'd' || c == 'y') {
        date = true;
      } else if (c == 'h' || c == 's') {
        time = true;
      }
    }
    if (date) return time ? DateKind::DateTime : DateKind::Date;
    if (time) return DateKind::Time;
    return std::nullopt;
  };
  for (pugi::xml_node xf : Child(sheet, "cellXfs").children()) {
    // A style that is no date is stored too, as nullopt, because a cell refers to its style by
    // position in this list.
    if (Local(xf.name()) == "xf") styles.push_back(kindOf(std::atol(Attr(xf, "numFmtId"))));
  }
  return {};
}

// Cells name these texts by position, so an item without text still takes its place as an empty
// string. A missing part leaves the list empty, which is a fault only when a cell refers to it.
ReadResult LoadSharedStrings(XlsxPackage& package, const std::string& part,
                             std::vector<std::string>& strings) {
  strings.clear();
  if (!package.Has(part)) return {};
  pugi::xml_document doc;
  ReadResult r = ReadXmlPart(package, part, doc);
  if (!r) return r;
  for (pugi::xml_node si : Child(doc, "sst").children()) {
    if (Local(si.name()) == "si") strings.push_back(ItemText(si));
  }
  return {};
}

// One cell that has text, with its 1-based place on the sheet. Cells without text are not stored,
// so the list stays small on sparse sheets.
struct SheetCell {
  long row;
  long column;
  std::string text;
};

// Reads one workbook for one call, either Names or Read. Read loads the workbook, picks the sheet
// and area, loads strings and styles, collects the cells that have text and lays them out as a
// grid.
class TableReader {
 public:
  explicit TableReader(XlsxPackage& package) : package_(package) {}

  ReadResult Names(std::vector<std::string>& names) {
    ReadResult r = LoadWorkbook(package_, book_);
    if (!r) return r;
    names.clear();
    for (const auto& s : book_.sheets) names.push_back(s.name + "$");
    for (const auto& range : book_.ranges) names.push_back(range.name);
    SortTableNames(names);
    return {};
  }

  ReadResult Read(const std::string& table, RecordSet& records) {
    ReadResult r = LoadWorkbook(package_, book_);
    if (!r) return r;
    std::string sheetName;
    std::optional<Area> area;
    for (const auto& s : book_.sheets) {
      // A worksheet is asked for as "Staff$", a range by its bare name. Ranges are looked at only
      // when no worksheet matches.
      if (s.name + "$" == table) sheetName = s.name;
    }
    if (sheetName.empty()) {
      for (const auto& range : book_.ranges) {
        if (range.name == table) sheetName = range.sheet, area = range.area;
      }
    }
    const Workbook::Sheet* sheet = nullptr;
    for (const auto& s : book_.sheets) {
      if (s.name == sheetName) sheet = &s;
    }
    // This also catches a range whose sheet is not in the workbook.
    if (!sheet)
      return ReadResult::Fail(ReadStatus::NoSuchTable, "no worksheet or range \"" + table + "\"");
    if (sheet->part.empty()) {
      return ReadResult::Fail(ReadStatus::CorruptWorkbook,
                              "the worksheet \"" + sheet->name + "\" has no part");
    }
    // Strings and styles must be loaded before ReadCells, as CellValue looks up each cell's index
    // in them.
    r = LoadSharedStrings(package_, book_.sharedStringsPart, strings_);
    if (!r) return r;
    r = LoadDateStyles(package_, book_.stylesPart, dateStyles_);
    if (!r) return r;
    std::vector<SheetCell> cells;
    r = ReadCells(sheet->part, area, cells);
    if (!r) return r;
    r = MakeTable(cells, area, records);
    records.SetTableName(table);
    return r;
  }

 private:
  // Gives nullopt both for a cell without a value and for a failure; only the failure sets
  // `fault`, so the caller has to test that first.
  std::optional<std::string> CellValue(pugi::xml_node c, long row, long column, ReadResult& fault) {
    std::string_view type = Attr(c, "t");
    if (type == "inlineStr") return ItemText(Child(c, "is"));
    pugi::xml_node v = Child(c, "v");
    if (!v) return std::nullopt;
    const char* text = v.text().get();
    if (type == "s") {
      char* end = nullptr;
      unsigned long index = std::strtoul(text, &end, 10);
      // Rejects an empty text, trailing characters and an index past the list. A negative number
      // wraps to a huge one in strtoul and fails the last test.
      if (end == text || *end || index >= strings_.size()) {
        fault = ReadResult::Fail(ReadStatus::CorruptWorkbook,
                                 "a cell names a shared string that is not there", row, column);
        return std::nullopt;
      }
      return strings_[index];
    }
    if (type == "b") return std::string(text) == "1" ? "TRUE" : "FALSE";
    // Formula texts, error values such as #N/A and ISO dates are already in written form and are
    // passed on unchanged.
    if (type == "str" || type == "e" || type == "d") return std::string(text);
    char* end = nullptr;
    double number = std::strtod(text, &end);
    // What does not parse as a number to its last character is kept as written.
    if (end == text || *end) return std::string(text);
    // A cell without a style attribute gives 0, the first style, which is the format's default.
    unsigned long style = std::strtoul(Attr(c, "s"), nullptr, 10);
    if (style < dateStyles_.size() && dateStyles_[style]) {
      return DateCellText(number, book_.date1904, *dateStyles_[style]);
    }
    return NumberCellText(number);
  }

  ReadResult ReadCells(const std::string& part, const std::optional<Area>& area,
                       std::vector<SheetCell>& cells) {
    pugi::xml_document doc;
    ReadResult r = ReadXmlPart(package_, part, doc);
    if (!r) return r;
    pugi::xml_node data = Child(Child(doc, "worksheet"), "sheetData");
    long row = 0;
    size_t text = 0;  // bytes of all cell texts so far
    for (pugi::xml_node rowNode : data.children()) {
      if (Local(rowNode.name()) != "row") continue;
      long given = std::atol(Attr(rowNode, "r"));
      // The row number is optional: a row without one follows the row before it, so after row 5
      // comes 6. Rows outside the area must be counted too, or later ones would shift.
      row = given > 0 ? given : row + 1;
      if (row > kMaxSheetRows)
        return ReadResult::Fail(ReadStatus::CorruptWorkbook, "a row beyond the sheet", row);
      long column = 0;
      for (pugi::xml_node c : rowNode.children()) {
        if (Local(c.name()) != "c") continue;
        long refRow, refColumn;
        std::string_view ref = Attr(c, "r");
        if (!ref.empty()) {
          // Only the column is used; the row always comes from the enclosing row element. A
          // reference without a column, such as "12", is refused.
          if (!ParseCellRef(ref, refRow, refColumn) || refColumn == 0) {
            return ReadResult::Fail(ReadStatus::CorruptWorkbook, "a cell with a bad reference",
                                    row);
          }
          column = refColumn;
        } else {
          ++column;
        }
        if (column > kMaxSheetColumns) {
          return ReadResult::Fail(ReadStatus::CorruptWorkbook, "a cell beyond the sheet", row);
        }
        // Skipped before its value is looked at, so a bad string index or an overlong text outside
        // the range does not fail the read.
        if (area && (row < area->row1 || row > area->row2 || column < area->column1 ||
                     column > area->column2)) {
          continue;
        }
        ReadResult fault;
        std::optional<std::string> value = CellValue(c, row, column, fault);
        if (!fault) return fault;
        // Blank cells, often there only for their formatting, neither count towards the limits nor
        // widen the used area in MakeTable.
        if (!value || value->empty()) continue;
        if (value->size() > limits::kMaxFieldBytes) {
          return ReadResult::Fail(ReadStatus::FieldTooLong, "a cell longer than 1 MiB", row,
                                  column);
        }
        if (cells.size() >= limits::kMaxCells) {
          return ReadResult::Fail(ReadStatus::FileTooLarge, "the worksheet holds too many cells",
                                  row, column);
        }
        // One shared string can fill any number of cells: the text they
        // add up to is bounded here, before the table holds it twice.
        text += value->size();
        if (text > limits::kMaxTableTextBytes) {
          return ReadResult::Fail(ReadStatus::FileTooLarge, TableTextTooLarge(), row, column);
        }
        cells.push_back({row, column, std::move(*value)});
      }
    }
    return {};
  }

  ReadResult MakeTable(std::vector<SheetCell>& cells, const std::optional<Area>& area,
                       RecordSet& records) {
    Area used;
    // A range with fixed bounds keeps its exact size, blank edges included. Otherwise the size
    // comes from the cells: if "A:F" has text only in B3 to D10, the table is 8 rows by 3 columns.
    if (area && area->row2 < kMaxSheetRows && area->column2 < kMaxSheetColumns) {
      used = *area;
    } else {
      if (cells.empty())
        return ReadResult::Fail(ReadStatus::Empty, "the table is empty: no header row");
      // Starts with the bounds turned inside out, so that the first cell sets all four.
      used = {kMaxSheetRows, kMaxSheetColumns, 0, 0};
      for (const SheetCell& c : cells) {
        used.row1 = std::min(used.row1, c.row), used.row2 = std::max(used.row2, c.row);
        used.column1 = std::min(used.column1, c.column),
        used.column2 = std::max(used.column2, c.column);
      }
      if (area) {  // whole rows or columns: the used part of them
        used.row1 = std::max(used.row1, area->row1),
        used.column1 = std::max(used.column1, area->column1);
      }
    }
    const size_t rows = static_cast<size_t>(used.row2 - used.row1 + 1);
    const size_t columns = static_cast<size_t>(used.column2 - used.column1 + 1);
    // Tested before the grid is allocated: two cells in opposite corners of a sheet would
    // otherwise ask for about 17 billion entries.
    if (rows * columns > limits::kMaxCells) {
      return ReadResult::Fail(ReadStatus::FileTooLarge, "the table spans too many cells");
    }
    std::vector<std::vector<Cell>> grid(rows, std::vector<Cell>(columns));
    for (SheetCell& c : cells) {
      // Sheet positions become 0-based offsets: with the area starting at B3, cell C5 goes to
      // [2][1]. If a cell appears twice, the later one wins.
      grid[static_cast<size_t>(c.row - used.row1)][static_cast<size_t>(c.column - used.column1)] =
          std::move(c.text);
    }
    return GridToTable(grid, used.row1, records);
  }

  // Not owned: the package must already be open and must outlive this reader.
  XlsxPackage& package_;
  Workbook book_;
  std::vector<std::string> strings_;
  std::vector<std::optional<DateKind>> dateStyles_;
};

}  // namespace

ReadResult XlsxTableNames(const std::string& path, std::vector<std::string>& names) {
  names.clear();
  XlsxPackage package;
  ReadResult r = package.Open(path);
  if (!r) return r;
  return TableReader(package).Names(names);
}

ReadResult ReadXlsxTable(const std::string& path, const std::string& table, RecordSet& records) {
  // Reset before anything can fail, so that a failed open does not leave the columns of an earlier
  // table.
  records.SetColumns({});
  XlsxPackage package;
  ReadResult r = package.Open(path);
  if (!r) return r;
  return TableReader(package).Read(table, records);
}

}  // namespace tavlen
