// The counting sorts keep the collection order of equal keys.
#include <gtest/gtest.h>

#include <string>

#include "hierarchy/row_sort.h"

namespace tavlen {
namespace {

TEST(RowSort, ByPageThenRowKeepingTheOrderOfEqualKeys) {
  struct Item {
    int page, row;
    char name;
  };
  // Page decides first: e is alone on page 0. On page 1, d in row 2 comes before b and f in row 3,
  // and on page 2, a and c tie. Both ties keep the order given here, which makes "edbfac".
  std::vector<Item> items{{2, 1, 'a'}, {1, 3, 'b'}, {2, 1, 'c'},
                          {1, 2, 'd'}, {0, 5, 'e'}, {1, 3, 'f'}};
  SortByPageAndRow(
      items, [](const Item& i) { return i.page; }, [](const Item& i) { return i.row; });
  std::string order;
  for (const Item& i : items) order += i.name;
  EXPECT_EQ(order, "edbfac");
}

struct PlaceCase {
  std::vector<std::pair<int, char>> items;
  std::string expected;
};
class SortByPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SortByPlaceTest, OrdersByPlaceKeepingTies) {
  // The parameter is const, so the sort works on a copy.
  auto items = GetParam().items;
  SortByPlace(items);
  std::string order;
  for (const auto& i : items) order += i.second;
  EXPECT_EQ(order, GetParam().expected);
}

// The letters tell equal places apart: in the first case b and d share place 1 and must stay in
// that order. The last case checks that an empty list is accepted and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, SortByPlaceTest,
    ::testing::Values(PlaceCase{{{3, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}}, "bdca"},  // counted
                      PlaceCase{{{0, 'a'}, {-2, 'b'}, {1, 'c'}}, "bac"},            // below zero
                      PlaceCase{{{900, 'a'}, {7, 'b'}, {900, 'c'}}, "bac"},         // far apart
                      PlaceCase{{}, ""}));

}  // namespace
}  // namespace tavlen
