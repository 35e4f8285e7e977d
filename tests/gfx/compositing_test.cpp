// The combinations of block copies the components build their pictures from: each test
// runs one sequence of copies and checks the picture it is meant to give.
#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "gfx/raster_ops.h"
#include "test_images.h"

namespace gfx {
namespace {

// A round button over its parent: composite = background AND mask; layer = image AND NOT
// mask; composite OR layer. Black mask pixels show the image, white ones the background.
TEST(Compositing, MaskedImageOverBackground) {
  const int w = 25, h = 25;
  const Image background = testing::PatternImage(w, h);
  Image mask(w, h);
  DrawEllipse(mask, {kBlack}, {kBlack, BrushStyle::kSolid}, 0, 0, w, h);
  Image image(w, h);
  image.Fill(0x00C100);
  image.SetPixel(12, 12, 0x0000C1);

  Image composite(w, h);
  BitBlt(composite, 0, 0, w, h, background, 0, 0, Rop::kSrcCopy);
  BitBlt(composite, 0, 0, w, h, mask, 0, 0, Rop::kSrcAnd);
  Image layer(w, h);
  BitBlt(layer, 0, 0, w, h, mask, 0, 0, Rop::kSrcCopy);
  BitBlt(layer, 0, 0, w, h, image, 0, 0, Rop::kSrcErase);
  BitBlt(composite, 0, 0, w, h, layer, 0, 0, Rop::kSrcPaint);

  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color want = mask.Pixel(x, y) == kBlack ? image.Pixel(x, y) : background.Pixel(x, y);
      ASSERT_EQ(composite.Pixel(x, y), want) << x << "," << y;
    }
  }
  EXPECT_EQ(composite.Pixel(12, 12), 0x0000C1u);
  EXPECT_EQ(composite.Pixel(0, 0), background.Pixel(0, 0));
}

// A marquee frame: background, then the monochrome glyph mask with AND (glyphs black),
// then the text (colour on black) with XOR: glyphs in the text colour, the rest background.
TEST(Compositing, MarqueeFrameFromMaskAndText) {
  const int w = 12, h = 6;
  const Image background = testing::PatternImage(w + 5, h);
  Image drawn(w, h);  // stands for text drawn black on white
  FillRect(drawn, {2, 1, 5, 5}, kBlack);
  FillRect(drawn, {7, 2, 10, 3}, kBlack);
  const Image mask = MakeMask(drawn, kWhite);
  Image text(w, h);
  text.Fill(kBlack);
  const Color text_colour = 0x2080C1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (drawn.Pixel(x, y) == kBlack) text.SetPixel(x, y, text_colour);
    }
  }
  Image frame(w + 1, h);
  BitBlt(frame, 0, 0, w + 1, h, background, 4, 0, Rop::kSrcCopy);
  BitBlt(frame, 0, 0, w, h, mask, 0, 0, Rop::kSrcAnd, {kWhite, kBlack});
  BitBlt(frame, 0, 0, w, h, text, 0, 0, Rop::kSrcInvert);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x <= w; ++x) {
      const bool glyph = x < w && drawn.Pixel(x, y) == kBlack;
      ASSERT_EQ(frame.Pixel(x, y), glyph ? text_colour : background.Pixel(x + 4, y))
          << x << "," << y;
    }
  }
}

// An emblem with a white surround put on a coloured backdrop: the mask (white where the
// emblem is white) copied with the backdrop as background colour, then the emblem whose
// outer white was flood-filled black ORed over it. The surround shows the backdrop, white
// enclosed by the emblem stays white, the rest shows the emblem.
TEST(Compositing, EmblemOnBackdropKeepsEnclosedWhite) {
  const int w = 20, h = 12;
  Image emblem(w, h);  // white, with a ring of colour enclosing white and a dark core
  for (int x = 4; x < 16; ++x) {
    emblem.SetPixel(x, 2, 0x0000C1);
    emblem.SetPixel(x, 9, 0x0000C1);
  }
  for (int y = 2; y < 10; ++y) {
    emblem.SetPixel(4, y, 0x0000C1);
    emblem.SetPixel(15, y, 0x0000C1);
  }
  emblem.SetPixel(10, 5, 0x203040);

  const Image mask = MakeMask(emblem, kWhite);
  Image filled = emblem;
  for (const Point p : {Point{1, 1}, Point{w - 1, 1}, Point{w - 1, h - 1}, Point{1, h - 1}}) {
    FloodFillSurface(filled, p.x, p.y, kWhite, kBlack);
  }

  const Color backdrop = MakeColor(30, 60, 200);
  Image picture(w + 6, h + 4);
  picture.Fill(backdrop);
  const MonoColors mono{backdrop, kBlack};
  BitBlt(picture, 3, 2, w, h, mask, 0, 0, Rop::kSrcCopy, mono);
  BitBlt(picture, 3, 2, w, h, filled, 0, 0, Rop::kSrcPaint, mono);

  EXPECT_EQ(picture.Pixel(3, 2), backdrop);            // surround
  EXPECT_EQ(picture.Pixel(3 + 19, 2 + 11), backdrop);  // surround, far corner
  EXPECT_EQ(picture.Pixel(3 + 4, 2 + 2), 0x0000C1u);   // the ring
  EXPECT_EQ(picture.Pixel(3 + 6, 2 + 4), kWhite);      // enclosed white
  EXPECT_EQ(picture.Pixel(3 + 10, 2 + 5), 0x203040u);  // dark core
  EXPECT_EQ(picture.Pixel(0, 0), backdrop);            // outside the copy
}

}  // namespace
}  // namespace gfx
