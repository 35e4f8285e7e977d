#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw.h"
#include "span_checks.h"
#include "test_images.h"

namespace gfx {
namespace {

using testing::Pixels;
using testing::PixelSet;
using testing::WellFormed;

PixelSet Points(std::initializer_list<std::pair<int, int>> pts) {
  return PixelSet(pts);
}

TEST(LineSpans, HorizontalVerticalAndDiagonalLinesExcludeTheEndPoint) {
  const Pen pen;
  EXPECT_EQ(LineSpans(pen, 0, 5, 10, 5), (SpanList{{5, 0, 10}}));
  EXPECT_EQ(LineSpans(pen, 10, 5, 0, 5), (SpanList{{5, 1, 11}}));
  EXPECT_EQ(LineSpans(pen, 3, 1, 3, 4), (SpanList{{1, 3, 4}, {2, 3, 4}, {3, 3, 4}}));
  EXPECT_EQ(LineSpans(pen, 3, 4, 3, 1), (SpanList{{2, 3, 4}, {3, 3, 4}, {4, 3, 4}}));
  // The corner gradients: from (W - i, H) up to (W, H - i).
  EXPECT_EQ(Pixels(LineSpans(pen, 6, 10, 10, 6)), Points({{6, 10}, {7, 9}, {8, 8}, {9, 7}}));
  EXPECT_EQ(Pixels(LineSpans(pen, 4, 10, 0, 6)), Points({{4, 10}, {3, 9}, {2, 8}, {1, 7}}));
  EXPECT_TRUE(LineSpans(pen, 4, 4, 4, 4).empty());
}

TEST(LineSpans, ShallowAndSteepLinesStepOnePixelAtATime) {
  const Pen pen;
  // Rows round(i * 3 / 10), halves away from the start.
  EXPECT_EQ(LineSpans(pen, 0, 0, 10, 3), (SpanList{{0, 0, 2}, {1, 2, 5}, {2, 5, 9}, {3, 9, 10}}));
  const PixelSet steep = Pixels(LineSpans(pen, 0, 0, 2, 7));
  EXPECT_EQ(steep.size(), 7u);
  for (int y = 0; y < 7; ++y) {
    int in_row = 0;
    for (int x = -1; x <= 3; ++x) in_row += steep.count({x, y}) ? 1 : 0;
    EXPECT_EQ(in_row, 1) << "row " << y;
  }
  EXPECT_TRUE(steep.count({0, 0}));
  EXPECT_TRUE(steep.count({2, 6}));
}

TEST(LineSpans, StylesRunFromTheStart) {
  EXPECT_EQ(LineSpans({kBlack, 1, PenStyle::kDot}, 0, 0, 14, 0),
            (SpanList{{0, 0, 3}, {0, 6, 9}, {0, 12, 14}}));
  EXPECT_EQ(LineSpans({kBlack, 1, PenStyle::kDashDot}, 30, 2, 0, 2),
            (SpanList{{2, 1, 7}, {2, 13, 16}, {2, 22, 31}}));
  EXPECT_TRUE(LineSpans({kBlack, 1, PenStyle::kClear}, 0, 0, 14, 0).empty());
  // Width does not widen a line.
  EXPECT_EQ(LineSpans({kBlack, 5}, 0, 0, 9, 0), LineSpans({kBlack, 1}, 0, 0, 9, 0));
}

TEST(LineSpans, ClipsLongLinesAndRefusesAbsurdOnes) {
  const Pen pen;
  const Rect clip{0, 0, 100, 10};
  const SpanList clipped = LineSpans(pen, -1000000, 2, 1000000, 7, clip);
  ASSERT_TRUE(WellFormed(clipped));
  PixelSet want;
  for (const auto& p : Pixels(LineSpans(pen, -1000000, 2, 1000000, 7))) {
    if (clip.Contains({p.first, p.second})) want.insert(p);
  }
  EXPECT_EQ(Pixels(clipped), want);
  EXPECT_EQ(Pixels(clipped).size(), 100u);
  EXPECT_TRUE(LineSpans(pen, INT32_MIN, 0, INT32_MAX, 0).empty());
  // Ends at the limit, far outside the plane: only the visible steps are computed.
  const SpanList far = LineSpans(pen, -(1 << 30), -(1 << 30), 1 << 30, 1 << 30, {0, 0, 50, 50});
  PixelSet diagonal;
  for (int k = 0; k < 50; ++k) diagonal.insert({k, k});
  EXPECT_EQ(Pixels(far), diagonal);
}

TEST(DrawLine, InvertingTwiceRestoresAndCopyWritesThePenColour) {
  const Image original = testing::PatternImage(40, 30);
  for (const PenStyle style : {PenStyle::kSolid, PenStyle::kDashDot}) {
    Image img = original;
    const Pen inverting{kBlack, 1, style, PenMode::kNot};
    DrawLine(img, inverting, -5, 3, 50, 27);
    DrawLine(img, inverting, -5, 3, 50, 27);
    EXPECT_EQ(img, original);
  }
  Image img = original;
  DrawLine(img, {0x0000C1}, 0, 29, 40, 29);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(img.Pixel(x, 29), 0x0000C1u);
  EXPECT_EQ(img.Pixel(0, 28), original.Pixel(0, 28));
}

}  // namespace
}  // namespace gfx
