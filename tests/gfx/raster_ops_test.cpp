#include <gtest/gtest.h>

#include "gfx/raster_ops.h"
#include "test_images.h"

namespace gfx {
namespace {

Image Solid(int w, int h, Color c) {
  Image img(w, h);
  img.Fill(c);
  return img;
}

TEST(BitBlt, EachRasterOperationOnKnownPixels) {
  struct Case {
    Rop rop;
    Color dst, src, want;
  };
  const Case cases[] = {
      {Rop::kSrcCopy, 0x123456, 0x0000C1, 0x0000C1},
      {Rop::kSrcAnd, 0xF0F0F0, 0x3C3C3C, 0x303030},
      {Rop::kSrcAnd, 0x00FF00, kBlack, kBlack},
      {Rop::kSrcPaint, 0xF00000, 0x00000F, 0xF0000F},
      {Rop::kSrcErase, 0xF0F0F0, 0x3C3C3C, 0x0C0C0C},  // src AND NOT dst
      {Rop::kSrcErase, kBlack, 0x0000C1, 0x0000C1},
      {Rop::kSrcErase, kWhite, 0x0000C1, kBlack},
      {Rop::kSrcInvert, 0xFF00FF, 0x0F0F0F, 0xF00FF0},
      {Rop::kSrcInvert, kBlack, 0x0000C1, 0x0000C1},
      {Rop::kNotSrcCopy, 0x123456, 0x0000C1, 0xFFFF3E},
      {Rop::kNotSrcCopy, 0x123456, kBlack, kWhite},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "rop " << static_cast<int>(c.rop) << " dst " << std::hex
                                      << c.dst << " src " << c.src);
    Image dst = Solid(3, 2, c.dst);
    const Image src = Solid(3, 2, c.src);
    BitBlt(dst, 0, 0, 3, 2, src, 0, 0, c.rop);
    EXPECT_EQ(dst.Pixel(2, 1), c.want);
    EXPECT_EQ(dst.Pixel(0, 0), c.want);
  }
}

TEST(BitBlt, KeepsResultsToTwentyFourBits) {
  Image src(1, 1);
  src.SetPixel(0, 0, 0xFF0000C1);  // stray high bits must not reach the destination
  for (const Rop rop : {Rop::kSrcCopy, Rop::kSrcPaint, Rop::kSrcErase, Rop::kSrcInvert,
                        Rop::kNotSrcCopy, Rop::kSrcAnd}) {
    Image dst = Solid(1, 1, kBlack);
    BitBlt(dst, 0, 0, 1, 1, src, 0, 0, rop);
    EXPECT_EQ(dst.Pixel(0, 0) & 0xFF000000u, 0u) << static_cast<int>(rop);
  }
}

TEST(BitBlt, ClipsToBothImages) {
  const Image src = testing::PatternImage(6, 5);
  struct Case {
    int dx, dy, w, h, sx, sy;
  };
  const Case cases[] = {
      {0, 0, 6, 5, 0, 0},   {-2, -1, 6, 5, 0, 0}, {3, 2, 10, 10, 0, 0},
      {0, 0, 4, 4, -2, -3}, {1, 1, 3, 3, 4, 3},   {0, 0, -3, 4, 0, 0},
      {8, 0, 3, 3, 0, 0},   {0, 0, 3, 3, 6, 0},   {-100, -100, 200, 200, -50, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy << " " << c.w << "x" << c.h << " from "
                                      << c.sx << "," << c.sy);
    Image dst = Solid(7, 6, 0x010203);
    BitBlt(dst, c.dx, c.dy, c.w, c.h, src, c.sx, c.sy, Rop::kSrcCopy);
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 7; ++x) {
        const int u = x - c.dx, v = y - c.dy;  // position inside the block
        const bool in_block = u >= 0 && v >= 0 && u < c.w && v < c.h;
        const Color from = src.Pixel(c.sx + u, c.sy + v);
        const Color want = in_block && from != kOutsideRead ? from : 0x010203;
        ASSERT_EQ(dst.Pixel(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST(BitBlt, OverlappingCopyWithinOneImageReadsTheOldPixels) {
  const Image original = testing::PatternImage(10, 10);
  for (const Point d : {Point{2, 3}, Point{-2, -2}, Point{3, 0}, Point{0, -1}, Point{-1, 1}}) {
    Image img = original;
    BitBlt(img, 2 + d.x, 2 + d.y, 4, 4, img, 2, 2, Rop::kSrcCopy);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) {
        ASSERT_EQ(img.Pixel(2 + d.x + x, 2 + d.y + y), original.Pixel(2 + x, 2 + y));
      }
    }
  }
}

TEST(BitBlt, MonochromeSourceTakesTheDestinationColours) {
  Image mono(2, 1);
  mono.SetPixel(0, 0, kBlack);
  mono.SetMonochrome(true);
  const MonoColors colours{0x0000C1, 0x00C100};
  Image dst = Solid(2, 1, 0x123456);
  BitBlt(dst, 0, 0, 2, 1, mono, 0, 0, Rop::kSrcCopy, colours);
  EXPECT_EQ(dst.Pixel(0, 0), 0x00C100u);  // black -> text colour
  EXPECT_EQ(dst.Pixel(1, 0), 0x0000C1u);  // white -> background colour
  // Default colours: white stays white, black stays black.
  dst = Solid(2, 1, 0x123456);
  BitBlt(dst, 0, 0, 2, 1, mono, 0, 0, Rop::kSrcAnd);
  EXPECT_EQ(dst.Pixel(0, 0), kBlack);
  EXPECT_EQ(dst.Pixel(1, 0), 0x123456u);
  // Onto another monochrome image the bits are copied as they are.
  Image mono_dst(2, 1);
  mono_dst.SetMonochrome(true);
  BitBlt(mono_dst, 0, 0, 2, 1, mono, 0, 0, Rop::kSrcCopy, colours);
  EXPECT_EQ(mono_dst.Pixel(0, 0), kBlack);
  EXPECT_EQ(mono_dst.Pixel(1, 0), kWhite);
  // A colour source is never mapped.
  Image colour_src = Solid(1, 1, kBlack);
  dst = Solid(1, 1, 0x123456);
  BitBlt(dst, 0, 0, 1, 1, colour_src, 0, 0, Rop::kSrcCopy, colours);
  EXPECT_EQ(dst.Pixel(0, 0), kBlack);
}

TEST(WholeImageLogic, AndOrNotPixelByPixel) {
  Image a(2, 1), b(2, 1);
  a.SetPixel(0, 0, 0xF0F0F0);
  a.SetPixel(1, 0, 0x0000C1);
  b.SetPixel(0, 0, 0x3C3C3C);
  b.SetPixel(1, 0, kBlack);
  Image and_ab = a;
  AndImage(and_ab, b);
  EXPECT_EQ(and_ab.Pixel(0, 0), 0x303030u);
  EXPECT_EQ(and_ab.Pixel(1, 0), kBlack);
  Image or_ab = a;
  OrImage(or_ab, b);
  EXPECT_EQ(or_ab.Pixel(0, 0), 0xFCFCFCu);
  EXPECT_EQ(or_ab.Pixel(1, 0), 0x0000C1u);
  Image not_a(7, 7);
  NotImage(not_a, a);
  EXPECT_EQ(not_a.Width(), 2);
  EXPECT_EQ(not_a.Height(), 1);
  EXPECT_EQ(not_a.Pixel(0, 0), 0x0F0F0Fu);
  EXPECT_EQ(not_a.Pixel(1, 0), 0xFFFF3Eu);
  NotImage(not_a, not_a);
  EXPECT_EQ(not_a, a);
}

// Rows long enough to be combined four pixels at a time, with a tail of three: every pixel
// of every row takes its own result, kept to 24 bits.
TEST(WholeImageLogic, WideRowsCombineEveryPixel) {
  Image a(11, 3), b(11, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 11; ++x) {
      a.SetPixel(x, y, 0xFF000000u | static_cast<Color>(0x0F0F0F * (x + 1) + y));
      b.SetPixel(x, y, 0xF0000000u | static_cast<Color>(0x332211 * (y + 1) ^ (x << 4)));
    }
  }
  Image and_ab = a;
  AndImage(and_ab, b);
  Image or_ab = a;
  OrImage(or_ab, b);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 11; ++x) {
      const Color p = a.Pixel(x, y);
      const Color q = b.Pixel(x, y);
      EXPECT_EQ(and_ab.Pixel(x, y), p & q & 0xFFFFFF) << x << "," << y;
      EXPECT_EQ(or_ab.Pixel(x, y), (p | q) & 0xFFFFFF) << x << "," << y;
    }
  }
}

TEST(WholeImageLogic, DifferentSizesCombineTheOverlapOnly) {
  Image a = Solid(3, 3, kWhite);
  const Image b = Solid(2, 4, kBlack);
  AndImage(a, b);
  EXPECT_EQ(a.Pixel(1, 2), kBlack);
  EXPECT_EQ(a.Pixel(2, 0), kWhite);
}

TEST(MakeMask, TransparentBecomesWhiteEverythingElseBlack) {
  Image src(3, 1);
  src.SetPixel(0, 0, kWhite);
  src.SetPixel(1, 0, 0xFEFFFF);
  src.SetPixel(2, 0, kBlack);
  const Image mask = MakeMask(src, kWhite);
  EXPECT_TRUE(mask.Monochrome());
  EXPECT_EQ(mask.Pixel(0, 0), kWhite);
  EXPECT_EQ(mask.Pixel(1, 0), kBlack);
  EXPECT_EQ(mask.Pixel(2, 0), kBlack);
  const Image by_black = MakeMask(src, kBlack);
  EXPECT_EQ(by_black.Pixel(0, 0), kBlack);
  EXPECT_EQ(by_black.Pixel(2, 0), kWhite);
}

TEST(StretchBlt, NearestNeighbourBothWays) {
  Image src(2, 2);
  src.SetPixel(0, 0, 0x000001);
  src.SetPixel(1, 0, 0x000002);
  src.SetPixel(0, 1, 0x000003);
  src.SetPixel(1, 1, 0x000004);
  Image big(4, 4);
  StretchBlt(big, {0, 0, 4, 4}, src, {0, 0, 2, 2});
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(big.Pixel(x, y), src.Pixel(x / 2, y / 2));
  }
  Image small(1, 1);
  StretchBlt(small, {0, 0, 1, 1}, big, {0, 0, 4, 4});
  EXPECT_EQ(small.Pixel(0, 0), 0x000004u);  // the pixel under the centre
}

TEST(StretchBlt, StripPictureToOneMoreColumnAndRowClippedToTheTarget) {
  // Each pixel names its column (red, green) and row (blue).
  Image picture(419, 27);
  for (int y = 0; y < 27; ++y) {
    for (int x = 0; x < 419; ++x) picture.SetPixel(x, y, MakeColor(x & 0xFF, x >> 8, y));
  }
  auto column = [](Color c) { return RedOf(c) + 256 * GreenOf(c); };
  Image strip(529, 27);
  StretchBlt(strip, {0, 0, 530, 28}, picture, picture.Bounds());
  EXPECT_EQ(strip.Pixel(0, 0), picture.Pixel(0, 0));
  EXPECT_EQ(strip.Pixel(528, 26), picture.Pixel(417, 25));
  Image full(530, 28);
  StretchBlt(full, {0, 0, 530, 28}, picture, picture.Bounds());
  EXPECT_EQ(full.Pixel(529, 27), picture.Pixel(418, 26));
  // Every source column and row appears, in order, none skipped.
  for (int x = 1; x < 530; ++x) {
    const int step = column(full.Pixel(x, 3)) - column(full.Pixel(x - 1, 3));
    ASSERT_TRUE(step == 0 || step == 1) << x;
  }
  for (int y = 1; y < 28; ++y) {
    const int step = BlueOf(full.Pixel(7, y)) - BlueOf(full.Pixel(7, y - 1));
    ASSERT_TRUE(step == 0 || step == 1) << y;
  }
}

TEST(StretchBlt, EmptyOrOutsideRectanglesChangeNothing) {
  const Image src = testing::PatternImage(4, 4);
  Image dst(4, 4);
  const Image before = dst;
  StretchBlt(dst, {0, 0, 0, 4}, src, {0, 0, 4, 4});
  StretchBlt(dst, {0, 0, 4, 4}, src, {3, 3, 1, 1});
  StretchBlt(dst, {10, 10, 20, 20}, src, {0, 0, 4, 4});
  StretchBlt(dst, {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, src, {0, 0, 4, 4});
  EXPECT_EQ(dst, before);
  // A source rectangle partly outside the source leaves those pixels alone.
  StretchBlt(dst, {0, 0, 4, 4}, src, {2, 0, 6, 4});
  EXPECT_EQ(dst.Pixel(0, 0), src.Pixel(2, 0));
  EXPECT_EQ(dst.Pixel(3, 0), kWhite);
}

TEST(MaskedBlt, EachPixelTakesTheImageWhereTheMaskIsBlack) {
  struct Case {
    Color dst, image, mask, want;
  };
  const Case cases[] = {
      {.dst = 0x112233, .image = 0xAABBCC, .mask = kBlack, .want = 0xAABBCC},
      {.dst = 0x112233, .image = 0xAABBCC, .mask = kWhite, .want = 0x112233},
      // Bits of a mask that is not black and white select bit by bit.
      {.dst = 0x112233, .image = 0xAABBCC, .mask = 0x00FF00, .want = 0xAA22CC},
      {.dst = 0xFF112233, .image = 0xFFAABBCC, .mask = 0xFF000000, .want = 0xAABBCC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.dst << " " << c.image << " " << c.mask);
    Image dst = Solid(2, 1, c.dst);
    MaskedBlt(dst, dst.Bounds(), 0, 0, Solid(2, 1, c.image), Solid(2, 1, c.mask));
    EXPECT_EQ(dst.Pixel(0, 0), c.want);
    EXPECT_EQ(dst.Pixel(1, 0), c.want);
  }
}

// Only the block (the mask's size at its place) inside the area is written; where the image
// is smaller than the mask, the mask itself lands.
TEST(MaskedBlt, WritesTheBlockInsideTheAreaOnly) {
  Image dst = Solid(6, 4, 0x101010);
  const Image mask = Solid(3, 3, kBlack);
  const Image image = Solid(2, 3, 0x404040);  // one column short
  MaskedBlt(dst, Rect{0, 0, 6, 2}, 2, 1, image, mask);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool written = x >= 2 && x < 5 && y == 1;
      const Color want = !written ? 0x101010 : x < 4 ? 0x404040 : kBlack;
      EXPECT_EQ(dst.Pixel(x, y), want) << x << "," << y;
    }
  }
}

// A source that is the destination is read as it was before the pass, as with two images:
// read in place, each copy would spread down the diagonal.
TEST(MaskedBlt, SourceThatIsTheDestinationReadsTheOldPixels) {
  Image dst(5, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) dst.SetPixel(x, y, MakeColor(x * 40, y * 40, 9));
  }
  const Image before = dst;
  const Image black = Solid(5, 5, kBlack);
  MaskedBlt(dst, dst.Bounds(), 1, 1, dst, black);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 5; ++x) {
      const Color want = x == 0 || y == 0 ? before.Pixel(x, y) : before.Pixel(x - 1, y - 1);
      EXPECT_EQ(dst.Pixel(x, y), want) << x << "," << y;
    }
  }
  Image mask_too = before;
  MaskedBlt(mask_too, mask_too.Bounds(), 1, 1, black, mask_too);
  Image want = before;
  MaskedBlt(want, want.Bounds(), 1, 1, black, before);
  EXPECT_EQ(mask_too, want);
}

}  // namespace
}  // namespace gfx
