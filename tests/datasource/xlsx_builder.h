#pragma once
// Writes small .xlsx workbooks (and plain zip files) for tests and for the
// example workbook: the least set of parts a spreadsheet program reads.

#include <string>
#include <utility>
#include <vector>

namespace tavlen::testing {

// One cell as written: a text goes to the shared strings, "=n:12.5" is a
// number, "=b:1" a boolean, "=i:text" an inline string, "=d:45000" a number
// with a date style; "" leaves the cell out.
struct XlsxSheet {
  std::string name;
  std::vector<std::vector<std::string>> rows;
  int firstRow = 1;     // sheet row of rows[0]
  int firstColumn = 1;  // sheet column of each row's first cell
};

struct XlsxDefinedName {
  std::string name;
  std::string formula;  // "'Staff list'!$A$1:$C$4"
};

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

// The parts of a workbook with these sheets and names.
ZipEntries XlsxParts(const std::vector<XlsxSheet>& sheets,
                     const std::vector<XlsxDefinedName>& names = {});

// Writes a zip file; false on failure.
bool WriteZip(const std::string& path, const ZipEntries& entries);

// "A", "B", ..., "AA" for 1-based column numbers.
std::string ColumnLetters(int column);

}  // namespace tavlen::testing
