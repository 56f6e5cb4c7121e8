// Reading a whole Tag in one walk gives what the getters give, reports
// included.
#include <gtest/gtest.h>

#include "hierarchy/tag_record.h"
#include "hierarchy/tag_scan.h"
#include "hostif/error_reporter.h"

namespace tavlen {
namespace {

class ScanTagTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ScanTagTest, GivesWhatTheGettersGive) {
  const std::string tag = GetParam();
  ScopedErrorCapture byGetters;
  const TagValues g{GetFirstPageNodeLevel(tag),
                    GetSecondPageNodeLevel(tag),
                    GetSyblingNumber(tag),
                    GetFirstPageNumber(tag),
                    GetSecondPageNumber(tag),
                    GetFirstPageNodePosition(tag),
                    GetSecondPageNodePosition(tag),
                    GetNodeFirstX(tag),
                    GetNodeFirstY(tag),
                    GetNodeSecondX(tag),
                    GetNodeSecondY(tag)};
  const size_t getterReports = byGetters.reports.size();
  const TagValues s = ScanTag(tag);
  EXPECT_EQ(byGetters.reports.size() - getterReports, getterReports);
  EXPECT_EQ(s.firstPageLevel, g.firstPageLevel);
  EXPECT_EQ(s.secondPageLevel, g.secondPageLevel);
  EXPECT_EQ(s.syblingNumber, g.syblingNumber);
  EXPECT_EQ(s.firstPageNumber, g.firstPageNumber);
  EXPECT_EQ(s.secondPageNumber, g.secondPageNumber);
  EXPECT_EQ(s.firstPagePosition, g.firstPagePosition);
  EXPECT_EQ(s.secondPagePosition, g.secondPagePosition);
  EXPECT_EQ(s.firstX, g.firstX);
  EXPECT_EQ(s.firstY, g.firstY);
  EXPECT_EQ(s.secondX, g.secondX);
  EXPECT_EQ(s.secondY, g.secondY);
  EXPECT_EQ(s.hasFirstX, tag.find("FirstX=") != std::string::npos);
  EXPECT_EQ(s.hasSecondY, tag.find("SecondY=") != std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, ScanTagTest,
    ::testing::Values(
        // every item, in order
        "FirstPageLevel=3SecondPageLevel=1SyblingNumber=2FirstPageNumber=1SecondPageNumber=2"
        "FirstPagePosition=4SecondPagePosition=1FirstX=1.5FirstY=-0.25SecondX=0.75SecondY=0",
        "",                                                  // nothing yet
        "FirstPageLevel=2SecondPageLevel=0SyblingNumber=1",  // after levelling
        "FirstPageLevel=2SecondPageLevel=0SyblingNumber=1FirstPageNumber=3FirstPagePosition=7"
        "FirstX=-1E-05FirstY=0",                 // exponent form
        "FirstX=1SecondX=2FirstY=3",             // FirstY after SecondX
        "SecondY=4FirstX=1",                     // an end item before the value
        "FirstPageLevel=abcSecondPageLevel=",    // values that do not convert
        "FirstPageLevel=99999SyblingNumber=-3",  // beyond 16 bits
        "FirstPageNumber=2FirstPageNumber=5",    // twice: the first counts
        "FirstX=1.5FirstX=2FirstY=nan",          // a name inside a value
        "SecondPageLevel=1FirstPageLevel=2"));   // out of order

}  // namespace
}  // namespace tavlen
