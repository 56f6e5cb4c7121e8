// The delimited-text reader: what it reads from well-formed and from broken
// files, and the record model it fills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "datasource/delimited_text.h"
#include "datasource/read_limits.h"
#include "datasource/text_reader.h"
#include "hostif/trap.h"
#include "test_tables.h"

namespace tavlen {
namespace {

using testing::AllRows;
using testing::kNull;
using testing::Rows;

struct GoodCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> columns;
  Rows rows;
};

class ReadsText : public ::testing::TestWithParam<GoodCase> {};

TEST_P(ReadsText, ColumnsAndRows) {
  const GoodCase& c = GetParam();
  RecordSet records;
  ReadResult r = ReadTextTable(c.bytes, records);
  ASSERT_TRUE(r) << r.Describe("input");
  EXPECT_EQ(records.Columns(), c.columns);
  EXPECT_EQ(AllRows(records), c.rows);
}

// A file keeps its text in the table, and most cells view it there: the
// same bytes read from a file give the same table.
TEST_P(ReadsText, SameFromAFile) {
  const GoodCase& c = GetParam();
  const auto path = std::filesystem::temp_directory_path() /
                    ("tavlen_text_reader_" + std::to_string(::getpid()) + ".csv");
  { std::ofstream(path, std::ios::binary) << c.bytes; }
  RecordSet records;
  ReadResult r = ReadTextFile(path.string(), records);
  std::filesystem::remove(path);
  ASSERT_TRUE(r) << r.Describe(path.string());
  EXPECT_EQ(records.Columns(), c.columns);
  EXPECT_EQ(AllRows(records), c.rows);
}

const std::string kLongField(100000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsText,
    ::testing::Values(
        // the header of a new data file, one person, CRLF line ends
        GoodCase{"crlf", "Name,Reports To\r\nAnn,\r\n", {"Name", "Reports To"}, {{"Ann", kNull}}},
        // quoted commas, quotes and line breaks
        GoodCase{"quoting",
                 "a,b\n\"x, y\",\"say \"\"hi\"\"\"\n\"two\nlines\",z\n",
                 {"a", "b"},
                 {{"x, y", "say \"hi\""}, {"two\nlines", "z"}}},
        // a short row gets nulls, a long one loses the fields beyond the header
        GoodCase{"ragged",
                 "a,b,c\n1\n1,2,3,4\n",
                 {"a", "b", "c"},
                 {{"1", kNull, kNull}, {"1", "2", "3"}}},
        // a header alone is a table without rows
        GoodCase{"header only", "Name,Reports To", {"Name", "Reports To"}, {}},
        // the byte-order mark is not part of the first column's name
        GoodCase{"bom", "\xEF\xBB\xBFName,Dept\nAnn,IT\n", {"Name", "Dept"}, {{"Ann", "IT"}}},
        // semicolons and tabs are found from the header line
        GoodCase{"semicolon",
                 "Name;Reports To\nBob;Ann, Jr\n",
                 {"Name", "Reports To"},
                 {{"Bob", "Ann, Jr"}}},
        GoodCase{"tab", "Name\tDept\nAnn\tR;D\n", {"Name", "Dept"}, {{"Ann", "R;D"}}},
        // a lone CR ends a line too
        GoodCase{"cr", "a,b\r1,2\r", {"a", "b"}, {{"1", "2"}}},
        // empty, quoted empty and a trailing delimiter are null; spaces are data
        GoodCase{"empties",
                 "a,b,c\n,\"\", \n1,2,\n",
                 {"a", "b", "c"},
                 {{kNull, kNull, " "}, {"1", "2", kNull}}},
        // a quote inside a field is a character; text after a closing quote stays
        GoodCase{"stray quotes",
                 "a,b\nO\"Neil,\"ab\"cd\n\"x\"  ,y\n",
                 {"a", "b"},
                 {{"O\"Neil", "abcd"}, {"x", "y"}}},
        // bytes that are not UTF-8 are Windows-1252
        GoodCase{
            "cp1252", "Name\nRen\xE9\n\x80 5\n", {"Name"}, {{"Ren\xC3\xA9"}, {"\xE2\x82\xAC 5"}}},
        // UTF-16 with its byte-order mark, as spreadsheets save "Unicode text"
        GoodCase{"utf16le",
                 std::string("\xFF\xFEN\0a\0m\0\t\0X\0\n\0\xE9\0\t\0\x3D\xD8\x00\xDE", 22),
                 {"Nam", "X"},
                 {{"\xC3\xA9", "\xF0\x9F\x98\x80"}}},
        // an empty header cell gets a name after its place
        GoodCase{"unnamed column",
                 "Name,,Dept\nAnn,1,IT\n",
                 {"Name", "F2", "Dept"},
                 {{"Ann", "1", "IT"}}},
        // a 100,000-character field is read whole
        GoodCase{"long field", "a\n\"" + kLongField + "\"\n", {"a"}, {{kLongField}}}),
    testing::CaseName());

struct BadCase {
  const char* what;
  std::string bytes;
  ReadStatus status;
  long row;
  long column;
};

class RefusesText : public ::testing::TestWithParam<BadCase> {};

TEST_P(RefusesText, StatusAndPlace) {
  const BadCase& c = GetParam();
  RecordSet records;
  ReadResult r = ReadTextTable(c.bytes, records);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.status, c.status) << r.Describe("input");
  EXPECT_EQ(r.row, c.row);
  EXPECT_EQ(r.column, c.column);
  EXPECT_FALSE(r.message.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusesText,
    ::testing::Values(
        // nothing at all: no header
        BadCase{"empty", "", ReadStatus::Empty, 0, 0},
        // a byte-order mark and nothing else
        BadCase{"bom only", "\xEF\xBB\xBF", ReadStatus::Empty, 0, 0},
        // the quote opened on line 3, field 2 never closes
        BadCase{"unbalanced", "a,b\n1,2\n3,\"four\n5,6\n", ReadStatus::UnbalancedQuote, 3, 2},
        // NUL bytes, plain and quoted
        BadCase{"nul", std::string("a,b\n1,x\0y\n", 10), ReadStatus::NulByte, 2, 2},
        BadCase{"nul quoted", std::string("a\n\"\n\0\"\n", 7), ReadStatus::NulByte, 3, 1},
        // one field beyond the field bound
        BadCase{"huge field", "a,b\n1," + std::string(limits::kMaxFieldBytes + 1, 'y'),
                ReadStatus::FieldTooLong, 2, 2},
        // UTF-32 is not read
        BadCase{"utf32", std::string("\xFF\xFE\0\0N\0\0\0", 8), ReadStatus::UnsupportedFormat, 0,
                0}),
    testing::CaseName());

TEST(RecordModel, ColumnsIgnoreCaseAndRowsKnowTheirLine) {
  RecordSet records;
  ASSERT_TRUE(ReadTextTable("Name,Reports To\nAnn,\n\"Bob\nBobson\",Ann\nCy,Ann\n", records));
  EXPECT_EQ(records.ColumnIndex("name"), 0);
  EXPECT_EQ(records.ColumnIndex("REPORTS TO"), 1);
  EXPECT_EQ(records.ColumnIndex("Symbol"), -1);
  records.MoveFirst();
  EXPECT_EQ(records.Field("NAME"), Cell("Ann"));
  EXPECT_EQ(records.Field("reports to"), Cell());
  records.MoveNext();
  EXPECT_EQ(records.SourceRow(), 3);  // the line on which the record starts
  records.MoveNext();
  EXPECT_EQ(records.SourceRow(), 5);
  records.MoveNext();
  EXPECT_TRUE(records.Eof());
  records.MoveNext();  // stays past the end
  EXPECT_TRUE(records.Eof());
  records.MoveFirst();
  EXPECT_EQ(records.Field("Name"), Cell("Ann"));
}

TEST(RecordModel, RowsWithValuesBeyondTheHeaderAreNamed) {
  RecordSet records;
  ASSERT_TRUE(ReadTextTable("a,b\n1,2,3\n4,5,\n6\n7,8,,9\n", records));
  EXPECT_EQ(records.RowsWithExtraCells(),
            (std::vector<long>{2, 5}));  // an empty extra field is nothing
}

TEST(RecordModel, UnknownColumnAndNoCurrentRowFailWithTheirNumbers) {
  RecordSet records;
  ASSERT_TRUE(ReadTextTable("Name\n", records));
  records.MoveFirst();
  try {
    records.Field("Name");
    FAIL() << "past the last row";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), 3021);
  }
  ASSERT_TRUE(ReadTextTable("Name\nAnn\n", records));
  records.MoveFirst();
  try {
    records.Field("Reports To");
    FAIL() << "no such column";
  } catch (const Failure& f) {
    EXPECT_EQ(f.number(), 3265);
    EXPECT_NE(std::string(f.what()).find("\"Reports To\""), std::string::npos);
  }
}

TEST(TextFile, ReadsReadOnlyAndKeepsItsRowsWhenTheFileGoes) {
  auto dir = std::filesystem::temp_directory_path() / "tavlen_text_reader_test";
  std::filesystem::create_directories(dir);
  auto path = (dir / "staff.csv").string();
  { std::ofstream(path) << "Name,Reports To\nAnn,\nBob,Ann\n"; }
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  RecordSet records;
  ReadResult r = ReadTextFile(path, records);
  ASSERT_TRUE(r) << r.Describe(path);
  EXPECT_EQ(records.TableName(), "staff#csv");
  std::filesystem::remove_all(dir);
  EXPECT_EQ(AllRows(records), (Rows{{"Ann", kNull}, {"Bob", "Ann"}}));
  // Once gone, the file is reported as missing, not read.
  EXPECT_EQ(ReadTextFile(path, records).status, ReadStatus::FileNotFound);
  EXPECT_EQ(ReadTextFile(dir.parent_path().string(), records).status, ReadStatus::FileNotFound);
}

}  // namespace
}  // namespace tavlen
