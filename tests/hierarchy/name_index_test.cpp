// The index of names of one load, against a plain map of the same names.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "hierarchy/name_index.h"

namespace tavlen {
namespace {

// Names filed again and again, with and without room made first: each
// keeps the value of its first filing until it is changed, and a name
// never filed is not found.
TEST(NameIndex, FindsWhatAMapFinds) {
  std::vector<std::string> names;
  std::mt19937 random(11);
  for (int i = 0; i < 6000; ++i) names.push_back("P" + std::to_string(random() % 4000));
  names.push_back("");  // an empty name is a name too
  for (bool reserved : {false, true}) {
    SCOPED_TRACE(reserved ? "with room made" : "growing");
    NameIndex index;
    if (reserved) index.Reserve(names.size());
    std::map<std::string, size_t> expected;
    for (size_t i = 0; i < names.size(); ++i) {
      auto [value, inserted] = index.Emplace(names[i], i);
      ASSERT_EQ(inserted, expected.emplace(names[i], i).second) << names[i];
      if (!inserted && i % 2) *value = expected[names[i]] = i;  // the later row counts
    }
    ASSERT_EQ(index.Entries().size(), expected.size());
    for (const auto& [name, value] : expected) {
      const size_t* found = index.Find(name);
      ASSERT_TRUE(found) << name;
      EXPECT_EQ(*found, value) << name;
    }
    EXPECT_EQ(index.Find("Q1"), nullptr);
    EXPECT_EQ(index.Find("P4000"), nullptr);
  }
}

}  // namespace
}  // namespace tavlen
