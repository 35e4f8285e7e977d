#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "gfx/math.h"

namespace gfx {
namespace {

constexpr double kPi = std::numbers::pi;

// Distance in units in the last place, for finite doubles of any sign.
std::int64_t UlpDistance(double a, double b) {
  auto ordered = [](double d) {
    std::int64_t i;
    std::memcpy(&i, &d, sizeof i);
    return i < 0 ? std::numeric_limits<std::int64_t>::min() - i : i;
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

std::vector<double> GridValues() {
  std::vector<double> v;
  for (int i = -64; i <= 64; ++i) v.push_back(i / 16.0);    // small steps round zero
  for (int i = 1; i <= 400; ++i) v.push_back(i * 0.01237);  // every reduction interval
  for (int e = -300; e <= 300; e += 7) v.push_back(std::ldexp(1.37, e));  // wide range
  for (double d :
       {1e-310, 5e-324, 1.0000000000000002, 0.9999999999999999, 2.4375, 1.1875, 0.6875, 0.4375}) {
    v.push_back(d);
  }
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) v.push_back(-v[i]);
  return v;
}

TEST(Atan2, WithinTwoUlpOfTheCLibraryOverADenseGrid) {
  const std::vector<double> values = GridValues();
  std::int64_t worst = 0;
  for (const double y : values) {
    for (const double x : values) {
      const double got = Atan2(y, x);
      const double want = std::atan2(y, x);
      const std::int64_t d = UlpDistance(got, want);
      worst = std::max(worst, d);
      ASSERT_LE(d, 2) << "Atan2(" << y << ", " << x << ") = " << got << ", C library " << want;
      ASSERT_LE(got, kPi);
      ASSERT_GE(got, -kPi);
    }
  }
  RecordProperty("worst_ulp", static_cast<int>(worst));
}

TEST(Atan2, ExactValuesAtTheAxesAndDiagonals) {
  EXPECT_EQ(Atan2(1, 0), kPi / 2);
  EXPECT_EQ(Atan2(1, -0.0), kPi / 2);
  EXPECT_EQ(Atan2(-1, 0), -kPi / 2);
  EXPECT_EQ(Atan2(0, -1), kPi);
  EXPECT_EQ(Atan2(0, -0.0), kPi);
  EXPECT_EQ(Atan2(1, 1), kPi / 4);
  EXPECT_EQ(Atan2(-1, -1), std::atan2(-1.0, -1.0));
  EXPECT_EQ(Atan2(1e300, 1e-300), kPi / 2);
  EXPECT_EQ(Atan2(1e-300, -1e300), kPi);

  const double zero = Atan2(0, 1);
  EXPECT_EQ(zero, 0.0);
  EXPECT_FALSE(std::signbit(zero));
  EXPECT_FALSE(std::signbit(Atan2(0, 0)));
  // Negative zero keeps its sign, as in C: -0 towards the right, -pi towards the left.
  EXPECT_TRUE(std::signbit(Atan2(-0.0, 1)));
  EXPECT_EQ(Atan2(-0.0, 1), 0.0);
  EXPECT_EQ(Atan2(-0.0, -1), -kPi);
  EXPECT_EQ(Atan2(-0.0, -0.0), -kPi);
}

TEST(Atan2, InfinitiesAndNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(Atan2(inf, inf), kPi / 4);
  EXPECT_EQ(Atan2(inf, -inf), std::atan2(inf, -inf));
  EXPECT_EQ(Atan2(-inf, 3), -kPi / 2);
  EXPECT_EQ(Atan2(3, inf), 0.0);
  EXPECT_EQ(Atan2(3, -inf), kPi);
  EXPECT_EQ(Atan2(-3, -inf), -kPi);
  EXPECT_TRUE(std::isnan(Atan2(std::nan(""), 1)));
  EXPECT_TRUE(std::isnan(Atan2(1, std::nan(""))));
}

// Where the wrapped glyph reads its cell: at the centre of the dome (w = 1, u = 0) a 32-pixel
// cell gives column 15.
TEST(Atan2, CentreOfTheDomeMapsToTheMiddleColumn) {
  const double u = 0;
  EXPECT_EQ(FloorToInt(Atan2(1, -u) * 31 / kPi), 15);
}

// Bits of the results over the grid, folded into one number. The same sources must give the
// same number on every target; this is what the portable build checks under Wine.
TEST(Atan2, SameBitsOnEveryTarget) {
  std::uint64_t hash = 1469598103934665603u;
  const std::vector<double> values = GridValues();
  for (const double y : values) {
    for (const double x : values) {
      const double r = Atan2(y, x);
      std::uint64_t bits;
      std::memcpy(&bits, &r, sizeof bits);
      hash = (hash ^ bits) * 1099511628211u;
    }
  }
  EXPECT_EQ(hash, 510220968064981227u) << "grid hash";
}

// The pair of mirrored angles is the two single ones, bit for bit, zeros of both signs,
// infinities and NaN included.
TEST(Atan2, MirroredPairIsTwoSingleCalls) {
  std::vector<double> values = GridValues();
  for (double d :
       {0.0, -0.0, std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
    values.push_back(d);
  }
  auto bits = [](double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
  };
  for (const double y : values) {
    for (const double x : values) {
      const AnglePair pair = Atan2Mirrored(y, x);
      const double at_x = Atan2(y, x);
      const double at_minus_x = Atan2(y, -x);
      if (std::isnan(at_x)) {
        ASSERT_TRUE(std::isnan(pair.at_x) && std::isnan(pair.at_minus_x)) << y << ", " << x;
        continue;
      }
      ASSERT_EQ(bits(pair.at_x), bits(at_x)) << "Atan2(" << y << ", " << x << ")";
      ASSERT_EQ(bits(pair.at_minus_x), bits(at_minus_x)) << "Atan2(" << y << ", -" << x << ")";
    }
  }
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double v;
    double half_even;
    int floor, ceil;
  };
  const Case cases[] = {
      {0.5, 0, 0, 1},      {1.5, 2, 1, 2},     {2.5, 2, 2, 3},
      {-0.5, -0.0, -1, 0}, {-1.5, -2, -2, -1}, {-2.5, -2, -3, -2},
      {2.4999, 2, 2, 3},   {-7.0, -7, -7, -7}, {1e-300, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.v);
    EXPECT_EQ(RoundHalfEven(c.v), c.half_even);
    EXPECT_EQ(RoundToInt(c.v), static_cast<int>(c.half_even));
    EXPECT_EQ(FloorToInt(c.v), c.floor);
    EXPECT_EQ(CeilToInt(c.v), c.ceil);
  }
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.5)));
}

TEST(Rounding, OutOfRangeSaturatesAndNaNGivesZero) {
  EXPECT_EQ(RoundToInt(1e12), std::numeric_limits<int>::max());
  EXPECT_EQ(FloorToInt(-1e12), std::numeric_limits<int>::min());
  EXPECT_EQ(CeilToInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(RoundToInt(std::nan("")), 0);
  EXPECT_EQ(RoundToInt(2147483647.0), 2147483647);
  EXPECT_EQ(FloorToInt(-2147483648.0), std::numeric_limits<int>::min());
}

// The inline conversions of the pixel loops against the library forms, at the places where
// a conversion goes wrong: halves of either sign, the neighbours of whole numbers and of
// halves, signed zeros, the edges of the int range, beyond it, infinities and NaN, and a
// spread of bit patterns of every exponent.
TEST(Rounding, InlineFormsEqualTheLibraryForms) {
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                1.5,
                                -1.5,
                                2.5,
                                -2.5,
                                1e-300,
                                -1e-300,
                                4e-320,
                                2147483646.5,
                                -2147483646.5,
                                2147483646.9999998,
                                2147483647.0,
                                -2147483647.0,
                                2147483647.5,
                                -2147483648.0,
                                -2147483648.5,
                                -2147483649.0,
                                4294967296.0,
                                1e12,
                                -1e12,
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN(),
                                -std::numeric_limits<double>::quiet_NaN(),
                                4503599627370495.5,
                                4503599627370497.0,
                                -4503599627370495.5};
  for (int i = -300; i <= 300; ++i) {
    for (const double base : {i * 1.0, i + 0.5}) {
      values.push_back(base);
      values.push_back(std::nextafter(base, 1e300));
      values.push_back(std::nextafter(base, -1e300));
    }
  }
  std::uint64_t bits = 0x243F6A8885A308D3u;
  for (int i = 0; i < 20000; ++i) {
    bits = bits * 6364136223846793005u + 1442695040888963407u;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    values.push_back(d);
    values.push_back(std::ldexp(static_cast<double>(bits >> 11), -40 + i % 40));
    values.push_back(-std::ldexp(static_cast<double>(bits >> 11), -40 + i % 40));
  }
  for (const double v : values) {
    SCOPED_TRACE(testing::Message() << std::hexfloat << v);
    ASSERT_EQ(RoundToInt(v), RoundToIntSlow(v));
    ASSERT_EQ(FloorToInt(v), FloorToIntSlow(v));
    ASSERT_EQ(CeilToInt(v), CeilToIntSlow(v));
    if (std::fabs(v) < 2147483647.0) {
      ASSERT_EQ(RoundToIntInRange(v), RoundToIntSlow(v));
    }
  }
}

}  // namespace
}  // namespace gfx
