#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "test_images.h"

namespace gfx {
namespace {

constexpr Color kWall = 0x0000C1;
constexpr Color kPaint = 0x00C100;

TEST(FloodFill, FillsTheFourConnectedAreaOfExactlyTheSurfaceColour) {
  // A closed box with a diagonal gap in its corner (no 4-neighbour leak) and a near-white
  // pixel inside, which is not the surface colour.
  Image img(10, 10);
  for (int i = 2; i <= 7; ++i) {
    img.SetPixel(i, 2, kWall);
    img.SetPixel(i, 7, kWall);
    img.SetPixel(2, i, kWall);
    img.SetPixel(7, i, kWall);
  }
  img.SetPixel(7, 7, kWhite);  // corner open only diagonally
  img.SetPixel(6, 6, kWall);
  img.SetPixel(4, 4, 0xFEFFFF);
  const Image before = img;
  FloodFillSurface(img, 3, 3, kWhite, kPaint);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 3 && x <= 6 && y >= 3 && y <= 6;
      const bool was_white = before.Pixel(x, y) == kWhite;
      const Color want = inside && was_white ? kPaint : before.Pixel(x, y);
      ASSERT_EQ(img.Pixel(x, y), want) << x << "," << y;
    }
  }
}

TEST(FloodFill, DoesNothingOffTheSurfaceOutsideOrWithTheSameColour) {
  const Image original = testing::PatternImage(8, 8);
  Image img = original;
  FloodFillSurface(img, 2, 2, 0x123456, kPaint);  // the point is not of that colour
  FloodFillSurface(img, -1, 0, kOutsideRead, kPaint);
  FloodFillSurface(img, 8, 8, kOutsideRead, kPaint);
  EXPECT_EQ(img, original);
  Image white(5, 5);
  FloodFillSurface(white, 2, 2, kWhite, kWhite);  // must return, not loop
  EXPECT_EQ(white, Image(5, 5));
  FloodFillSurface(white, 0, 0, kWhite, kPaint);
  for (const Color c : white.Pixels()) EXPECT_EQ(c, kPaint);
}

// A 4000 x 4000 comb: walls from alternate sides leave a single path that snakes through
// every column, about eight million pixels long. A recursive fill would need a stack of
// that depth.
TEST(FloodFill, LargeSerpentineAreaNeedsNoDeepStack) {
  const int n = 4000;
  Image img(n, n);
  for (int x = 1; x < n; x += 2) {
    const bool from_top = (x / 2) % 2 == 0;
    for (int y = 0; y < n - 1; ++y) img.SetPixel(x, from_top ? y : y + 1, kWall);
  }
  FloodFillSurface(img, 0, 0, kWhite, kPaint);
  std::size_t painted = 0, walls = 0;
  for (const Color c : img.Pixels()) {
    painted += c == kPaint;
    walls += c == kWall;
  }
  EXPECT_EQ(walls, static_cast<std::size_t>(n / 2) * (n - 1));
  EXPECT_EQ(painted + walls, img.Pixels().size());
  EXPECT_EQ(img.Pixel(n - 2, n / 2), kPaint);  // the far end of the path
}

}  // namespace
}  // namespace gfx
