// The fake text engine's bitmap font.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/fake/bitmap_font.h"
#include "platform/fake/fake_text_engine.h"

namespace platform::fake {
namespace {

constexpr gfx::Color kInk = 0x0000C1;

struct Drawn {
  gfx::Image img;
  gfx::Rect ink;  // bounds of the drawn pixels
  bool pure = true;
};

Drawn DrawText(const FontSpec& font, std::string_view text, TextRendering mode, int tenths = 0,
               int w = 200, int h = 100, int x = 10, int y = 10) {
  FakeTextEngine engine;
  Drawn d{gfx::Image(w, h), {}, true};
  engine.Draw(d.img, d.img.Bounds(), x, y, font, text, kInk, mode, tenths);
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      const gfx::Color c = d.img.Pixel(px, py);
      if (c == kInk)
        d.ink = d.ink.Union({px, py, px + 1, py + 1});
      else if (c != gfx::kWhite)
        d.pure = false;
    }
  }
  return d;
}

class RenderingTest : public ::testing::TestWithParam<TextRendering> {};

TEST_P(RenderingTest, OnlyThePureColourIsEverWritten) {
  FontSpec f;
  for (std::string_view text : {"Kalvoro", "H\xC3\xB6he \xC3\x9F", "\xE2\x82\xAC\xFF\xFE"}) {
    const Drawn d = DrawText(f, text, GetParam());
    EXPECT_TRUE(d.pure) << text;
    EXPECT_FALSE(d.ink.Empty()) << text;
  }
  FontSpec bold = f;
  bold.bold = true;
  bold.underline = true;
  EXPECT_TRUE(DrawText(bold, "Breite", GetParam(), 450).pure);
}

INSTANTIATE_TEST_SUITE_P(Modes, RenderingTest,
                         ::testing::Values(TextRendering::kAliased, TextRendering::kAntialiased));

TEST(FakeText, MeasuringAgreesWithDrawing) {
  FakeTextEngine engine;
  for (int height : {-11, -13, -16, -19, -24}) {
    FontSpec f;
    f.height = height;
    const TextExtent e = engine.Measure(f, "gWj|");
    const Drawn d = DrawText(f, "gWj|", TextRendering::kAliased);
    EXPECT_GE(d.ink.left, 10);
    EXPECT_GE(d.ink.top, 10);
    EXPECT_LE(d.ink.right, 10 + e.width) << height;
    EXPECT_LE(d.ink.bottom, 10 + e.height) << height;
    EXPECT_LT(e.ascent, e.height);
  }
}

TEST(FakeText, BiggerFontsAndBoldAreWider) {
  FakeTextEngine engine;
  FontSpec small, big, bold;
  big.height = -24;
  bold.bold = true;
  const int w_small = engine.Measure(small, "Info").width;
  EXPECT_GT(engine.Measure(big, "Info").width, w_small);
  EXPECT_GT(engine.Measure(bold, "Info").width, w_small);
  EXPECT_EQ(engine.Measure(small, "").width, 0);
  // One character per code point, not per byte.
  EXPECT_EQ(engine.Measure(small, "\xC3\xA4").width, engine.Measure(small, "a").width);
}

TEST(FakeText, UmlautsHaveGlyphsOfTheirOwnAndUnknownCharactersABox) {
  EXPECT_TRUE(font::HasGlyph(U'\u00F6'));
  EXPECT_TRUE(font::HasGlyph(U'\u00DF'));
  EXPECT_TRUE(font::HasGlyph(U'\u2013'));
  EXPECT_FALSE(font::HasGlyph(U'\u20AC'));
  const Drawn o = DrawText({}, "o", TextRendering::kAliased);
  const Drawn oe = DrawText({}, "\xC3\xB6", TextRendering::kAliased);
  EXPECT_FALSE(o.img == oe.img);
  EXPECT_LT(oe.ink.top, o.ink.top) << "the dots sit above the letter";
  const Drawn euro = DrawText({}, "\xE2\x82\xAC", TextRendering::kAliased);
  const Drawn yen = DrawText({}, "\xC2\xA5", TextRendering::kAliased);
  EXPECT_TRUE(euro.img == yen.img) << "both are the box";
}

// Broken text takes the room and the pixels of one U+FFFD per broken sequence, as the X11
// text engine reads it, so a layout measured on the fake is the one users see.
TEST(FakeText, MalformedUtf8IsReadAsTheX11EngineReadsIt) {
  const struct {
    const char* name;
    std::string_view bytes;
    std::string_view shown;
  } cases[] = {
      {.name = "cut short at the end", .bytes = "a\xC3", .shown = "a\xEF\xBF\xBD"},
      {.name = "overlong slash", .bytes = "\xC0\xAF", .shown = "\xEF\xBF\xBD"},
      {.name = "a surrogate", .bytes = "\xED\xA0\x80", .shown = "\xEF\xBF\xBD"},
  };
  FakeTextEngine engine;
  const FontSpec f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(engine.Measure(f, c.bytes).width, engine.Measure(f, c.shown).width);
    EXPECT_TRUE(DrawText(f, c.bytes, TextRendering::kAliased).img ==
                DrawText(f, c.shown, TextRendering::kAliased).img);
  }
}

TEST(FakeText, UnderlineDrawsABarUnderTheText) {
  FontSpec plain, under;
  under.underline = true;
  const Drawn a = DrawText(plain, "ab", TextRendering::kAliased);
  const Drawn b = DrawText(under, "ab", TextRendering::kAliased);
  EXPECT_GT(b.ink.bottom, a.ink.bottom);
  EXPECT_EQ(b.img.Pixel(10, b.ink.bottom - 1), kInk);
}

TEST(FakeText, DrawingStaysInsideTheClip) {
  FakeTextEngine engine;
  gfx::Image img(50, 20);
  engine.Draw(img, {12, 10, 20, 15}, 10, 8, {}, "WWWW", kInk, TextRendering::kAliased);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 50; ++x) {
      if (img.Pixel(x, y) == kInk) {
        EXPECT_TRUE((gfx::Rect{12, 10, 20, 15}).Contains({x, y})) << x << "," << y;
      }
    }
  }
}

TEST(FakeText, AHugeTextCostsOnlyWhatCanBeSeen) {
  FakeTextEngine engine;
  const std::string huge(2'000'000, 'W');
  EXPECT_EQ(engine.Measure({}, huge).width, 2'000'000 * font::kAdvance);
  for (int tenths : {0, 450}) {
    gfx::Image img(40, 20);
    // Starting far to the left: only the characters that reach the image are laid out.
    engine.Draw(img, img.Bounds(), -1'000'000, 5, {}, huge, kInk, TextRendering::kAliased, tenths);
    engine.Draw(img, img.Bounds(), 2, 5, {}, huge, kInk, TextRendering::kAliased, tenths);
    bool inked = false;
    for (gfx::Color c : img.Pixels()) inked = inked || c == kInk;
    EXPECT_TRUE(inked) << tenths;
  }
}

struct AngleCase {
  int tenths;
  bool right, up;  // where the ink goes from the origin
};

class AngleTest : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleTest, TextTurnsCounterClockwiseAboutItsOrigin) {
  FontSpec f;
  f.height = -24;
  const Drawn d =
      DrawText(f, "Kalvoro", TextRendering::kAliased, GetParam().tenths, 400, 400, 200, 200);
  ASSERT_FALSE(d.ink.Empty());
  const int cx = (d.ink.left + d.ink.right) / 2;
  const int cy = (d.ink.top + d.ink.bottom) / 2;
  EXPECT_EQ(cx > 200, GetParam().right) << cx;
  EXPECT_EQ(cy < 200, GetParam().up) << cy;
}

INSTANTIATE_TEST_SUITE_P(Angles, AngleTest,
                         ::testing::Values(AngleCase{450, true, true}, AngleCase{1350, false, true},
                                           AngleCase{2250, false, false},
                                           AngleCase{3150, true, false}));

TEST(FakeText, QuarterTurnsAreExact) {
  double s = 0, c = 0;
  SinCosTenths(900, s, c);
  EXPECT_EQ(s, 1.0);
  EXPECT_EQ(c, -0.0);
  SinCosTenths(-900, s, c);
  EXPECT_EQ(s, -1.0);
  SinCosTenths(450, s, c);
  EXPECT_NEAR(s, 0.70710678118654752, 1e-15);
  EXPECT_NEAR(c, 0.70710678118654752, 1e-15);
  SinCosTenths(300, s, c);
  EXPECT_NEAR(s, 0.5, 1e-15);
}

}  // namespace
}  // namespace platform::fake
