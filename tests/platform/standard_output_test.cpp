#include "platform/standard_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace tavlen {
namespace {

// Standard output goes to /dev/full while the test prints.
class FullStandardOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    std::fflush(stdout);
    saved_ = ::dup(1);
    full_ = std::fopen("/dev/full", "w");
    ASSERT_NE(full_, nullptr);
    ::dup2(::fileno(full_), 1);
  }
  void TearDown() override {
    ::dup2(saved_, 1);
    ::close(saved_);
    std::fclose(full_);
    std::clearerr(stdout);
  }
  int saved_ = -1;
  FILE* full_ = nullptr;
};

// More than a stream buffer fails while printing, long before the flush at
// the end; the reason must still be the device's.
TEST_F(FullStandardOutput, TheFirstFailuresReasonIsReported) {
  for (int i = 0; i < 2000; ++i) PrintOutFormatted("line %d of a long table\n", i);
  PrintOut(std::string(100000, 'x'));
  WriteResult result = FinishStandardOutput();
  EXPECT_FALSE(result);
  EXPECT_EQ(result.message, "standard output: cannot be written: No space left on device");
}

}  // namespace
}  // namespace tavlen
