// `tavlen layout --json`: the machine-readable layout that checks read, for
// the sample and for a data file.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace {

// Runs the program's layout command as a separate process, parses its standard output as JSON and
// checks the page count, nodes and extents. Most tests go through this helper, which adds the
// command before the caller's arguments and `--json` after them. Output that does not parse
// becomes an empty object, so a missing page count reads as 0 and a missing array as empty. The
// exit status reaches only callers that pass `exitCode`.
QJsonObject LayoutJson(const std::vector<std::string>& args, int* exitCode = nullptr) {
  std::vector<std::string> argv = {TAVLEN_TEST_PROGRAM, "layout"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back("--json");
  tavlen::test::ProgramRun run = tavlen::test::RunProgram(argv);
  if (exitCode) *exitCode = run.status;
  return QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
}

// The x the Tag gives on the node's first page.
double FirstX(const QJsonObject& node) {
  const QString tag = node["tag"].toString();
  const int at = tag.indexOf("FirstX=") + 7;
  return tag.mid(at, tag.indexOf("FirstY=") - at).toDouble();
}

TEST(LayoutJson, SampleGivesEveryNodeWithParentKeyAndTag) {
  const QJsonObject json = LayoutJson({"--sample"});
  EXPECT_EQ(json["pageCount"].toInt(), 1);
  const QJsonArray nodes = json["nodes"].toArray();
  ASSERT_EQ(nodes.size(), 9);
  EXPECT_EQ(nodes[0].toObject()["text"].toString(), "Root");
  // The key must be written with an explicit null: an absent key is undefined in Qt, and `isNull`
  // is false for it.
  EXPECT_TRUE(nodes[0].toObject()["parent"].isNull());
  EXPECT_EQ(nodes[3].toObject()["parent"].toInt(), 2);  // Position 1 under Manager 1
  EXPECT_NEAR(FirstX(nodes[0].toObject()), 0.0508, 1e-9);
  EXPECT_NEAR(FirstX(nodes[2].toObject()), 0.127, 1e-9);
  EXPECT_TRUE(nodes[1].toObject()["key"].toString().startsWith("1;"));
  // Ignoring the page size leaves the extents untouched.
  EXPECT_EQ(json["extents"].toArray(), (QJsonArray{0, 0, 0, 0}));
}

TEST(LayoutJson, FitFillsTheExtents) {
  const QJsonArray extents = LayoutJson({"--sample", "--fit"})["extents"].toArray();
  ASSERT_EQ(extents.size(), 4);
  EXPECT_NEAR(extents[0].toDouble(), -0.1016, 1e-9);
  EXPECT_NEAR(extents[1].toDouble(), 0, 1e-9);
  EXPECT_NEAR(extents[2].toDouble(), 0.2032, 1e-9);
  EXPECT_NEAR(extents[3].toDouble(), 0.1154316, 1e-9);
}

TEST(LayoutJson, NewPageAfterTwoLevelsMakesThreePages) {
  EXPECT_EQ(LayoutJson({"--sample", "--new-page-after", "2"})["pageCount"].toInt(), 3);
}

TEST(LayoutJson, DataFileIsFittedToOneSheetByDefault) {
  int exitCode = -1;
  const QJsonObject json = LayoutJson({TAVLEN_TEST_EXAMPLES "/staff.csv"}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(json["pageCount"].toInt(), 1);
  EXPECT_EQ(json["nodes"].toArray().size(), 25);
  // An unfitted layout leaves the extents at 0, so a negative first value shows that fitting took
  // place without `--fit`.
  EXPECT_LT(json["extents"].toArray()[0].toDouble(), 0);
}

TEST(LayoutJson, NamesAreWrittenWithTheirEscapes) {
  tavlen::test::TempFolder dir;
  // A quote, a backslash, a tab, a control character and two-byte UTF-8.
  const std::string csv =
      dir.Write("odd.csv", "Name,Reports To\nHead \"Q\" \\ \t\x01 Zo\xc3\xab,\n");
  // Run directly because the raw text is needed: once parsed, different escapes for the same
  // character look alike.
  const tavlen::test::ProgramRun run =
      tavlen::test::RunProgram({TAVLEN_TEST_PROGRAM, "layout", csv, "--json"});
  // The raw literals keep their backslashes, while the ordinary one between them supplies the two
  // UTF-8 bytes, which must appear unescaped.
  EXPECT_NE(run.out.find(R"("text": "Head \"Q\" \\ \t\u0001 Zo)"
                         "\xc3\xab"
                         R"(", "parent": null)"),
            std::string::npos)
      << run.out;
  // Parsing the same output must give back the name as the list had it.
  const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
  EXPECT_EQ(json["nodes"].toArray()[0].toObject()["text"].toString(),
            QString::fromUtf8("Head \"Q\" \\ \t\x01 Zo\xc3\xab"));
}

TEST(LayoutJson, MissingDataFileIsBadInput) {
  int exitCode = -1;
  // Only the status matters here; wrong usage would give 2 instead.
  LayoutJson({"/nonexistent/folder/staff.csv"}, &exitCode);
  EXPECT_EQ(exitCode, 1);
}

}  // namespace
