#include "host/two_decimals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tavlen::host {
namespace {

std::string Library(double v) {
  char buf[400];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  return ec == std::errc() ? std::string(buf, end) : "(failed)";
}

// Into a buffer of exactly `room` characters, so that the sanitizers see a
// write past its end.
std::string Ours(double v, size_t room = 400) {
  std::vector<char> buf(room);
  auto [end, ec] = TwoDecimalsToChars(buf.data(), buf.data() + room, v);
  return ec == std::errc() ? std::string(buf.data(), end) : "(failed)";
}

// Values where rounding to hundredths is close: exact ties in binary
// (0.125 = 1/8) go to the even hundredth, values printed as a tie in
// decimal (2.675, 1.005) are not ties in binary, and the neighbours of
// each lie on either side.
TEST(TwoDecimals, WritesWhatTheLibraryWritesNearEveryRoundingEdge) {
  const double edges[] = {0,
                          -0.0,
                          0.005,
                          -0.005,
                          0.015,
                          0.125,
                          0.375,
                          0.625,
                          0.875,
                          -0.125,
                          1.005,
                          2.675,
                          1.115,
                          1.125,
                          4.445,
                          8.345,
                          0.0049,
                          0.9999999,
                          99.995,
                          99.5,
                          1e-300,
                          -1e-300,
                          5e-324,
                          0.1,
                          1234.5,
                          1e12 + 0.125,
                          9999999999999.994,
                          9999999999999.996,
                          1e13,
                          -1e13,
                          1e300,
                          std::numeric_limits<double>::max(),
                          123456.785,
                          0.045};
  for (double edge : edges)
    for (double v : {std::nextafter(edge, -INFINITY), edge, std::nextafter(edge, INFINITY)})
      EXPECT_EQ(Ours(v), Library(v)) << std::hexfloat << v;
}

// Every magnitude a drawing has and then some, and the hundredths' ties of
// each: random doubles compared with the library's text.
TEST(TwoDecimals, WritesWhatTheLibraryWritesForRandomValues) {
  std::mt19937_64 random(20261222);
  std::uniform_real_distribution<double> exponent(-12, 14);
  std::uniform_int_distribution<long long> ties(-4000000000LL, 4000000000LL);
  for (int i = 0; i < 400000; ++i) {
    const double any = std::pow(10.0, exponent(random)) * (random() & 1 ? 1 : -1);
    const double tie = (2.0 * static_cast<double>(ties(random)) + 1) / 8;  // k/8, ties at 2 places
    for (double v : {any, tie, std::nextafter(tie, 0.0)})
      ASSERT_EQ(Ours(v), Library(v)) << std::hexfloat << v;
  }
}

TEST(TwoDecimals, FailsAsTheLibraryFailsWithoutRoom) {
  EXPECT_EQ(Ours(123.456, 6), "123.46");
  EXPECT_EQ(Ours(123.456, 5), "(failed)");
  EXPECT_EQ(Ours(-0.001, 5), "-0.00");
  EXPECT_EQ(Ours(-0.001, 4), "(failed)");
  // The longest text below the library's own conversion, in just its room.
  EXPECT_EQ(Ours(-9999999999999.996, 18), "-10000000000000.00");
  EXPECT_EQ(Ours(-9999999999999.996, 17), "(failed)");
}

}  // namespace
}  // namespace tavlen::host
