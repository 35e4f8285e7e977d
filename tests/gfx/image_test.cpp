#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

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

TEST(Image, RefusesSizesBeyondTheLimitsSayingWhatWasAsked) {
  struct Case {
    const char* name;
    int width;
    int height;
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {.name = "a side one past its limit",
       .width = kMaxImageSide + 1,
       .height = 1,
       .message = "image side of 32769 pixels is too large"},
      {.name = "the other side",
       .width = 1,
       .height = kMaxImageSide + 1,
       .message = "image side of 32769 pixels is too large"},
      {.name = "both sides at their limit",
       .width = kMaxImageSide,
       .height = kMaxImageSide,
       .message = "image of 32768 x 32768 pixels is too large"},
      {.name = "one row past the pixel limit",
       .width = 8192,
       .height = 8193,
       .message = "image of 8192 x 8193 pixels is too large"},
      {.name = "a long side whose product overflows 32 bits",
       .width = kMaxImageSide,
       .height = 65536,
       .message = "image side of 65536 pixels is too large"},
      {.name = "exactly the pixel limit",
       .width = kMaxImageSide,
       .height = static_cast<int>(kMaxImagePixels / kMaxImageSide),
       .message = ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image img(2, 3);
    img.SetPixel(1, 1, kBlack);
    const Image before = img;
    if (*c.message == '\0') {
      img.SetSize(c.width, c.height);
      EXPECT_EQ(std::int64_t{img.Width()} * img.Height(), kMaxImagePixels);
      EXPECT_EQ(img.Pixel(1, 1), kBlack);
      continue;
    }
    try {
      img.SetSize(c.width, c.height);
      ADD_FAILURE() << "accepted " << c.width << " x " << c.height;
    } catch (const std::length_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_EQ(img, before);  // unchanged after the refusal
    EXPECT_THROW(Image(c.width, c.height), std::length_error);
  }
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
