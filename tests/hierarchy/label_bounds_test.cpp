// Labels are cut to what a box can show before anything measures them, and
// a chart's labels together have a bound: a list of a few megabytes cannot
// make the layout and drawing work for minutes.
#include <gtest/gtest.h>

#include "datasource/text_reader.h"
#include "hierarchy/key_record.h"
#include "hierarchy/tree_loading.h"
#include "hostif/error_reporter.h"
#include "hostif/label_limit.h"

namespace tavlen {
namespace {

ChartOptions NameAndNotes() {
  ChartOptions o;
  o.displayColumns = {"Name", "Notes"};
  return o;
}

TEST(LabelBounds, ALongLabelIsCutOnItsCharactersAndTheLogSaysWhereOnce) {
  const std::string wide(400, 'x');
  std::string cyrillic;  // two bytes a character: cut on characters, not bytes
  for (int i = 0; i < 400; ++i) cyrillic += "\xD0\xB6";
  RecordSet records;
  ASSERT_TRUE(ReadTextTable(
      "Name,Reports To,Notes\nAnn,,short\nBob,Ann," + wide + "\nCy,Ann," + cyrillic + "\n",
      records));
  NodeTree tree;
  MessageLog log;
  ASSERT_TRUE(LoadTree(records, NameAndNotes(), {"staff.csv", "", "/host/Symbols"}, tree, log));
  std::string cutCyrillic;
  for (size_t i = 0; i < kMaxLabelCharacters; ++i) cutCyrillic += "\xD0\xB6";
  for (const Node& node : tree) {
    const std::string line2 = GetAttrib2(node.Key());
    const std::string expected = node.Text() == "Ann"   ? "short"
                                 : node.Text() == "Bob" ? std::string(kMaxLabelCharacters, 'x')
                                                        : cutCyrillic;
    EXPECT_EQ(line2, node.Text() == "Ann" ? expected : expected + "\xE2\x80\xA6") << node.Text();
  }
  std::vector<std::string> about;
  for (const LogEntry& e : log.Entries())
    if (e.text.find("is cut") != std::string::npos) about.push_back(e.text);
  EXPECT_EQ(about, (std::vector<std::string>{
                       "staff.csv row 3, column \"Notes\": a label of 400 characters is cut to its "
                       "first 300 (2 labels are cut)"}));
}

TEST(LabelBounds, AChartWhoseLabelsHoldMoreThan16MiBIsRefusedWithTheRow) {
  // 7,100 people with two labels of about 300 four-byte characters: 17 MB.
  std::string label;
  for (size_t i = 0; i < kMaxLabelCharacters; ++i) label += "\xF0\x9F\x98\x80";
  std::string csv = "Name,Reports To,Notes\nP0,," + label + "\n";
  for (int i = 1; i < 7100; ++i) csv += "P" + std::to_string(i) + label + ",P0," + label + "\n";
  RecordSet records;
  ASSERT_TRUE(ReadTextTable(csv, records));
  NodeTree tree;
  MessageLog log;
  ScopedErrorCapture errors;
  EXPECT_FALSE(LoadTree(records, NameAndNotes(), {"staff.csv", "", "/host/Symbols"}, tree, log));
  ASSERT_EQ(errors.reports.size(), 1u);
  EXPECT_EQ(errors.reports[0].procedureSource, "zutTavlen.frmWizard:LoadTree");
  EXPECT_NE(errors.reports[0].description.find(
                ": the labels of the chart hold more than 16 MiB of text; a chart takes less"),
            std::string::npos)
      << errors.reports[0].description;
  EXPECT_EQ(errors.reports[0].description.rfind("row ", 0), 0u) << errors.reports[0].description;
}

}  // namespace
}  // namespace tavlen
