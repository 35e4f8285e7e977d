// The gauge's arithmetic over the whole 64-bit range.
#include <gtest/gtest.h>

#include <cstdint>

#include "toolkit/controls/gauge_math.h"

namespace tk {
namespace {

struct PercentCase {
  std::int64_t min, max, progress;
  int percent;
};

class GaugePercentTest : public testing::TestWithParam<PercentCase> {};

TEST_P(GaugePercentTest, TruncatesExactly) {
  const PercentCase& c = GetParam();
  const GaugeFraction f = GaugeRange(c.min, c.max, c.progress);
  EXPECT_EQ(PercentOf(f.part, f.whole), c.percent)
      << c.min << ".." << c.max << " at " << c.progress;
}

constexpr std::int64_t kGiB = 1024LL * 1024 * 1024;

INSTANTIATE_TEST_SUITE_P(
    Ranges, GaugePercentTest,
    testing::Values(PercentCase{0, 100, 0, 0}, PercentCase{0, 100, 100, 100},
                    PercentCase{0, 3, 2, 66}, PercentCase{0, 0, 0, 0},          // empty range
                    PercentCase{0, 0, 50, 0}, PercentCase{10, 5, 7, 0},         // inverted range
                    PercentCase{0, 100, -5, 0}, PercentCase{0, 100, 500, 100},  // clamped
                    // Memory in bytes, beyond 32 bits: 6 of 16 GiB in use.
                    PercentCase{0, 16 * kGiB, 6 * kGiB, 37},
                    PercentCase{0, 16 * kGiB, 16 * kGiB - 1, 99},
                    // The whole signed range: products that overflow 64 bits.
                    PercentCase{INT64_MIN, INT64_MAX, 0, 50},
                    PercentCase{INT64_MIN, INT64_MAX, INT64_MAX - 1, 99},
                    PercentCase{INT64_MIN, INT64_MAX, INT64_MIN, 0}));

TEST(GaugeFill, FollowsTheTruncatedPercentage) {
  EXPECT_EQ(FilledLength(50, 159), 79);
  EXPECT_EQ(FilledLength(0, 159), 0);
  EXPECT_EQ(FilledLength(100, 159), 159);
  EXPECT_EQ(FilledLength(37, 0), 0);
  EXPECT_EQ(FilledLength(-3, 100), 0);
}

}  // namespace
}  // namespace tk
