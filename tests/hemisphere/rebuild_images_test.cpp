// Shapes, rings, caption, border and composition of whole rebuilds.
#include "components/hemisphere/rebuild_images.h"

#include <gtest/gtest.h>

#include "components/hemisphere/bevel_ring.h"
#include "synth_fixtures.h"

namespace hemi {
namespace {

using test::BlockTextEngine;
using test::Rebuild;
using test::Rebuilt;

struct RowSpan {
  int x0, x1;  // inclusive
};

// The black rows of the default 25 x 25 mask from the top; rows 15 ... 24 mirror 9 ... 0.
constexpr RowSpan kDefaultMaskRows[] = {
    {10, 14}, {7, 17}, {5, 19}, {4, 20}, {3, 21}, {2, 22}, {2, 22}, {1, 23},
    {1, 23},  {1, 23}, {0, 24}, {0, 24}, {0, 24}, {0, 24}, {0, 24},
};

TEST(RebuildImages, DefaultMaskRows) {
  const Rebuilt r = Rebuild(HemisphereLook{});
  ASSERT_EQ(r.mask.Width(), 25);
  ASSERT_EQ(r.mask.Height(), 25);
  for (int y = 0; y < 25; ++y) {
    const RowSpan span = kDefaultMaskRows[y < 15 ? y : 24 - y];
    for (int x = 0; x < 25; ++x) {
      const bool black = x >= span.x0 && x <= span.x1;
      ASSERT_EQ(r.mask.Pixel(x, y), black ? gfx::kBlack : gfx::kWhite) << x << "," << y;
    }
  }
}

TEST(RebuildImages, OutputsTakeTheLookSize) {
  HemisphereLook look;
  look.width = 60;
  look.height = 31;
  const Rebuilt r = Rebuild(look);
  for (const gfx::Image* img : {&r.out, &r.in, &r.mask}) {
    EXPECT_EQ(img->Width(), 60);
    EXPECT_EQ(img->Height(), 31);
  }
}

// The default ring band (outside the face disk, inside the button) carries the lowered
// ring's greys: dark at the upper left, light at the lower right.
TEST(RebuildImages, DefaultRingBandIsLowered) {
  const Rebuilt r = Rebuild(HemisphereLook{});
  EXPECT_EQ(r.out.Pixel(12, 1), 0x808080u);
  EXPECT_EQ(r.out.Pixel(3, 4), gfx::MakeColor(106, 106, 106));
  EXPECT_EQ(r.out.Pixel(21, 20), gfx::MakeColor(254, 254, 254));
  EXPECT_EQ(r.out.Pixel(23, 12), gfx::MakeColor(233, 233, 233));
  EXPECT_EQ(r.in.Pixel(23, 12), gfx::MakeColor(233, 233, 233));
}

TEST(RebuildImages, WithoutBevelsTheFaceIsNotClipped) {
  HemisphereLook look;
  look.bevel_outer = hbNone;
  const Rebuilt r = Rebuild(look);
  // Row 0 is visited from x = 8 to 17 but the button covers only 10 ... 14 there.
  EXPECT_EQ(r.mask.Pixel(8, 0), gfx::kWhite);
  EXPECT_NE(r.out.Pixel(8, 0), gfx::kWhite);
  EXPECT_NE(r.out.Pixel(17, 0), gfx::kWhite);
  EXPECT_EQ(r.out.Pixel(0, 0), gfx::kWhite);
  EXPECT_EQ(r.in.Pixel(24, 24), gfx::kWhite);
}

struct BevelCase {
  THemisphereBevel outer;
  THemisphereBevel inner;
  int bevel_width;
};

// Each pixel of the button belongs to exactly one of face, inner band and outer band, so
// every button pixel outside the face must be ring grey, and no black may show through.
TEST(RebuildImages, BandsAndFaceTileTheButton) {
  const BevelCase cases[] = {
      {hbLowered, hbNone, 2},   {hbNone, hbRaised, 3},   {hbRaised, hbLowered, 3},
      {hbLowered, hbRaised, 1}, {hbRaised, hbRaised, 4},
  };
  for (const BevelCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer << "/" << c.inner << " width " << c.bevel_width);
    HemisphereLook look;
    look.width = look.height = 41;
    look.bevel_outer = c.outer;
    look.bevel_inner = c.inner;
    look.bevel_width = c.bevel_width;
    look.face_red = 0;  // a face that is not grey
    const Rebuilt r = Rebuild(look);
    const int n = BevelCount(look);
    const int e = n * c.bevel_width;
    const test::PixelSet face = test::PixelsOf(gfx::EllipseFillSpans(e, e, 41 - e, 41 - e));
    for (auto [x, y] : test::PixelsWhere(r.mask, gfx::kBlack)) {
      const gfx::Color px = r.out.Pixel(x, y);
      if (face.contains({x, y})) {
        ASSERT_EQ(gfx::RedOf(px), 0) << x << "," << y;
      } else {
        ASSERT_TRUE(test::IsGrey(px) && px != gfx::kBlack && px != gfx::kWhite)
            << x << "," << y << " " << std::hex << px;
      }
    }
  }
}

struct BandCase {
  THemisphereBevel outer;
  THemisphereBevel inner;
  int outer_band_inset;  // inset of the ring that fills the band next to the rim
  RingRelief outer_band_relief;
  int inner_band_inset;  // 0: there is no inner band
  RingRelief inner_band_relief;
};

// Each band shows the ring drawn for it. The grey depends only on a pixel's offset from the
// centre, so an inset shows only in how far the brush spills past the rim: with an odd
// width (3) rounding the half width up or down moves that spill by a pixel.
TEST(RebuildImages, EachBandShowsItsOwnRing) {
  constexpr int kW = 41;
  constexpr int kBw = 3;
  const BandCase cases[] = {
      {hbRaised, hbNone, 1, RingRelief::kRaised, 0, RingRelief::kRaised},
      {hbNone, hbRaised, 2, RingRelief::kRaised, 0, RingRelief::kRaised},
      {hbLowered, hbRaised, 1, RingRelief::kLowered, 5, RingRelief::kRaised},
      {hbRaised, hbLowered, 1, RingRelief::kRaised, 5, RingRelief::kLowered},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer << "/" << c.inner);
    HemisphereLook look;
    look.width = look.height = kW;
    look.bevel_outer = c.outer;
    look.bevel_inner = c.inner;
    look.bevel_width = kBw;
    const Rebuilt r = Rebuild(look);
    gfx::Image outer_ring(kW, kW);
    gfx::Image inner_ring(kW, kW);
    const int oi = c.outer_band_inset;
    const int ii = c.inner_band_inset;
    DrawBevelRing(outer_ring, oi, oi, kW - oi, kW - oi, kBw, c.outer_band_relief);
    DrawBevelRing(inner_ring, ii, ii, kW - ii, kW - ii, kBw, c.inner_band_relief);
    const test::PixelSet outer_disk =
        test::PixelsOf(gfx::EllipseFillSpans(kBw, kBw, kW - kBw, kW - kBw));
    const test::PixelSet face =
        test::PixelsOf(gfx::EllipseFillSpans(2 * kBw, 2 * kBw, kW - 2 * kBw, kW - 2 * kBw));
    // Past the rim too: what the brush spills there stays in the images as a leftover.
    for (int y = 0; y < kW; ++y) {
      for (int x = 0; x < kW; ++x) {
        if (!outer_disk.contains({x, y})) {
          ASSERT_EQ(r.out.Pixel(x, y), outer_ring.Pixel(x, y)) << x << "," << y;
        } else if (ii != 0 && !face.contains({x, y})) {
          ASSERT_EQ(r.out.Pixel(x, y), inner_ring.Pixel(x, y)) << x << "," << y;
        }
      }
    }
  }
}

TEST(RebuildImages, SingleBorderLiesOnTheFaceEdge) {
  HemisphereLook look;
  look.width = look.height = 41;
  look.bevel_outer = hbLowered;
  look.bevel_inner = hbRaised;
  look.bevel_width = 3;
  look.border_single = true;
  look.border_color = 0x3366CC;  // not grey: no face or ring pixel has it
  const Rebuilt r = Rebuild(look);
  const test::PixelSet outline = test::PixelsOf(gfx::EllipseOutlineSpans(6, 6, 35, 35));
  ASSERT_FALSE(outline.empty());
  EXPECT_EQ(test::PixelsWhere(r.out, 0x3366CC), outline);
  EXPECT_EQ(test::PixelsWhere(r.in, 0x3366CC), outline);
}

TEST(RebuildImages, NoBorderWithBsNone) {
  HemisphereLook look;
  look.border_color = 0x3366CC;
  EXPECT_TRUE(test::PixelsWhere(Rebuild(look).out, 0x3366CC).empty());
}

// --- caption ------------------------------------------------------------------------------

TEST(RebuildImages, CaptionIsCentredWithHalvesToEven) {
  BlockTextEngine text;
  HemisphereLook look;
  look.width = look.height = 24;
  look.caption = "A";
  look.font_color = 0x0000FF;  // red
  const Rebuilt r = Rebuild(look, &text);
  // (24 - 2 - 5) / 2 = 8.5 goes to 8; (24 - 2 - 7) / 2 = 7.5 goes to 8.
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      const bool letter = BlockTextEngine::InBlock(1, 8, 8, x, y);
      ASSERT_EQ(r.out.Pixel(x, y) == 0x0000FFu, letter) << x << "," << y;
      ASSERT_EQ(r.in.Pixel(x, y) == 0x0000FFu, letter) << x << "," << y;
    }
  }
}

TEST(RebuildImages, WideCaptionIsCutAtTheFaceOnlyWithBevels) {
  BlockTextEngine text;
  HemisphereLook look;  // 25 x 25: "ABCDEFGH" is 47 wide and starts at x = -12
  look.caption = "ABCDEFGH";
  look.font_color = 0x0000FF;
  const Rebuilt beveled = Rebuild(look, &text);
  EXPECT_EQ(beveled.out.Pixel(2, 11), 0x0000FFu);       // on the face
  EXPECT_TRUE(test::IsGrey(beveled.out.Pixel(1, 11)));  // the ring band
  look.bevel_outer = hbNone;
  const Rebuilt flat = Rebuild(look, &text);
  EXPECT_EQ(flat.out.Pixel(0, 11), 0x0000FFu);
  EXPECT_EQ(flat.out.Pixel(24, 11), 0x0000FFu);
}

// Rows whose half extent is one pixel or less are not visited at all.
TEST(RebuildImages, NarrowRowsAreLeftWhite) {
  HemisphereLook look;
  look.width = 4;
  look.height = 40;
  look.bevel_outer = hbNone;
  const Rebuilt r = Rebuild(look);
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(r.out.Pixel(x, 2), gfx::kWhite) << x;  // half extent 0.87: skipped
    EXPECT_EQ(r.out.Pixel(x, 38), gfx::kWhite) << x;
  }
  EXPECT_NE(r.out.Pixel(2, 3), gfx::kWhite);  // half extent 1.05: visited
  EXPECT_NE(r.out.Pixel(2, 37), gfx::kWhite);
}

TEST(RebuildImages, CaptionWithoutTextEngineIsLeftOut) {
  HemisphereLook look;
  look.caption = "OK";
  EXPECT_EQ(Rebuild(look, nullptr).out, Rebuild(HemisphereLook{}).out);
}

// --- transparent face ---------------------------------------------------------------------

TEST(RebuildImages, TransparentFaceOpensOnlyThePlainFace) {
  BlockTextEngine text;
  HemisphereLook look;  // 25 x 25, caption "A" at (9, 8)
  look.face_transparent = true;
  look.caption = "A";
  const Rebuilt r = Rebuild(look, &text);
  const test::PixelSet button = test::PixelsOf(gfx::EllipseFillSpans(0, 0, 25, 25));
  const test::PixelSet face = test::PixelsOf(gfx::EllipseFillSpans(2, 2, 23, 23));
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      const bool letter = BlockTextEngine::InBlock(1, 9, 8, x, y);
      const bool black = button.contains({x, y}) && (!face.contains({x, y}) || letter);
      ASSERT_EQ(r.mask.Pixel(x, y), black ? gfx::kBlack : gfx::kWhite) << x << "," << y;
    }
  }
  // The letters go into the mask in the two-colour mode.
  ASSERT_EQ(text.renderings.size(), 3u);
  EXPECT_EQ(text.renderings.back(), platform::TextRendering::kAliased);
}

TEST(RebuildImages, TransparentFaceKeepsGlyphPixels) {
  gfx::Image glyph(8, 8);
  glyph.Fill(gfx::MakeColor(200, 0, 0));
  HemisphereLook look;
  look.width = look.height = 41;
  look.face_transparent = true;
  look.glyph = &glyph;
  look.glyph_valid = true;
  look.glyph_transparent = false;  // its bottom-left pixel has the glyph's only colour
  const Rebuilt r = Rebuild(look);
  const test::PixelSet button = test::PixelsOf(gfx::EllipseFillSpans(0, 0, 41, 41));
  const test::PixelSet face = test::PixelsOf(gfx::EllipseFillSpans(2, 2, 39, 39));
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 41; ++x) {
      const bool glyph_pixel = x >= 17 && x < 25 && y >= 17 && y < 25;
      const bool black = button.contains({x, y}) && (!face.contains({x, y}) || glyph_pixel);
      ASSERT_EQ(r.mask.Pixel(x, y), black ? gfx::kBlack : gfx::kWhite) << x << "," << y;
    }
  }
  EXPECT_EQ(gfx::BlueOf(r.out.Pixel(20, 20)), 0);
  EXPECT_GT(gfx::RedOf(r.out.Pixel(20, 20)), 200);  // the glyph is shaded like the face
}

// --- guard and failure --------------------------------------------------------------------

TEST(RebuildImages, TooSmallLeavesTheImagesUntouched) {
  const std::pair<int, int> sizes[] = {{1, 25}, {25, 1}, {1, 1}, {0, 0}, {-3, 40}, {40, -3}};
  for (auto [w, h] : sizes) {
    Rebuilt r;
    r.out = gfx::Image(3, 3);
    r.out.Fill(0x111111);
    r.in = gfx::Image(4, 4);
    r.in.Fill(0x222222);
    r.mask = gfx::Image(5, 5);
    r.mask.Fill(0x333333);
    const Rebuilt before = r;
    HemisphereLook look;
    look.width = w;
    look.height = h;
    RebuildImages(look, nullptr, {r.out, r.in, r.mask});
    EXPECT_EQ(r.out, before.out) << w << "x" << h;
    EXPECT_EQ(r.in, before.in) << w << "x" << h;
    EXPECT_EQ(r.mask, before.mask) << w << "x" << h;
  }
}

TEST(RebuildImages, TwoPixelButtonBuilds) {
  HemisphereLook look;
  look.width = look.height = 2;
  const Rebuilt r = Rebuild(look);
  EXPECT_EQ(r.out.Width(), 2);
  EXPECT_EQ(r.mask.Height(), 2);
  for (gfx::Color px : r.mask.Pixels()) EXPECT_TRUE(px == gfx::kBlack || px == gfx::kWhite);
}

// A failure in the caption step leaves the mask rebuilt and the two looks as they were.
TEST(RebuildImages, FailureLeavesTheImagesAsFarAsTheRebuildCame) {
  test::ThrowingTextEngine text;
  HemisphereLook look;
  look.caption = "OK";
  Rebuilt r;
  r.out = gfx::Image(3, 3);
  r.in = gfx::Image(3, 3);
  const Rebuilt before = r;
  EXPECT_THROW(RebuildImages(look, &text, {r.out, r.in, r.mask}), std::runtime_error);
  EXPECT_EQ(r.out, before.out);
  EXPECT_EQ(r.in, before.in);
  EXPECT_EQ(r.mask, Rebuild(HemisphereLook{}).mask);
}

TEST(RebuildImages, HugeSizeFailsBeforeTouchingAnything) {
  HemisphereLook look;
  look.width = gfx::kMaxImageSide + 1;
  look.height = 10;
  Rebuilt r;
  EXPECT_THROW(RebuildImages(look, nullptr, {r.out, r.in, r.mask}), std::length_error);
  EXPECT_TRUE(r.mask.Empty());
}

TEST(RebuildImages, BigBevelsOnASmallButtonStayInside) {
  HemisphereLook look;
  look.width = 9;
  look.height = 7;
  look.bevel_inner = hbRaised;
  look.bevel_width = 5;  // the rings' rectangles turn inside out
  look.border_single = true;
  const Rebuilt r = Rebuild(look);
  EXPECT_EQ(r.out.Width(), 9);
  for (gfx::Color px : r.mask.Pixels()) EXPECT_TRUE(px == gfx::kBlack || px == gfx::kWhite);
}

}  // namespace
}  // namespace hemi
