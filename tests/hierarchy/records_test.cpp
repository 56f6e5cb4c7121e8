// Key and Tag records: the readers, the writers and their failures.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "hierarchy/key_record.h"
#include "hierarchy/node_tree.h"
#include "hierarchy/number_text.h"
#include "hierarchy/tag_record.h"
#include "hostif/error_reporter.h"

namespace tavlen {
namespace {

struct KeyCase {
  const char* key;
  const char* attrib1;
  const char* attrib2;
  const char* master;
  int reportsExpected;
};

class KeyReaders : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyReaders, ReadLabelsAndSymbolPath) {
  const KeyCase& c = GetParam();
  ScopedErrorCapture capture;
  EXPECT_EQ(GetAttrib1(c.key), c.attrib1);
  EXPECT_EQ(GetAttrib2(c.key), c.attrib2);
  EXPECT_EQ(GetMasterShape(c.key), c.master);
  EXPECT_EQ(static_cast<int>(capture.reports.size()), c.reportsExpected);
}

// The three read at once give the same texts and the same reports, from
// the same readers in the same order, also into strings that held others.
TEST_P(KeyReaders, ReadAtOnceAsOneByOne) {
  const KeyCase& c = GetParam();
  std::vector<std::string> alone;
  {
    ScopedErrorCapture capture;
    GetAttrib1(c.key);
    GetAttrib2(c.key);
    GetMasterShape(c.key);
    for (const ErrorReport& r : capture.reports)
      alone.push_back(r.procedureSource + ": " + r.description);
  }
  ScopedErrorCapture capture;
  BoxTexts texts{"an earlier box's first line", "x", "/an/earlier/box/Manager.sym"};
  ReadBoxTexts(c.key, texts);
  EXPECT_EQ(texts.line1, c.attrib1);
  EXPECT_EQ(texts.line2, c.attrib2);
  EXPECT_EQ(texts.file, c.master);
  std::vector<std::string> together;
  for (const ErrorReport& r : capture.reports)
    together.push_back(r.procedureSource + ": " + r.description);
  EXPECT_EQ(together, alone);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, KeyReaders,
    ::testing::Values(
        // a person without a manager: no record number
        KeyCase{"Board Chair^Board^C:\\S\\E.sym", "Board Chair", "Board", "C:\\S\\E.sym", 0},
        // record 7 with a manager
        KeyCase{"7;Sales Lead^Sales^C:\\S\\M.sym", "Sales Lead", "Sales", "C:\\S\\M.sym", 0},
        // both labels empty
        KeyCase{"7;^^C:\\S\\M.sym", "", "", "C:\\S\\M.sym", 0},
        // after placing: the index is not part of the path
        KeyCase{"7;Sales Lead^Sales^C:\\S\\M.symSymbolIndex=12", "Sales Lead", "Sales",
                "C:\\S\\M.sym", 0},
        // no "^" at all: everything empty, nothing reported
        KeyCase{"no carets", "", "", "", 0},
        // a single "^": the second label cannot be read
        KeyCase{"A^B", "A", "", "B", 1},
        // the first ";" after the first "^": the first label cannot be read
        KeyCase{"Chair^Board;East^x.sym", "", "Board;East", "x.sym", 1},
        // the first ";" just before the first "^": an empty first label
        KeyCase{"7;^Sales^M.sym", "", "Sales", "M.sym", 0},
        // escaped marks in every part come back as they were
        KeyCase{"7;A%5EB^50%25%3B^C:\\%53ymbolIndex=.sym", "A^B", "50%;", "C:\\SymbolIndex=.sym",
                0},
        // "SymbolIndex=" before the last "^": the path cannot be read
        KeyCase{"7;ASymbolIndex=1^B^C.sym", "ASymbolIndex=1", "B", "", 1}));

TEST(SymbolIndex, DefaultsToOneAndIsReplacedNotRepeated) {
  NodeTree tree;
  Node& n = tree.Add("7;Sales Lead^Sales^C:\\S\\M.sym", "Sam");
  EXPECT_EQ(GetSymbolIndex(n), 1);
  SetSymbolIndex(tree, n, 12);
  EXPECT_EQ(n.Key(), "7;Sales Lead^Sales^C:\\S\\M.symSymbolIndex=12");
  EXPECT_EQ(GetSymbolIndex(n), 12);
  SetSymbolIndex(tree, n, 3);
  EXPECT_EQ(n.Key(), "7;Sales Lead^Sales^C:\\S\\M.symSymbolIndex=3");
  EXPECT_EQ(tree.FindByKey(n.Key()), &n);
}

TEST(SymbolIndex, UnreadableIndexIsReportedAndGivesZero) {
  NodeTree tree;
  Node& n = tree.Add("a^b^c.symSymbolIndex=40000", "x");
  ScopedErrorCapture capture;
  EXPECT_EQ(GetSymbolIndex(n), 0);
  EXPECT_EQ(capture.CountFrom("zutTavlen.frmWizard:GetSymbolIndex"), 1);
}

TEST(TagGetters, EmptyTagGivesZeroEverywhere) {
  ScopedErrorCapture capture;
  EXPECT_EQ(GetFirstPageNodeLevel(""), 0);
  EXPECT_EQ(GetSecondPageNodeLevel(""), 0);
  EXPECT_EQ(GetSyblingNumber(""), 0);
  EXPECT_EQ(GetFirstPageNumber(""), 0);
  EXPECT_EQ(GetSecondPageNumber(""), 0);
  EXPECT_EQ(GetFirstPageNodePosition(""), 0);
  EXPECT_EQ(GetSecondPageNodePosition(""), 0);
  EXPECT_EQ(GetNodeFirstX(""), 0.0);
  EXPECT_EQ(GetNodeFirstY(""), 0.0);
  EXPECT_EQ(GetNodeSecondX(""), 0.0);
  EXPECT_EQ(GetNodeSecondY(""), 0.0);
  EXPECT_TRUE(capture.reports.empty());
}

TEST(TagGetters, ReadEveryItemOfAPageHead) {
  const std::string tag =
      "FirstPageLevel=3SecondPageLevel=1SyblingNumber=2FirstPageNumber=1SecondPageNumber=2"
      "FirstPagePosition=4SecondPagePosition=1FirstX=1.5FirstY=-0.25SecondX=0.75SecondY=0";
  EXPECT_EQ(GetFirstPageNodeLevel(tag), 3);
  EXPECT_EQ(GetSecondPageNodeLevel(tag), 1);
  EXPECT_EQ(GetSyblingNumber(tag), 2);
  EXPECT_EQ(GetFirstPageNumber(tag), 1);
  EXPECT_EQ(GetSecondPageNumber(tag), 2);
  EXPECT_EQ(GetFirstPageNodePosition(tag), 4);
  EXPECT_EQ(GetSecondPageNodePosition(tag), 1);
  EXPECT_DOUBLE_EQ(GetNodeFirstX(tag), 1.5);
  EXPECT_DOUBLE_EQ(GetNodeFirstY(tag), -0.25);
  EXPECT_DOUBLE_EQ(GetNodeSecondX(tag), 0.75);
  EXPECT_DOUBLE_EQ(GetNodeSecondY(tag), 0.0);
}

TEST(TagGetters, FirstPageNumberEndsAtEitherFollowingItem) {
  EXPECT_EQ(GetFirstPageNumber("FirstPageLevel=2FirstPageNumber=2FirstPagePosition=3"), 2);
  EXPECT_EQ(GetFirstPageNumber("FirstPageNumber=2SecondPageNumber=5FirstPagePosition=1"), 2);
}

TEST(TagGetters, ValueThatDoesNotConvertIsReportedAndGivesDefault) {
  ScopedErrorCapture capture;
  EXPECT_EQ(GetFirstPageNodeLevel("FirstPageLevel=SecondPageLevel=0"), 0);
  EXPECT_EQ(GetNodeFirstX("FirstX=abcFirstY=1"), 0.0);
  EXPECT_EQ(GetSyblingNumber("SyblingNumber=99999"), 0);
  EXPECT_EQ(capture.CountFrom("zutTavlen.frmWizard:GetFirstPageNodeLevel"), 1);
  EXPECT_EQ(capture.CountFrom("zutTavlen.frmWizard:GetNodeFirstX"), 1);
  EXPECT_EQ(capture.CountFrom("zutTavlen.frmWizard:GetSyblingNumber"), 1);
}

// A coordinate read from a Tag whose letters mislead a search: the first
// place of the whole name counts, wherever its letters occur before it.
struct CoordinateCase {
  const char* tag;
  double (*getter)(const std::string&);
  double value;
  int reports;
};

class CoordinateReaders : public ::testing::TestWithParam<CoordinateCase> {};

TEST_P(CoordinateReaders, TakeTheFirstWholeName) {
  const CoordinateCase& c = GetParam();
  ScopedErrorCapture capture;
  EXPECT_EQ(c.getter(c.tag), c.value) << c.tag;
  EXPECT_EQ(static_cast<int>(capture.reports.size()), c.reports) << c.tag;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CoordinateReaders,
    ::testing::Values(
        // the name's letter stands before any place the name could start
        CoordinateCase{"X=FirstX=5FirstY=1", GetNodeFirstX, 5, 0},
        // a name cut short just before the whole one
        CoordinateCase{"FirstXFirstX=7FirstY=1", GetNodeFirstX, 7, 0},
        // the value runs to the first end item, not to a later one
        CoordinateCase{"FirstX=1FirstY=2SecondX=3FirstY=4", GetNodeFirstY, 2, 0},
        // without an end item the value runs to the end of the Tag
        CoordinateCase{"SecondY=1SecondY=2", GetNodeSecondY, 0, 1},
        // SecondX before FirstX: its value takes in the items up to SecondY
        CoordinateCase{"SecondX=1FirstX=2FirstY=3SecondY=4", GetNodeSecondX, 0, 1},
        CoordinateCase{"SecondX=1FirstX=2FirstY=3SecondY=4", GetNodeFirstX, 2, 0},
        // the end item before the value is reported
        CoordinateCase{"FirstY=2FirstX=1", GetNodeFirstX, 0, 1},
        // a name cut off at the end of the Tag is absent
        CoordinateCase{"FirstY=2FirstX", GetNodeFirstX, 0, 0}));

TEST(TagSetters, ReplaceInTheMiddleKeepsWhatFollows) {
  NodeTree tree;
  Node& n = tree.Add("k", "t");
  n.SetTag("FirstPagePosition=1FirstX=1.5FirstY=2SecondX=0");
  SetNodeFirstX(n, 3);
  EXPECT_EQ(n.Tag(), "FirstPagePosition=1FirstX=3FirstY=2SecondX=0");
  SetNodeSecondY(n, -1.25);
  EXPECT_EQ(n.Tag(), "FirstPagePosition=1FirstX=3FirstY=2SecondX=0SecondY=-1.25");
  SetNodeSecondX(n, 7);
  EXPECT_EQ(n.Tag(), "FirstPagePosition=1FirstX=3FirstY=2SecondX=7SecondY=-1.25");
  SetFirstPagePosition(n, 9);
  EXPECT_EQ(n.Tag(), "FirstPagePosition=9FirstX=3FirstY=2SecondX=7SecondY=-1.25");
}

TEST(TagSetters, AbsentItemIsAppendedAtTheEnd) {
  NodeTree tree;
  Node& n = tree.Add("k", "t");
  n.SetTag("FirstPageLevel=1SecondPageLevel=0SyblingNumber=1FirstX=0.5");
  SetNodeFirstY(n, 0.0896544);
  EXPECT_EQ(n.Tag(), "FirstPageLevel=1SecondPageLevel=0SyblingNumber=1FirstX=0.5FirstY=0.0896544");
}

TEST(NumberText, DoublesRoundTripTo15SignificantDigits) {
  const double values[] = {-0.0254, -0.127000000000001, 0.0896544, -1.23456789012345e-7,
                           1e-05,   123456789.123456,   -3.0,      0.1 + 0.2};
  for (double v : values) {
    std::string text = DoubleText(v);
    double back = ParseDouble(text);
    EXPECT_EQ(DoubleText(back), text) << text;
    EXPECT_NEAR(back, v, std::abs(v) * 1e-14) << text;
    if (v < 0) {
      EXPECT_EQ(text[0], '-');
    }
  }
  EXPECT_EQ(DoubleText(0.1 + 0.2), "0.3");
  EXPECT_EQ(DoubleText(1e-05), "1E-05");
  EXPECT_EQ(DoubleText(-0.0), "0");
  EXPECT_EQ(DoubleText(0.0508), "0.0508");
}

// The value a Tag reads back, worked out without the text, is the text's
// to the last bit: values with few digits, with more than 15, at the ends
// of the range, and a run of sums such as the layout makes.
TEST(NumberText, TextValueIsWhatTheTextReadsBack) {
  std::vector<double> values = {0.1,
                                0.0514,
                                1.0 / 3,
                                1e-05,
                                -0.127000000000001,
                                1204.9251999999899,
                                123456789012345678.0,
                                1e-300,
                                1e300,
                                9.99999999999999999e299,
                                -2.0 / 7,
                                0.30479999999999996};
  double x = 0.0127;
  for (int i = 0; i < 2000; ++i) values.push_back(x += 0.0259999999999 * (i % 7 - 3));
  for (double v : values) {
    const double text = ParseDouble(DoubleText(v));
    EXPECT_EQ(std::bit_cast<uint64_t>(TextValue(v)), std::bit_cast<uint64_t>(text)) << v;
  }
  EXPECT_EQ(std::bit_cast<uint64_t>(TextValue(-0.0)), std::bit_cast<uint64_t>(0.0));
}

// printf's general form with 15 significant digits, written the plain way:
// what every number text must equal.
std::string PrintfText(double v) {
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
  std::string text(buf, end);
  for (char& c : text) c = c == 'e' ? 'E' : c;
  return text;
}

// The texts and the values read back, against printf's rounding, over
// values of every kind the texts are made from: decimals that lie exactly
// on a 15-digit midpoint or a hair either side of it (where a quick
// rounding could go the wrong way), values of 16 and 17 digits, both
// notations and the switch between them, and layout sums.
TEST(NumberText, TextsAndValuesAreThoseOfPrintfsRounding) {
  std::vector<double> values = {1e-5,
                                1e-4,
                                9.99999999999999e-5,
                                0.000123456789012345,
                                1e14,
                                1e15,
                                999999999999999.0,
                                999999999999999.5,
                                1e16,
                                123456789012345678.0,
                                0.30479999999999996,
                                2.5e-300,
                                1e300,
                                1e-310 /* subnormal */,
                                5e-324,

                                0.1234567890123455,
                                0.9999999999999995,
                                0.9999999999999999,
                                99999999999999.99,
                                9.999999999999999e-5};
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> exponent(-20, 20);
  std::uniform_int_distribution<uint64_t> fifteen(100'000'000'000'000, 999'999'999'999'999);
  for (int i = 0; i < 200000; ++i) {
    // A 15-digit decimal with a 5 after it, read as a double, and its
    // neighbours: the ties and near-ties of rounding to 15 digits.
    const std::string tie =
        std::to_string(fifteen(random)) + "5e" + std::to_string(exponent(random));
    const double t = ParseDouble(tie);
    values.push_back(t);
    values.push_back(std::nextafter(t, 0.0));
    values.push_back(-std::nextafter(t, 1e300));
    // Any bits at all in a sane range, and a sum such as the layout makes.
    values.push_back(std::ldexp(static_cast<double>(random() >> 11), exponent(random) * 3 - 53));
    values.push_back(static_cast<double>(i % 9000 - 4500) * 0.0508 + 0.0254 * (i % 3));
  }
  for (double v : values) {
    const std::string text = PrintfText(v);
    ASSERT_EQ(DoubleText(v), text) << v;
    std::string appended = "X=";
    AppendDoubleText(appended, v);
    ASSERT_EQ(appended, "X=" + text);
    ASSERT_EQ(std::bit_cast<uint64_t>(TextValue(v)), std::bit_cast<uint64_t>(ParseDouble(text)))
        << text;
    // The text written with its value: the same text, and the value, where
    // it is given, that of the text.
    char buf[kNumberTextRoom];
    double said = 0;
    bool known = false;
    ASSERT_EQ(std::string(buf, WriteDoubleText(buf, v, said, known)), text);
    if (known) {
      ASSERT_EQ(std::bit_cast<uint64_t>(said), std::bit_cast<uint64_t>(ParseDouble(text))) << text;
    }
  }
}

TEST(NumberText, NegativeCoordinateSurvivesTheTag) {
  NodeTree tree;
  Node& n = tree.Add("k", "t");
  SetNodeFirstX(n, -0.07620000000000123);
  EXPECT_DOUBLE_EQ(GetNodeFirstX(n.Tag()), ParseDouble(DoubleText(-0.07620000000000123)));
  EXPECT_EQ(n.Tag().substr(0, 8), "FirstX=-");
}

}  // namespace
}  // namespace tavlen
