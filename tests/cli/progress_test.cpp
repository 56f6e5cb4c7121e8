// The stage line of a long run: shown once the delay has passed, wiped when
// other messages follow, and never shown when not asked for.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "cli/progress.h"

namespace tavlen::cli {
namespace {

std::string Written(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fseek(file, 0, SEEK_END);
  return text;
}

TEST(Progress, ShowsTheStageAndWipesIt) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    Progress progress(out, true, std::chrono::milliseconds(0));
    progress.Stage("drawing 32,767 boxes");
    // The line comes from a thread of its own; wait for it (at most 10 s).
    for (int i = 0; i < 1000 && Written(out).find("drawing") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(Written(out).find("\r\033[Ktavlen: drawing 32,767 boxes..."), std::string::npos);
    progress.Clear();
    EXPECT_EQ(Written(out).substr(Written(out).size() - 4), "\r\033[K");
  }
  std::fclose(out);
}

TEST(Progress, ShowsNothingWhenNotAskedOrBeforeTheDelay) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    Progress off(out, false, std::chrono::milliseconds(0));
    off.Stage("reading");
    Progress later(out, true, std::chrono::hours(1));
    later.Stage("reading");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  EXPECT_EQ(Written(out), "");
  std::fclose(out);
}

}  // namespace
}  // namespace tavlen::cli
