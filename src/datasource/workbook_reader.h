#pragma once
// The workbook readers. A workbook lists one table per worksheet, named after
// the sheet with a trailing "$" ("Employee Database$"), and one per named
// range, named as the range; the list is sorted by name, ignoring letter
// case, as a database catalogue lists it. A table's first row holds the
// column names: the first row of the range, or of a worksheet's used area.

#include <string>
#include <vector>

#include "datasource/read_result.h"
#include "datasource/record_set.h"

namespace tavlen {

// Excel 97-2003 (BIFF8) and Excel 95 (BIFF5) workbooks (.xls): worksheets,
// and the named ranges of BIFF8 workbooks.
ReadResult XlsTableNames(const std::string& path, std::vector<std::string>& names);
ReadResult ReadXlsTable(const std::string& path, const std::string& table, RecordSet& records);

// Office Open XML workbooks (.xlsx): worksheets and named ranges.
ReadResult XlsxTableNames(const std::string& path, std::vector<std::string>& names);
ReadResult ReadXlsxTable(const std::string& path, const std::string& table, RecordSet& records);

// A grid of cell texts (row-major, nullopt for an empty cell) made into a
// table: row 0 is the header. `firstRow` is the sheet's 1-based number of
// the grid's first row, for the row numbers of the records.
ReadResult GridToTable(const std::vector<std::vector<Cell>>& grid, long firstRow,
                       RecordSet& records);

// Sorts table names as the readers list them.
void SortTableNames(std::vector<std::string>& names);

}  // namespace tavlen
