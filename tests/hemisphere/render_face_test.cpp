// Face shading and glyph placement, seen through whole rebuilds.
#include <gtest/gtest.h>

#include <limits>

#include "components/hemisphere/render_face.h"
#include "synth_fixtures.h"

namespace hemi {
namespace {

using test::Rebuild;
using test::Rebuilt;

HemisphereLook FaceColorLook(int r, int g, int b) {
  HemisphereLook look;  // 25 x 25, one lowered bevel of width 2
  look.face_red = r;
  look.face_green = g;
  look.face_blue = b;
  return look;
}

struct ShadeCase {
  int x, y;
  int raised, pressed;
};

// Green 193 lit from the upper left: saturated at the centre and upper left, darker at the
// lower right; the pressed image the reverse.
constexpr ShadeCase kGreen193[] = {
    {12, 12, 255, 82}, {13, 12, 255, 82}, {12, 13, 255, 82},
    {13, 13, 255, 82}, {6, 6, 255, 50},   {18, 18, 152, 234},
};

TEST(FaceShading, GreenFaceValues) {
  const Rebuilt r = Rebuild(FaceColorLook(0, 193, 0));
  for (const ShadeCase& c : kGreen193) {
    SCOPED_TRACE(testing::Message() << "pixel (" << c.x << ", " << c.y << ")");
    EXPECT_EQ(r.out.Pixel(c.x, c.y), gfx::MakeColor(0, c.raised, 0));
    EXPECT_EQ(r.in.Pixel(c.x, c.y), gfx::MakeColor(0, c.pressed, 0));
  }
}

// The face channels go to the colour bytes they name: a red face stays red.
TEST(FaceShading, RedFaceStaysInTheRedChannel) {
  const Rebuilt r = Rebuild(FaceColorLook(193, 0, 0));
  for (const ShadeCase& c : kGreen193) {
    SCOPED_TRACE(testing::Message() << "pixel (" << c.x << ", " << c.y << ")");
    EXPECT_EQ(r.out.Pixel(c.x, c.y), gfx::MakeColor(c.raised, 0, 0));
    EXPECT_EQ(r.in.Pixel(c.x, c.y), gfx::MakeColor(c.pressed, 0, 0));
    EXPECT_EQ(gfx::BlueOf(r.out.Pixel(c.x, c.y)), 0);
  }
}

// An attenuation without bound (a stored value or a property set in code) shades every lit
// pixel to the brightest and every pixel in shadow to the darkest, as a large one does: the
// shade is summed wide, not wrapped round past the int range.
TEST(FaceShading, UnboundedAttenuationSaturates) {
  for (double atten : {1e300, std::numeric_limits<double>::infinity()}) {
    SCOPED_TRACE(testing::Message() << "attenuation " << atten);
    HemisphereLook look = FaceColorLook(0, 193, 0);
    look.atten_control = atten;
    const Rebuilt r = Rebuild(look);
    EXPECT_EQ(r.out.Pixel(6, 6), gfx::MakeColor(0, 255, 0));
    EXPECT_EQ(r.in.Pixel(6, 6), gfx::MakeColor(0, 0, 0));
    EXPECT_EQ(r.out.Pixel(18, 18), gfx::MakeColor(0, 0, 0));
    EXPECT_EQ(r.in.Pixel(18, 18), gfx::MakeColor(0, 255, 0));
  }
}

// Pixels of the face disk (2, 2, 23, 23) of a default button.
test::PixelSet DefaultFaceDisk() {
  return test::PixelsOf(gfx::EllipseFillSpans(2, 2, 23, 23));
}

TEST(FaceShading, ZeroAttenuationGivesFlatColours) {
  HemisphereLook look = FaceColorLook(10, 120, 230);
  look.atten_control = 0.0;
  const Rebuilt r = Rebuild(look);
  EXPECT_EQ(r.out, r.in);
  for (auto [x, y] : DefaultFaceDisk()) ASSERT_EQ(r.out.Pixel(x, y), gfx::MakeColor(10, 120, 230));
}

TEST(FaceShading, NegativeAttenuationSwapsLightAndShadow) {
  HemisphereLook look = FaceColorLook(0, 193, 0);
  const Rebuilt normal = Rebuild(look);
  look.atten_control = -1.0;
  const Rebuilt swapped = Rebuild(look);
  EXPECT_EQ(swapped.out, normal.in);
  EXPECT_EQ(swapped.in, normal.out);
}

TEST(FaceShading, UnshadedFaceIsFlatAndTheSameInBothImages) {
  HemisphereLook look = FaceColorLook(40, 50, 60);
  look.face_shaded = false;
  const Rebuilt r = Rebuild(look);
  EXPECT_EQ(r.out, r.in);
  for (auto [x, y] : DefaultFaceDisk()) ASSERT_EQ(r.out.Pixel(x, y), gfx::MakeColor(40, 50, 60));
}

// Outside the face only the rings show, and they are the same in both images.
TEST(FaceShading, ImagesDifferOnlyOnTheFace) {
  const Rebuilt r = Rebuild(FaceColorLook(0, 193, 0));
  const test::PixelSet face = DefaultFaceDisk();
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      if (face.contains({x, y})) continue;
      ASSERT_EQ(r.out.Pixel(x, y), r.in.Pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_NE(r.out, r.in);
}

// --- glyphs -------------------------------------------------------------------------------

// A strip whose every pixel tells its own column and row; never grey, red != blue.
gfx::Image CoordinateStrip(int w, int h) {
  gfx::Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.SetPixel(x, y, gfx::MakeColor(x, y, 200));
  }
  return img;
}

HemisphereLook GlyphLook(const gfx::Image& glyph, int size = 41) {
  HemisphereLook look;
  look.width = size;
  look.height = size;
  look.glyph = &glyph;
  look.glyph_valid = true;
  look.glyph_shaded = false;
  look.glyph_transparent = false;
  return look;
}

TEST(GlyphPlacement, CellIsChosenByIndex) {
  const gfx::Image strip = CoordinateStrip(64, 16);
  HemisphereLook look = GlyphLook(strip);
  look.num_glyphs = 4;
  look.glyph_index = 3;
  const Rebuilt r = Rebuild(look);
  // The 16 x 16 cell is centred on (20.5, 20.5): it covers x and y = 13 ... 28.
  for (int gy = 0; gy < 16; ++gy) {
    for (int gx = 0; gx < 16; ++gx) {
      ASSERT_EQ(r.out.Pixel(13 + gx, 13 + gy), strip.Pixel(32 + gx, gy)) << gx << "," << gy;
    }
  }
  EXPECT_TRUE(test::IsGrey(r.out.Pixel(12, 20)));  // the face starts right beside the cell
  EXPECT_TRUE(test::IsGrey(r.out.Pixel(29, 20)));
}

TEST(GlyphPlacement, FlatGlyphSitsCentredAtNaturalSize) {
  const gfx::Image strip = CoordinateStrip(32, 32);
  const Rebuilt r = Rebuild(GlyphLook(strip));
  // Inside the face disk (2, 2, 39, 39) pixel (x, y) shows glyph pixel (x - 5, y - 5).
  for (auto [x, y] : test::PixelsOf(gfx::EllipseFillSpans(2, 2, 39, 39))) {
    const bool in_glyph = x >= 5 && x < 37 && y >= 5 && y < 37;
    if (in_glyph) {
      ASSERT_EQ(r.out.Pixel(x, y), strip.Pixel(x - 5, y - 5)) << x << "," << y;
      ASSERT_EQ(r.in.Pixel(x, y), strip.Pixel(x - 5, y - 5)) << x << "," << y;
    } else {
      ASSERT_TRUE(test::IsGrey(r.out.Pixel(x, y))) << x << "," << y;
    }
  }
}

TEST(GlyphPlacement, GlyphLargerThanTheFaceIsCutNotScaled) {
  const gfx::Image strip = CoordinateStrip(64, 64);
  const Rebuilt r = Rebuild(GlyphLook(strip, 25));
  const test::PixelSet face = DefaultFaceDisk();
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 25; ++x) {
      // Cell centre on (12.5, 12.5): pixel x shows column x + 19.
      if (face.contains({x, y})) {
        ASSERT_EQ(r.out.Pixel(x, y), strip.Pixel(x + 19, y + 19)) << x << "," << y;
      } else {
        ASSERT_TRUE(test::IsGrey(r.out.Pixel(x, y)) || r.out.Pixel(x, y) == gfx::kBlack);
      }
    }
  }
}

TEST(GlyphPlacement, MappedGlyphStretchesOverTheDome) {
  const gfx::Image strip = CoordinateStrip(32, 32);
  HemisphereLook look = GlyphLook(strip);
  look.glyph_mapped = true;
  const Rebuilt r = Rebuild(look);
  // The centre pixels see straight down: column 15, row 15.
  for (auto [x, y] : {std::pair{20, 20}, {21, 20}, {20, 21}, {21, 21}}) {
    EXPECT_EQ(r.out.Pixel(x, y), strip.Pixel(15, 15)) << x << "," << y;
  }
  // Along the centre row the columns climb from the left rim to the right rim.
  int last_column = -1;
  for (int x = 3; x <= 37; ++x) {
    const gfx::Color c = r.out.Pixel(x, 20);
    ASSERT_EQ(gfx::BlueOf(c), 200) << "x " << x;  // every face pixel of the row is glyph
    EXPECT_GE(gfx::RedOf(c), last_column) << "x " << x;
    last_column = gfx::RedOf(c);
  }
  EXPECT_LE(gfx::RedOf(r.out.Pixel(3, 20)), 3);
  EXPECT_GE(gfx::RedOf(r.out.Pixel(37, 20)), 28);
  EXPECT_LE(gfx::GreenOf(r.out.Pixel(20, 3)), 3);  // rows climb from top to bottom
  EXPECT_GE(gfx::GreenOf(r.out.Pixel(20, 37)), 28);
}

// Glyph with a white ground (bottom-left white) and a red square in its middle.
gfx::Image RedSquareOnWhite() {
  gfx::Image img(32, 32);
  for (int y = 12; y < 20; ++y) {
    for (int x = 12; x < 20; ++x) img.SetPixel(x, y, gfx::MakeColor(255, 0, 0));
  }
  return img;
}

TEST(GlyphPlacement, TransparentGlyphShowsTheFaceThroughItsGround) {
  const gfx::Image glyph = RedSquareOnWhite();
  HemisphereLook look = GlyphLook(glyph);
  look.face_shaded = false;
  look.face_red = look.face_green = look.face_blue = 0x80;
  look.glyph_transparent = true;
  const Rebuilt see_through = Rebuild(look);
  EXPECT_EQ(see_through.out.Pixel(20, 20), gfx::MakeColor(255, 0, 0));
  EXPECT_EQ(see_through.out.Pixel(10, 20), 0x808080u);
  look.glyph_transparent = false;
  const Rebuilt opaque = Rebuild(look);
  EXPECT_EQ(opaque.out.Pixel(20, 20), gfx::MakeColor(255, 0, 0));
  EXPECT_EQ(opaque.out.Pixel(10, 20), gfx::kWhite);
}

TEST(GlyphPlacement, ShadedGlyphOnFlatFaceDiffersOnlyOnGlyphPixels) {
  const gfx::Image glyph = RedSquareOnWhite();
  HemisphereLook look = GlyphLook(glyph);
  look.face_shaded = false;
  look.glyph_shaded = true;
  look.glyph_transparent = true;
  look.face_red = look.face_green = look.face_blue = 0x80;
  const Rebuilt r = Rebuild(look);
  int differing = 0;
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 41; ++x) {
      if (r.out.Pixel(x, y) == r.in.Pixel(x, y)) continue;
      ++differing;
      ASSERT_TRUE(x >= 17 && x < 25 && y >= 17 && y < 25) << x << "," << y;
    }
  }
  EXPECT_EQ(differing, 64);  // every pixel of the red square: none of them lies flat
  EXPECT_EQ(gfx::BlueOf(r.out.Pixel(18, 18)), 0);
  EXPECT_GT(gfx::RedOf(r.out.Pixel(18, 18)), gfx::RedOf(r.in.Pixel(18, 18)));
}

TEST(GlyphPlacement, IndexPastTheStripReadsWhiteGlyphPixels) {
  const gfx::Image strip = CoordinateStrip(32, 16);
  HemisphereLook look = GlyphLook(strip);
  look.num_glyphs = 2;
  look.glyph_index = 3;  // columns 32 ... 47 do not exist
  const Rebuilt r = Rebuild(look);
  for (int y = 13; y < 29; ++y) {
    for (int x = 13; x < 29; ++x) ASSERT_EQ(r.out.Pixel(x, y), gfx::kWhite) << x << "," << y;
  }
}

// Cell counts that leave no cell draw exactly what a button without a glyph draws.
TEST(GlyphPlacement, NoCellMeansNoGlyph) {
  const gfx::Image strip = CoordinateStrip(64, 16);
  HemisphereLook plain = GlyphLook(strip);
  plain.glyph_valid = false;
  const Rebuilt expected = Rebuild(plain);
  for (int n : {0, -1, -4, 100}) {
    HemisphereLook look = GlyphLook(strip);
    look.num_glyphs = n;
    const Rebuilt r = Rebuild(look);
    EXPECT_EQ(r.out, expected.out) << "NumGlyphs " << n;
    EXPECT_EQ(r.in, expected.in) << "NumGlyphs " << n;
    EXPECT_EQ(r.mask, expected.mask) << "NumGlyphs " << n;
  }
}

TEST(GlyphPlacement, InvalidGlyphIsNotDrawn) {
  const gfx::Image strip = CoordinateStrip(32, 32);
  HemisphereLook look = GlyphLook(strip);
  look.glyph_valid = false;
  const Rebuilt r = Rebuild(look);
  EXPECT_TRUE(test::IsGrey(r.out.Pixel(20, 20)));
  HemisphereLook no_bitmap = GlyphLook(strip);
  no_bitmap.glyph = nullptr;
  EXPECT_EQ(Rebuild(no_bitmap).out, r.out);
}

}  // namespace
}  // namespace hemi
