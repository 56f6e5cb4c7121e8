// The text reader against two public CSV test suites, read from the shared
// test data (its README explains both suites and their oddities).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "datasource/delimited_text.h"
#include "datasource/text_decoding.h"
#include "datasource/text_reader.h"
#include "test_tables.h"

namespace tavlen {
namespace {

namespace fs = std::filesystem;
const fs::path kData = TAVLEN_TEST_DATA;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

#define REQUIRE_DATA(folder) \
  if (!fs::exists(kData / folder)) GTEST_SKIP() << "no test data at " << (kData / folder)

class CsvSpectrum : public ::testing::TestWithParam<std::string> {};

// Each file against its expected parse; an empty text there is a null cell here.
TEST_P(CsvSpectrum, MatchesTheExpectedParse) {
  REQUIRE_DATA("csv-spectrum");
  const std::string name = GetParam();
  RecordSet records;
  ReadResult r = ReadTextTable(Slurp(kData / "csv-spectrum/csvs" / (name + ".csv")), records);
  ASSERT_TRUE(r) << r.Describe(name);
  std::string json = Slurp(kData / "csv-spectrum/json" / (name + ".json"));
  QJsonArray expected = QJsonDocument::fromJson(QByteArray::fromStdString(json)).array();
  ASSERT_EQ(records.RecordCount(), expected.size());
  records.MoveFirst();
  for (const QJsonValue& row : expected) {
    QJsonObject object = row.toObject();
    ASSERT_EQ(static_cast<qsizetype>(records.Columns().size()), object.size());
    for (const std::string& column : records.Columns()) {
      ASSERT_TRUE(object.contains(QString::fromStdString(column))) << column;
      std::string want = object.value(QString::fromStdString(column)).toString().toStdString();
      EXPECT_EQ(records.Field(column), want.empty() ? Cell() : Cell(want)) << name << " " << column;
    }
    records.MoveNext();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, CsvSpectrum,
                         ::testing::Values("comma_in_quotes", "empty", "empty_crlf",
                                           "escaped_quotes", "json", "newlines", "newlines_crlf",
                                           "quotes_and_newlines", "simple", "simple_crlf", "utf8"));

// Its expected JSON disagrees with its own CSV, so this one is checked by hand.
TEST(CsvSpectrumByHand, LocationCoordinatesKeepsTheReplacementCharacters) {
  REQUIRE_DATA("csv-spectrum");
  RecordSet records;
  ASSERT_TRUE(ReadTextTable(Slurp(kData / "csv-spectrum/csvs/location_coordinates.csv"), records));
  ASSERT_EQ(records.Columns().size(), 4u);
  ASSERT_EQ(records.RecordCount(), 1);
  records.MoveFirst();
  EXPECT_EQ(records.Field("Contact Phone Number"), Cell("2095257564"));
  EXPECT_EQ(records.Field("Location Coordinates"), Cell("37\xEF\xBF\xBD"
                                                        "36'37.8\"N 121\xEF\xBF\xBD"
                                                        "2'17.9\"W"));
  EXPECT_EQ(records.Field("Counties"), Cell("Stanislaus"));
}

// Records of a control file: "n:[v1, v2]" lines; "#" lines are its comments.
std::vector<std::pair<size_t, std::string>> ControlRecords(const std::string& control) {
  std::vector<std::pair<size_t, std::string>> records;
  std::istringstream in(control);
  std::string line;
  std::getline(in, line);  // the input and its settings
  std::getline(in, line);  // the format description of its own library
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    size_t colon = line.find(':');
    records.emplace_back(std::stoul(line.substr(0, colon)), line.substr(colon + 1));
  }
  return records;
}

struct CommonsCase {
  const char* control;
  bool ignoreEmptyLines;  // the control's IgnoreEmpty=true: the test skips them
};

class CommonsCsv : public ::testing::TestWithParam<CommonsCase> {};

// Field counts and the rebuilt "[v1, v2]" texts (values may hold ", ").
TEST_P(CommonsCsv, MatchesTheControlFile) {
  REQUIRE_DATA("commons-csv-CSVFileParser");
  const fs::path folder = kData / "commons-csv-CSVFileParser";
  auto expected = ControlRecords(Slurp(folder / GetParam().control));
  std::string text;
  ASSERT_TRUE(DecodeText(Slurp(folder / "test.csv"), text));
  std::vector<std::pair<size_t, std::string>> got;
  ReadResult r = ParseDelimitedText(text, ',', [&](TextRecord& record) {
    if (GetParam().ignoreEmptyLines && record.fields.size() == 1 && record.fields[0].empty())
      return true;
    std::string joined = "[";
    for (size_t i = 0; i < record.fields.size(); ++i) joined += (i ? ", " : "") + record.fields[i];
    got.emplace_back(record.fields.size(), joined + "]");
    return true;
  });
  ASSERT_TRUE(r);
  EXPECT_EQ(got, expected);
}

INSTANTIATE_TEST_SUITE_P(Controls, CommonsCsv,
                         ::testing::Values(CommonsCase{"test_rfc4180.txt", false},
                                           CommonsCase{"test_default.txt", true}),
                         [](const auto& info) {
                           std::string n = info.param.control;
                           return n.substr(0, n.find('.'));
                         });

TEST(CommonsCsvByHand, BomFileReadsItsHeaderAndEveryRow) {
  REQUIRE_DATA("commons-csv-CSVFileParser");
  RecordSet records;
  ASSERT_TRUE(ReadTextTable(Slurp(kData / "commons-csv-CSVFileParser/bom.csv"), records));
  ASSERT_EQ(records.Columns(),
            (std::vector<std::string>{"Date", " Open", " High", " Low", " Close", " Volume"}));
  ASSERT_GT(records.RecordCount(), 100);
  for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
    for (int c = 0; c < 6; ++c) ASSERT_TRUE(records.Value(c)) << records.SourceRow();
  }
}

// Their control files need comment lines, which staff lists do not have:
// here "#" lines are data, one field each, and the empty line one empty field.
TEST(CommonsCsvByHand, CommentFilesReadAsPlainRecords) {
  REQUIRE_DATA("commons-csv-CSVFileParser");
  for (const char* file : {"testCSV85.csv", "testCSV246.csv"}) {
    SCOPED_TRACE(file);
    std::string text;
    ASSERT_TRUE(DecodeText(Slurp(kData / "commons-csv-CSVFileParser" / file), text));
    std::vector<size_t> counts;
    std::vector<std::string> firsts;
    ASSERT_TRUE(ParseDelimitedText(text, ',', [&](TextRecord& r) {
      counts.push_back(r.fields.size());
      firsts.push_back(r.fields[0]);
      return true;
    }));
    const bool leadingComment = std::string(file) == "testCSV85.csv";
    std::vector<size_t> want = {5, 1, 1, 5, 1, 1, 1, 5};
    if (leadingComment) want.insert(want.begin(), 1);
    EXPECT_EQ(counts, want);
    EXPECT_EQ(firsts.back(), "l");
    EXPECT_EQ(firsts[firsts.size() - 3], "");  // the empty line
  }
}

}  // namespace
}  // namespace tavlen
