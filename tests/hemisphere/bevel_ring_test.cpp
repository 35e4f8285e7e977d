#include "components/hemisphere/bevel_ring.h"

#include <gtest/gtest.h>

#include "synth_fixtures.h"

namespace hemi {
namespace {

struct RingPixel {
  int x;
  int y;
  int lowered;
  int raised;
};

// The ring of a default 25 x 25 button: rectangle (1, 1, 24, 24), width 2, centre (12, 12).
constexpr RingPixel kDefaultRing[] = {
    {12, 1, 128, 233},  {7, 1, 111, 249},   {17, 1, 154, 206}, {3, 4, 106, 254},
    {12, 23, 233, 128}, {21, 20, 254, 106}, {1, 12, 128, 233}, {23, 12, 233, 128},
};

TEST(BevelRing, GreyLevelsOfTheDefaultRing) {
  gfx::Image lowered(25, 25);
  gfx::Image raised(25, 25);
  DrawBevelRing(lowered, 1, 1, 24, 24, 2, RingRelief::kLowered);
  DrawBevelRing(raised, 1, 1, 24, 24, 2, RingRelief::kRaised);
  for (const RingPixel& p : kDefaultRing) {
    SCOPED_TRACE(testing::Message() << "pixel (" << p.x << ", " << p.y << ")");
    EXPECT_EQ(lowered.Pixel(p.x, p.y), gfx::MakeColor(p.lowered, p.lowered, p.lowered));
    EXPECT_EQ(raised.Pixel(p.x, p.y), gfx::MakeColor(p.raised, p.raised, p.raised));
  }
}

struct RingCase {
  int x1, y1, x2, y2, width;
};

// Odd and even sizes (half-pixel centres), wide brushes, rings larger than the image.
constexpr RingCase kRings[] = {
    {1, 1, 24, 24, 2}, {0, 0, 26, 26, 2}, {1, 1, 40, 40, 3},   {4, 4, 37, 37, 3},
    {0, 0, 60, 21, 5}, {2, 3, 17, 50, 1}, {-5, -5, 30, 30, 4}, {0, 0, 200, 200, 2},
};

// Only grey is ever written, between the darkest (normal furthest from the light) and the
// brightest level, and both reliefs mirror each other: the brightest pixel of one is the
// darkest of the other.
TEST(BevelRing, WritesOnlyGreyInTheLitRange) {
  for (const RingCase& c : kRings) {
    SCOPED_TRACE(testing::Message() << "ring (" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", "
                                    << c.y2 << ") width " << c.width);
    for (RingRelief relief : {RingRelief::kLowered, RingRelief::kRaised}) {
      gfx::Image img(std::max(c.x2, 1) + 2, std::max(c.y2, 1) + 2);
      DrawBevelRing(img, c.x1, c.y1, c.x2, c.y2, c.width, relief);
      int written = 0;
      int lo = 255, hi = 0;
      for (gfx::Color px : img.Pixels()) {
        if (px == gfx::kWhite) continue;
        ASSERT_TRUE(test::IsGrey(px)) << std::hex << px;
        lo = std::min(lo, gfx::RedOf(px));
        hi = std::max(hi, gfx::RedOf(px));
        ++written;
      }
      EXPECT_GT(written, 0);
      EXPECT_GE(lo, 106);
      EXPECT_LE(hi, 254);
    }
  }
}

// Lowered light falls on the lower right of the ring, raised light on the upper left.
TEST(BevelRing, RaisedIsLitFromTheUpperLeftLoweredFromTheLowerRight) {
  gfx::Image lowered(41, 41);
  gfx::Image raised(41, 41);
  DrawBevelRing(lowered, 1, 1, 40, 40, 2, RingRelief::kLowered);
  DrawBevelRing(raised, 1, 1, 40, 40, 2, RingRelief::kRaised);
  // (7, 7) lies on the upper left of the ring, (33, 33) on the lower right.
  EXPECT_GT(gfx::RedOf(raised.Pixel(7, 7)), gfx::RedOf(raised.Pixel(33, 33)));
  EXPECT_LT(gfx::RedOf(lowered.Pixel(7, 7)), gfx::RedOf(lowered.Pixel(33, 33)));
}

// A rectangle one pixel high stamps one brush square around the centre row and stops.
TEST(BevelRing, FlatRectangleStampsOneSquare) {
  gfx::Image img(20, 11);
  DrawBevelRing(img, 0, 5, 20, 6, 2, RingRelief::kLowered);  // rx 9.5, ry 0, brush radius 2
  test::PixelSet written;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      if (img.Pixel(x, y) != gfx::kWhite) written.insert({x, y});
    }
  }
  test::PixelSet expected;
  for (int y = 3; y <= 7; ++y) {
    for (int x = 7; x <= 12; ++x) expected.insert({x, y});
  }
  EXPECT_EQ(written, expected);
}

// With no horizontal extent the trace walks straight down the vertical axis and the brush
// closes every gap that rounding the half-pixel rows leaves.
TEST(BevelRing, ZeroWidthRectangleWalksTheVerticalAxis) {
  gfx::Image img(11, 20);
  DrawBevelRing(img, 5, 0, 6, 20, 2, RingRelief::kRaised);  // rx 0, ry 9.5
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      const bool inside = x >= 3 && x <= 7;
      EXPECT_EQ(img.Pixel(x, y) != gfx::kWhite, inside) << x << ", " << y;
    }
  }
}

TEST(BevelRing, EmptyAndInvertedRectanglesEndQuietly) {
  gfx::Image img(8, 8);
  DrawBevelRing(img, 4, 4, 4, 4, 1, RingRelief::kLowered);
  DrawBevelRing(img, 7, 7, 0, 0, 3, RingRelief::kRaised);
  DrawBevelRing(img, -100, -100, 100, 100, 2, RingRelief::kRaised);  // wholly past the image
  for (gfx::Color px : img.Pixels()) EXPECT_TRUE(px == gfx::kWhite || test::IsGrey(px));
}

}  // namespace
}  // namespace hemi
