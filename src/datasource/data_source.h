#pragma once
// Opening the data file the user names, and the two lists made from it: the
// column names and the candidates for the top of the chart.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "datasource/read_result.h"
#include "datasource/record_set.h"
#include "hostif/message_service.h"

namespace tavlen {

// The text a workbook's table name must contain.
constexpr const char* kWorkbookTableMatch = "Employee Database";

// The table name a text file's match is made of: the file name without
// folder and extension, as typed, and "#txt" for a ".txt" file or "#csv"
// for any other ("D:\Data\STAFF.CSV" gives "STAFF#csv").
std::string TextTableMatch(const std::string& sPathFile, char separator = '/');

// The ordinary file that `sPathFile` names: the path itself, or else the one
// entry of its folder whose name equals the file name ignoring letter case.
// A name with "*" or "?" never matches, nor does a folder.
std::optional<std::string> FindDataFile(const std::string& sPathFile);

// Why FindDataFile found nothing at `sPathFile`, for a message: "no such
// file", "it is a folder", "it is a pipe (FIFO), not a file", "its folder
// cannot be searched: Permission denied", ...
std::string MissingFileReason(const std::string& sPathFile);

// Which table of a workbook to read.
struct TableChoice {
  // A sheet or range of exactly this name; empty: the first table whose
  // name contains "Employee Database".
  std::string name;
  // Without such a table, a workbook of exactly one sheet gives that sheet
  // (and a note that says so).
  bool onlySheet = false;
};

struct DataFileOpening {
  std::unique_ptr<RecordSet> records;  // null unless `result` is Ok
  ReadResult result;                   // FileNotFound, NoSuchTable, or why reading failed
  std::string path;                    // the file read
  std::string note;                    // which table was read, when the choice did not name it
};

// Reads the data file without telling anyone: ".txt" and ".csv" as
// delimited text, ".xls" and ".xlsx" as workbooks (the table `choice`
// names); any other extension is UnsupportedFormat. A workbook whose
// content is of the other workbook format is read as what it is. Without
// the wanted table the result is NoSuchTable, and its message lists the
// sheets and ranges the workbook has.
DataFileOpening OpenDataFile(const std::string& sPathFile, const TableChoice& choice = {});

// The wizard's opening of its data file: message 1030 for a missing file,
// 1031 for a workbook without the wanted table (title 1024, information
// icon), a report under "zutTavlen.frmWizard:OpenInputFile" for every other
// failure; null after each of them.
std::unique_ptr<RecordSet> OpenInputFile(const std::string& sPathFile, MessageService& messages);

// The column names in header order; on a failure (reported under
// "zutTavlen.frmWizard:GetDataSourceColumns") the names found before it.
std::vector<std::string> GetDataSourceColumns(const RecordSet& rsDataSource);

// One candidate for the top of the chart: a manager and the department of
// the first person named as reporting to them.
struct ManagerCandidate {
  std::string name;
  std::string department;  // empty when that row has none
};

// Every distinct "Reports To" value of the rows that have a name, in the
// order first named. Leaves the record set past its last row. Without a
// "Name" or "Reports To" column: reported under
// "zutTavlen.frmWizard:GetTopLevelManagers", and an empty list.
std::vector<ManagerCandidate> GetTopLevelManagers(RecordSet& rsDataSource);

}  // namespace tavlen
