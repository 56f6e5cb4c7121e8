// What the readers say when a data file cannot be read: the true cause, in
// our words, with the place where it lies; and the bounds that keep a small
// damaged file from costing minutes or gigabytes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "biff_workbook.h"
#include "datasource/data_source.h"
#include "datasource/isolated_run.h"
#include "datasource/record_set.h"
#include "support/temp_folder.h"
#include "xlsx_builder.h"

namespace tavlen {
namespace {

using test::TempFolder;

const std::string kStaff = "Name,Reports To\nAnn,\nBob,Ann\n";

std::string OpeningMessage(const std::string& path) {
  DataFileOpening opening = OpenDataFile(path);
  EXPECT_FALSE(opening.result) << path;
  return opening.result.message;
}

struct MissingCase {
  const char* what;
  std::function<std::string(const TempFolder&)> make;  // -> the path to open
  const char* message;
};

class DataFileThatIsNoFile : public ::testing::TestWithParam<MissingCase> {};

TEST_P(DataFileThatIsNoFile, SaysWhatItIs) {
  TempFolder folder;
  EXPECT_EQ(OpeningMessage(GetParam().make(folder)), GetParam().message) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DataFileThatIsNoFile,
    ::testing::Values(
        // Nothing of that name.
        MissingCase{"missing", [](const TempFolder& f) { return f.Path("staff.csv"); },
                    "no such file"},
        // A folder named like a data file.
        MissingCase{"folder",
                    [](const TempFolder& f) {
                      ::mkdir(f.Path("staff.csv").c_str(), 0755);
                      return f.Path("staff.csv");
                    },
                    "it is a folder, not a data file"},
        // A named pipe: reading it would wait for a writer for ever.
        MissingCase{"fifo",
                    [](const TempFolder& f) {
                      ::mkfifo(f.Path("staff.csv").c_str(), 0644);
                      return f.Path("staff.csv");
                    },
                    "it is a pipe (FIFO), not a data file"},
        // A file where the path wants a folder.
        MissingCase{"file as folder",
                    [](const TempFolder& f) { return f.Write("list", kStaff) + "/staff.csv"; },
                    "a part of its path is a file, not a folder"},
        // A name without a dot says nothing of its format.
        MissingCase{"no extension", [](const TempFolder& f) { return f.Write("staff", kStaff); },
                    "the name has no extension; data files are .csv, .txt, .xls or .xlsx"},
        // An extension we do not read is still named.
        MissingCase{"other extension",
                    [](const TempFolder& f) { return f.Write("staff.doc", kStaff); },
                    "data files are .csv, .txt, .xls or .xlsx, not \".doc\""}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// A folder on the path that the user may not search. The super-user may
// search every folder, so the look-up then runs in a child as nobody.
TEST(DataFileThatIsNoFile, AnUnsearchableFolderIsNamedAsTheCause) {
  TempFolder folder;
  const std::string locked = folder.Path("locked");
  ::mkdir(locked.c_str(), 0755);
  folder.Write("locked/staff.csv", kStaff);
  ::chmod(locked.c_str(), 0);
  ::chmod(folder.Path().c_str(), 0755);
  std::string message;
  if (::geteuid() != 0) {
    message = MissingFileReason(locked + "/staff.csv");
  } else {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
      const std::string reason = MissingFileReason(locked + "/staff.csv");
      ::_exit(::write(fds[1], reason.data(), reason.size()) < 0 ? 4 : 0);
    }
    ::close(fds[1]);
    char buffer[256];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  ::chmod(locked.c_str(), 0755);
  EXPECT_EQ(message, "a folder on its path cannot be searched: Permission denied");
}

// UTF-16 saved without its byte order mark reads as the same list.
TEST(TextEncoding, Utf16WithoutAMarkIsReadInEitherByteOrder) {
  TempFolder folder;
  for (bool little : {true, false}) {
    std::string bytes;
    for (char c : kStaff) {
      bytes += little ? c : '\0';
      bytes += little ? '\0' : c;
    }
    DataFileOpening opening = OpenDataFile(folder.Write("staff.csv", bytes));
    ASSERT_TRUE(opening.result) << opening.result.message;
    ASSERT_EQ(opening.records->Columns(), (std::vector<std::string>{"Name", "Reports To"}));
    EXPECT_EQ(opening.records->RecordCount(), 2);
  }
}

// A NUL byte in text that is not UTF-16 is still the fault it was.
TEST(TextEncoding, AStrayNulIsStillRefusedWithItsLine) {
  TempFolder folder;
  DataFileOpening opening =
      OpenDataFile(folder.Write("staff.csv", kStaff + std::string("Cy\0,Ann\n", 8)));
  EXPECT_EQ(opening.result.status, ReadStatus::NulByte);
  EXPECT_EQ(opening.result.row, 4);
}

// libzip's texts speak of writing archives ("File already exists"); a
// workbook with two parts of one name is told as what it is.
TEST(WorkbookDamage, TwoPartsOfOneNameAreToldInOurWords) {
  TempFolder folder;
  testing::ZipEntries parts = testing::XlsxParts({{"Employee Database", {{"Name"}, {"Ann"}}}});
  parts.emplace_back("xl/workbooK.xml", parts[0].second);
  const std::string path = folder.Path("staff.xlsx");
  ASSERT_TRUE(testing::WriteZip(path, parts));
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  for (size_t at; (at = bytes.find("workbooK.xml")) != std::string::npos;) bytes[at + 7] = 'k';
  folder.Write("staff.xlsx", bytes);
  const std::string message = OpeningMessage(path);
  EXPECT_EQ(message, "not a readable .xlsx workbook: two of its parts have the same name");
}

// One shared string of 1 MiB fills 256 cells: a file of a few kilobytes
// that would make a table of 256 MiB. It is refused at the cell where the
// table passes its bound, before the table is held.
TEST(WorkbookBounds, OneLongSharedStringInManyCellsIsRefusedWhereTheBoundIsPassed) {
  TempFolder folder;
  const std::string big(size_t{1} << 20, 'x');
  std::vector<std::vector<std::string>> rows = {{"Name", "Reports To", "Department"}};
  for (int i = 1; i <= 256; ++i) rows.push_back({"P" + std::to_string(i), i == 1 ? "" : "P1", big});
  const std::string path = folder.Path("staff.xlsx");
  ASSERT_TRUE(testing::WriteZip(path, testing::XlsxParts({{"Employee Database", rows}})));
  DataFileOpening opening = OpenDataFile(path);
  EXPECT_EQ(opening.result.status, ReadStatus::FileTooLarge);
  EXPECT_EQ(opening.result.message, "the table holds more than 64 MiB of text");
  EXPECT_EQ(opening.result.row, 65);
  EXPECT_EQ(opening.result.column, 3);
}

// The .xls reader's child runs within bounds of memory and processor time;
// running out of either is told as such, not as a crash.
TEST(IsolatedRun, AChildThatRunsOutOfProcessorTimeIsToldSo) {
  std::string output;
  ReadResult r = RunIsolated(
      [](std::string&) {
        static std::atomic<bool> stop{false};
        while (!stop.load()) {
        }
        return ReadResult();
      },
      output, {size_t{1} << 30, 1, 30});
  EXPECT_EQ(r.status, ReadStatus::CorruptWorkbook);
  EXPECT_EQ(r.message,
            "reading the workbook took more than 1 second of processor time; it is probably "
            "damaged");
}

#if defined(__SANITIZE_ADDRESS__)
#define TAVLEN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVLEN_ASAN 1
#endif
#endif

TEST(IsolatedRun, AChildThatAsksForTooMuchMemoryIsToldSo) {
#ifdef TAVLEN_ASAN
  GTEST_SKIP() << "the address space is not limited under AddressSanitizer";
#endif
  std::string output;
  ReadResult r = RunIsolated(
      [](std::string& out) {
        out.assign(size_t{2} << 30, 'x');  // 2 GiB, as a damaged length asks
        return ReadResult();
      },
      output, {size_t{256} << 20, 20, 60});
  EXPECT_EQ(r.status, ReadStatus::FileTooLarge);
  EXPECT_EQ(r.message,
            "reading the workbook needs more than 256 MiB of memory; it is probably damaged");
}

// A 5.6 KB workbook whose first sheet ("Notes") claims 16,776,961 rows: the
// library sets aside half a gigabyte for it, within the child's bounds, and
// the staff list on the other sheet still reads as it stands.
TEST(XlsDamage, ASheetThatClaimsMillionsOfRowsCostsBoundedWork) {
  TempFolder folder;
  std::string bytes;
  {
    std::ifstream in(TAVLEN_TEST_FIXTURES "/staff.xls", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // The first DIMENSIONS record after the first sheet's BOF: its last row.
  const size_t bof = bytes.find(std::string("\x09\x08\x10\x00\x00\x06\x10\x00", 8));
  ASSERT_NE(bof, std::string::npos);
  const size_t dimensions = bytes.find(std::string("\x00\x02\x0e\x00", 4), bof);
  ASSERT_NE(dimensions, std::string::npos);
  bytes[dimensions + 9] = '\xFF', bytes[dimensions + 10] = '\xFF';
  DataFileOpening opening = OpenDataFile(folder.Write("staff.xls", bytes));
  ASSERT_TRUE(opening.result) << opening.result.Describe("staff.xls");
  EXPECT_EQ(opening.records->RecordCount(), 3);
}

// Excel keeps up to 32,767 characters in a cell; a shared text that long
// spans several records of the file.
struct LongCellCase {
  const char* what;
  std::string text;
  size_t characters;
  bool read;  // read as it is; else refused with the cell named
};

std::string Repeated(const char* piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

class XlsLongCell : public ::testing::TestWithParam<LongCellCase> {};

TEST_P(XlsLongCell, ReadsAsItIsOrNamesTheCell) {
  TempFolder folder;
  biff::Sheet sheet{"Employee Database", {}, {}};
  auto put = [&](uint16_t row, uint16_t column, const std::string& text) {
    biff::Cell cell;
    cell.row = row, cell.column = column, cell.text = text;
    sheet.cells.push_back(cell);
  };
  put(0, 0, "Name"), put(0, 1, "Reports To"), put(0, 2, "Notes");
  put(1, 0, "Ann"), put(1, 2, "short");
  put(2, 0, "Bob"), put(2, 1, "Ann"), put(2, 2, GetParam().text);
  biff::Book book;
  book.sheets.push_back(sheet);
  std::string error;
  const std::string file = biff::CompoundFile(biff::WorkbookStream(book), error);
  ASSERT_FALSE(file.empty()) << error;
  DataFileOpening opening = OpenDataFile(folder.Write("staff.xls", file));
  if (GetParam().read) {
    ASSERT_TRUE(opening.result) << opening.result.Describe("staff.xls");
    RecordSet& rs = *opening.records;
    rs.MoveFirst();
    rs.MoveNext();
    const std::string read = rs.Field("Notes").value_or("");
    const auto differ =
        std::mismatch(read.begin(), read.end(), GetParam().text.begin(), GetParam().text.end());
    EXPECT_TRUE(read == GetParam().text)
        << read.size() << " bytes read of " << GetParam().text.size() << ", the first "
        << (differ.first - read.begin()) << " alike";
  } else {
    EXPECT_EQ(opening.result.Describe("staff.xls"),
              "staff.xls: row 3, column 3: sheet \"Employee Database\": a text of " +
                  std::to_string(GetParam().characters) +
                  " characters, longer than an .xls cell is read with (16 KiB); saved as .xlsx "
                  "the workbook is read whole");
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, XlsLongCell,
                         ::testing::Values(
                             // Over two records of the string table: read.
                             LongCellCase{"Latin16000", std::string(16000, 'a'), 16000, true},
                             // Up to 16 KiB of UTF-8 is read whole, in any script.
                             LongCellCase{"Cyrillic8000", Repeated("\xD0\xB6", 8000), 8000, true},
                             // Two-byte characters beyond it would be cut short: named instead.
                             LongCellCase{"Cyrillic16900", Repeated("\xD0\xB6", 16900), 16900,
                                          false},
                             // One-byte characters over three records: the library refuses them.
                             LongCellCase{"Latin20000", Repeated("abcd ", 4000), 20000, false},
                             // The longest text a cell holds.
                             LongCellCase{"Latin32767", std::string(32767, 'b'), 32767, false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace tavlen
