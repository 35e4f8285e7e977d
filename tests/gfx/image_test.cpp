#include <gtest/gtest.h>

#include <stdexcept>

#include "gfx/color.h"
#include "gfx/image.h"

namespace gfx {
namespace {

TEST(Color, RedIsTheLowestByte) {
  EXPECT_EQ(MakeColor(0xC1, 0, 0), 0x0000C1u);
  EXPECT_EQ(RedOf(0x0000C1), 0xC1);
  EXPECT_EQ(BlueOf(0x0000C1), 0);
  EXPECT_EQ(MakeColor(1, 2, 3), 0x030201u);
  EXPECT_EQ(GreenOf(49408), 193);
}

TEST(Image, StartsWhiteAndReadsOutsideAsAllOnes) {
  Image img(3, 2);
  EXPECT_EQ(img.Width(), 3);
  EXPECT_EQ(img.Height(), 2);
  EXPECT_FALSE(img.Empty());
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(img.Pixel(x, y), kWhite);
  }
  for (const Point p : {Point{-1, 0}, Point{3, 0}, Point{0, -1}, Point{0, 2}}) {
    EXPECT_EQ(img.Pixel(p.x, p.y), kOutsideRead);
    img.SetPixel(p.x, p.y, kBlack);  // ignored
  }
  EXPECT_EQ(img, Image(3, 2));
  EXPECT_NE(kOutsideRead, kWhite);
}

TEST(Image, SetSizeKeepsTheOverlapAndAddsWhite) {
  Image img(3, 3);
  img.Fill(0x112233);
  img.SetPixel(2, 2, 0x445566);
  img.SetSize(5, 2);
  EXPECT_EQ(img.Width(), 5);
  EXPECT_EQ(img.Height(), 2);
  EXPECT_EQ(img.Pixel(0, 0), 0x112233u);
  EXPECT_EQ(img.Pixel(2, 1), 0x112233u);
  EXPECT_EQ(img.Pixel(3, 0), kWhite);
  EXPECT_EQ(img.Pixel(4, 1), kWhite);
  img.SetSize(2, 4);
  EXPECT_EQ(img.Pixel(1, 1), 0x112233u);
  EXPECT_EQ(img.Pixel(1, 2), kWhite);
  img.SetSize(-4, 7);
  EXPECT_TRUE(img.Empty());
  EXPECT_EQ(img.Width(), 0);
  EXPECT_EQ(img.Pixels().size(), 0u);
}

TEST(Image, RefusesSidesBeyondTheLimit) {
  EXPECT_THROW(Image(kMaxImageSide + 1, 1), std::length_error);
  Image img(2, 2);
  EXPECT_THROW(img.SetSize(1, kMaxImageSide + 1), std::length_error);
  EXPECT_EQ(img.Width(), 2);  // unchanged after the refusal
  EXPECT_EQ(Image(-5, -5).Width(), 0);
}

TEST(Image, EqualityComparesSizeAndPixels) {
  Image a(2, 2), b(2, 2);
  EXPECT_EQ(a, b);
  b.SetPixel(1, 1, kBlack);
  EXPECT_NE(a, b);
  EXPECT_NE(Image(2, 3), Image(3, 2));
}

}  // namespace
}  // namespace gfx
