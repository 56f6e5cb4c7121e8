/*
 * Finds the data file the user named, reads it into a RecordSet and derives the column and manager
 * lists from it. OpenDataFile resolves the path with FindDataFile, then chooses a reader by
 * extension; a workbook goes through OpenWorkbook, which needs a table from ChooseTable before it
 * reads any rows. OpenInputFile wraps this for the wizard and turns a failure into a message box
 * or a Failure thrown inside Trap. GetTopLevelManagers moves the record set's own cursor, so a
 * caller that wants the rows afterwards must rewind it.
 */
#include "datasource/data_source.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "datasource/path_helpers.h"
#include "datasource/text_reader.h"
#include "datasource/workbook_reader.h"
#include "hostif/trap.h"
#include "localization/resource_strings.h"
#include "localization/text_folding.h"
#include "localization/text_ids.h"
#include "platform/output_writer.h"

namespace tavlen {

namespace {

// Lowers ASCII letters only, whatever the locale; the bytes of UTF-8 characters stay as they are.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
  }
  return s;
}

// stat follows symbolic links, so a link to an ordinary file counts; a path that cannot be
// examined does not.
bool IsOrdinaryFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// What the first bytes of a file say it is.
enum class Container { Unknown, Zip, Compound };

// Gives Unknown also for a file that cannot be opened or is too short, which leaves the choice of
// format to the extension.
Container SniffContainer(const std::string& path) {
  std::string head;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Container::Unknown;
  char buffer[8] = {};
  size_t n = std::fread(buffer, 1, sizeof buffer, f);
  std::fclose(f);
  head.assign(buffer, n);
  if (head.rfind("PK\x03\x04", 0) == 0) return Container::Zip;
  if (head == std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) return Container::Compound;
  return Container::Unknown;
}

// "Sheet1", "Notes" and "Staff" as the message lists them: the sheets,
// then the ranges, a dozen at most.
std::string TableList(const std::vector<std::string>& names) {
  std::vector<std::string> sheets, ranges;
  for (const std::string& n : names) {
    // A trailing "$" marks a sheet in the table names; it is cut off for display.
    if (n.ends_with('$')) {
      sheets.push_back(n.substr(0, n.size() - 1));
    } else {
      ranges.push_back(n);
    }
  }
  auto list = [](const std::vector<std::string>& items, const char* one, const char* many) {
    constexpr size_t kShown = 12;
    std::string text = items.size() == 1 ? one : many;
    for (size_t i = 0; i < items.size() && i < kShown; ++i) {
      // Each step closes the previous quote and opens the next: A, B and C give "A", "B" and "C".
      // With more than twelve items the last one is never reached here, so the "and" is left to
      // the count below.
      text += (i == 0 ? " \"" : i + 1 == items.size() ? "\" and \"" : "\", \"") + items[i];
    }
    // Fifteen items show twelve, then "and 3 more".
    if (items.size() > kShown)
      return text + "\" and " + std::to_string(items.size() - kShown) + " more";
    return text + "\"";
  };
  if (sheets.empty() && ranges.empty()) return "it has no sheets";
  std::string text = "it has ";
  if (!sheets.empty()) text += list(sheets, "the sheet", "the sheets");
  if (!sheets.empty() && !ranges.empty()) text += " and ";
  if (!ranges.empty()) text += list(ranges, "the range", "the ranges");
  return text;
}

// The table `choice` asks for among `names`; "" when there is none.
std::string ChooseTable(const std::vector<std::string>& names, const TableChoice& choice,
                        std::string& note) {
  auto has = [&](const std::string& table) {
    return std::find(names.begin(), names.end(), table) != names.end();
  };
  if (!choice.name.empty()) {
    // A sheet wins over a range of the same name. A choice typed with its "$" is found by the
    // second lookup.
    if (has(choice.name + "$")) return choice.name + "$";
    return has(choice.name) ? choice.name : "";
  }
  // A match anywhere in the name is enough, in exact letter case, and the first in the workbook's
  // list wins, whether sheet or range.
  auto it = std::find_if(names.begin(), names.end(), [](const std::string& n) {
    return n.find(kWorkbookTableMatch) != std::string::npos;
  });
  if (it != names.end()) return *it;
  const auto sheets = std::count_if(names.begin(), names.end(),
                                    [](const std::string& n) { return n.ends_with('$'); });
  // Only sheets are counted, so a workbook with one sheet and several named ranges still
  // qualifies.
  if (!choice.onlySheet || sheets != 1) return "";
  const std::string sheet = *std::find_if(names.begin(), names.end(),
                                          [](const std::string& n) { return n.ends_with('$'); });
  note = "no sheet or range is named \"Employee Database\"; read the only sheet, \"" +
         sheet.substr(0, sheet.size() - 1) + "\"";
  return sheet;
}

ReadResult OpenWorkbook(const std::string& path, bool xlsx, const TableChoice& choice,
                        RecordSet& records, std::string& note) {
  Container c = SniffContainer(path);
  // The content overrules the extension: a Zip file named ".xls" is read as .xlsx. Unknown content
  // keeps the format the caller passed.
  if (c == Container::Zip) xlsx = true;
  if (c == Container::Compound) xlsx = false;
  std::vector<std::string> names;
  ReadResult r = xlsx ? XlsxTableNames(path, names) : XlsTableNames(path, names);
  if (!r) return r;
  const std::string table = ChooseTable(names, choice, note);
  // An empty name is ChooseTable's sign for no match; `wanted` repeats what was looked for, the
  // chosen name or the default text.
  if (table.empty()) {
    const std::string wanted = choice.name.empty() ? kWorkbookTableMatch : choice.name;
    return ReadResult::Fail(ReadStatus::NoSuchTable, "the workbook has no sheet or range named \"" +
                                                         wanted + "\"; " + TableList(names));
  }
  return xlsx ? ReadXlsxTable(path, table, records) : ReadXlsTable(path, table, records);
}

}  // namespace

std::string TextTableMatch(const std::string& sPathFile, char separator) {
  std::string ext = Lower(GetExtension(sPathFile));
  return StripExtension(StripPath(sPathFile, separator)) + (ext == "txt" ? "#txt" : "#csv");
}

std::optional<std::string> FindDataFile(const std::string& sPathFile) {
  std::string name = StripPath(sPathFile);
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return std::nullopt;
  // The path as typed comes first; the folder is searched only when that is not an ordinary file.
  if (IsOrdinaryFile(sPathFile)) return sPathFile;
  // The same name in another letter case, as a case-blind file system finds it.
  std::string folder = sPathFile.find('/') == std::string::npos ? "" : StripFileName(sPathFile);
  // An empty folder means either a file directly under "/" or a bare name in the current folder;
  // the first character tells which.
  DIR* dir = ::opendir(folder.empty() ? (sPathFile[0] == '/' ? "/" : ".") : folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> matches;
  // Both sides are folded, so the comparison does not depend on how either was typed.
  const std::string wanted = FoldCase(name);
  while (dirent* entry = ::readdir(dir)) {
    if (FoldCase(entry->d_name) == wanted) matches.push_back(entry->d_name);
  }
  ::closedir(dir);
  // readdir returns entries in no fixed order; sorting makes the pick repeatable, with "STAFF.CSV"
  // ahead of "staff.csv".
  std::sort(matches.begin(), matches.end());
  for (const std::string& m : matches) {
    std::string candidate = (folder.empty() && sPathFile[0] != '/') ? m : folder + "/" + m;
    // A folder or pipe with a matching name is passed over, and the next match is tried.
    if (IsOrdinaryFile(candidate)) return candidate;
  }
  return std::nullopt;
}

std::string MissingFileReason(const std::string& sPathFile) {
  if (StripPath(sPathFile).find_first_of("*?") != std::string::npos)
    return "no such file (a data file name holds no \"*\" or \"?\")";
  struct stat st {};
  // The path exists but was not accepted as an ordinary file, so its type is the reason.
  if (::stat(sPathFile.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a data file";
    if (S_ISFIFO(st.st_mode)) return "it is a pipe (FIFO), not a data file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a data file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a data file";
    return "it is not an ordinary file";
  }
  // Saved at once, because later library calls, string building included, may change errno.
  const int error = errno;
  if (error == ENOENT) return "no such file";
  if (error == EACCES)
    return "a folder on its path cannot be searched: " + std::string(std::strerror(error));
  if (error == ENOTDIR) return "a part of its path is a file, not a folder";
  return std::strerror(error);
}

DataFileOpening OpenDataFile(const std::string& sPathFile, const TableChoice& choice) {
  DataFileOpening opening;
  std::string ext = Lower(GetExtension(sPathFile));
  std::optional<std::string> path = FindDataFile(sPathFile);
  if (!path) {
    opening.result = ReadResult::Fail(ReadStatus::FileNotFound, MissingFileReason(sPathFile));
    return opening;
  }
  // Set as soon as the file is found and kept when reading fails: OpenInputFile uses an empty path
  // to tell a missing file from one that failed later.
  opening.path = *path;
  DeclareInput(*path, "the data file");  // no output of this run may replace it
  auto records = std::make_unique<RecordSet>();
  // Tested before the plain text branch, so that a requested table is refused and not silently
  // ignored.
  if ((ext == "txt" || ext == "csv") && !choice.name.empty()) {
    opening.result =
        ReadResult::Fail(ReadStatus::NoSuchTable,
                         "a text file holds no sheets or ranges, so no \"" + choice.name + "\"");
  } else if (ext == "txt" || ext == "csv") {
    opening.result = ReadTextFile(*path, *records);
  } else if (ext == "xls" || ext == "xlsx") {
    // The extension is only a first guess here; OpenWorkbook checks the content.
    opening.result = OpenWorkbook(*path, ext == "xlsx", choice, *records, opening.note);
  } else if (StripPath(*path).find('.') == std::string::npos) {
    opening.result =
        ReadResult::Fail(ReadStatus::UnsupportedFormat,
                         "the name has no extension; data files are .csv, .txt, .xls or .xlsx");
  } else {
    opening.result =
        ReadResult::Fail(ReadStatus::UnsupportedFormat,
                         "data files are .csv, .txt, .xls or .xlsx, not \"." + ext + "\"");
  }
  // Records are handed over only on success; a partly filled set is discarded with the local
  // pointer.
  if (opening.result) opening.records = std::move(records);
  return opening;
}

std::unique_ptr<RecordSet> OpenInputFile(const std::string& sPathFile, MessageService& messages) {
  return Trap("zutTavlen.frmWizard:OpenInputFile", std::unique_ptr<RecordSet>(),
              [&]() -> std::unique_ptr<RecordSet> {
                // Uses the default TableChoice, so a lone sheet with another name is not accepted
                // and `note` stays empty.
                DataFileOpening opening = OpenDataFile(sPathFile);
                if (opening.result) return std::move(opening.records);
                // Stays 0 for failures that have no message box of their own; those are thrown
                // below.
                long text = 0;
                // A FileNotFound with a path set means the file was found first and vanished
                // before it was read; that is thrown as a Failure instead.
                if (opening.result.status == ReadStatus::FileNotFound && opening.path.empty()) {
                  text = kTextDataFileMissing;
                } else if (opening.result.status == ReadStatus::NoSuchTable) {
                  text = kTextDataTableMissing;
                }
                if (text) {
                  messages.Show({ResourceText(text), ResourceText(kTextTitle),
                                 MessageIcon::Information, MessageButtons::Ok});
                  return nullptr;
                }
                // True for faults of content, format or size, such as CorruptWorkbook or
                // FileTooLarge; false when the file could not be read at all. It selects the
                // Failure number.
                bool format = opening.result.status != ReadStatus::IoError &&
                              opening.result.status != ReadStatus::FileNotFound;
                throw Failure(format ? 3274 : 3051, opening.result.Describe(sPathFile));
              });
}

std::vector<std::string> GetDataSourceColumns(const RecordSet& rsDataSource) {
  // Declared outside the Trap, so names gathered before a failure are still returned.
  std::vector<std::string> columns;
  Trap("zutTavlen.frmWizard:GetDataSourceColumns", [&] {
    for (const std::string& c : rsDataSource.Columns()) columns.push_back(c);
  });
  return columns;
}

std::vector<ManagerCandidate> GetTopLevelManagers(RecordSet& rsDataSource) {
  std::vector<ManagerCandidate> candidates;
  Trap("zutTavlen.frmWizard:GetTopLevelManagers", [&] {
    std::unordered_set<std::string> seen;
    // Starts from the first row wherever an earlier reader left the cursor.
    rsDataSource.MoveFirst();
    while (!rsDataSource.Eof()) {
      Cell name = rsDataSource.Field("name");
      Cell manager = rsDataSource.Field("Reports To");
      // The insert comes last, so a row without a name does not use up its manager. Values are
      // compared exactly: two spellings that differ in letter case give two candidates.
      if (name && manager && seen.insert(*manager).second) {
        // A list without a "Department" column still has its candidates.
        Cell department;
        if (rsDataSource.ColumnIndex("Department") >= 0)
          department = rsDataSource.Field("Department");
        candidates.push_back({*manager, department.value_or("")});
      }
      rsDataSource.MoveNext();
    }
  });
  return candidates;
}

}  // namespace tavlen
