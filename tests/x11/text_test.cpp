// The FreeType text engine, drawn into our images; needs fonts, not an X server.
#include <gtest/gtest.h>

#include "platform/x11/x11_text.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <set>
#include <string>

#include "gfx/image.h"
#include "platform/x11/x11_font_match.h"
#include "tests/x11/text_ink.h"

namespace platform::x11 {
namespace {

FontSpec Font(const char* name, int height, bool bold = false) {
  FontSpec f;
  f.name = name;
  f.height = height;
  f.bold = bold;
  return f;
}

int CountNotWhite(const gfx::Image& img, const gfx::Rect& r) {
  int n = 0;
  gfx::Rect area = r.Intersect(img.Bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) n += img.Pixel(x, y) != gfx::kWhite;
  }
  return n;
}

class TextEngineTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = new FreeTypeTextEngine(); }
  static void TearDownTestSuite() { delete engine_; }
  static FreeTypeTextEngine* engine_;
};
FreeTypeTextEngine* TextEngineTest::engine_ = nullptr;

// Sizes of one face file in turn, as a form's labels and its dialog's headings use them: each
// measures and draws as it does in an engine that has only ever used that size.
TEST_F(TextEngineTest, SizesOfOneFaceInTurnEachKeepTheirOwnGlyphs) {
  const FontSpec fonts[] = {Font("Arial", -11), Font("Arial", -24), Font("Arial", 13),
                            Font("Arial", -11, true), Font("Arial", -40)};
  auto draw = [](FreeTypeTextEngine& e, const FontSpec& f, TextRendering r) {
    gfx::Image img(160, 60);
    img.Fill(gfx::kWhite);
    e.Draw(img, img.Bounds(), 2, 2, f, "Größe Ag", gfx::kBlack, r);
    return img;
  };
  FreeTypeTextEngine shared;
  for (int round = 0; round < 2; ++round) {
    for (const FontSpec& f : fonts) {
      SCOPED_TRACE(round);
      SCOPED_TRACE(f.height);
      FreeTypeTextEngine alone;
      for (TextRendering r : {TextRendering::kAntialiased, TextRendering::kAliased}) {
        EXPECT_TRUE(draw(shared, f, r) == draw(alone, f, r));
      }
      const TextExtent a = shared.Measure(f, "Breite: 1234"), b = alone.Measure(f, "Breite: 1234");
      EXPECT_EQ(a.width, b.width);
      EXPECT_EQ(a.height, b.height);
    }
  }
}

TEST_F(TextEngineTest, FacesOfTheFormsFindStandIns) {
  // The forms' faces are drawn with the family fontconfig prefers for them, whichever of the
  // stand-ins are installed.
  FreeTypeTextEngine search(FontSource::kSystemSearch);
  for (const char* name : {"Arial", "Times New Roman", "Courier New", "MS Sans Serif"}) {
    SCOPED_TRACE(name);
    const std::string want = search.ResolvedFamily(Font(name, -13));
    EXPECT_FALSE(want.empty());
    EXPECT_EQ(engine_->ResolvedFamily(Font(name, -13)), want);
  }
  // Faces that are not installed fall back to some face that draws.
  for (const char* missing : {"Westminster", "Wingdings", "4", "No Such Face 12345"}) {
    EXPECT_FALSE(engine_->ResolvedFamily(Font(missing, -22)).empty()) << missing;
    EXPECT_GT(engine_->Measure(Font(missing, -22), "Kest").width, 0) << missing;
    gfx::Image img(100, 40);
    engine_->Draw(img, img.Bounds(), 2, 2, Font(missing, -22), "Kest", gfx::kBlack,
                  TextRendering::kAntialiased);
    EXPECT_GT(CountNotWhite(img, img.Bounds()), 20) << missing;
  }
}

TEST_F(TextEngineTest, NegativeHeightIsTheCharacterHeight) {
  // With em = 24 pixels, a capital of Liberation Sans is about 0.73 em tall.
  gfx::Image img(200, 60);
  engine_->Draw(img, img.Bounds(), 5, 5, Font("Arial", -24), "H", gfx::kBlack,
                TextRendering::kAliased);
  gfx::Rect ink = InkBounds(img);
  EXPECT_NEAR(ink.Height(), 17, 1);
  TextExtent e = engine_->Measure(Font("Arial", -24), "H");
  // The cell of Arial at 24 pixels: ascent 22, descent 5, as Windows lays it out, in a face
  // of Arial's metrics (without one installed, the face fontconfig gives has a cell of its own).
  const std::string family = engine_->ResolvedFamily(Font("Arial", -24));
  if (family == "Liberation Sans" || family == "Arimo") {
    EXPECT_EQ(e.ascent, 22);
    EXPECT_EQ(e.height, 27);
  }
  // The capital stands on the baseline.
  EXPECT_EQ(ink.bottom, 5 + e.ascent);
  // A positive height is the whole cell.
  EXPECT_EQ(engine_->Measure(Font("Arial", 30), "H").height, 30);
  // The forms' default face keeps the 13-pixel line of its 8 points, 11 above the baseline.
  TextExtent ms = engine_->Measure(Font("MS Sans Serif", -11), "Breite:");
  EXPECT_EQ(ms.height, 13);
  EXPECT_EQ(ms.ascent, 11);
}

TEST_F(TextEngineTest, MeasureAgreesWithDrawAndAddsUp) {
  FontSpec f = Font("MS Sans Serif", -11);
  TextExtent whole = engine_->Measure(f, "Breite:");
  TextExtent a = engine_->Measure(f, "Bre"), b = engine_->Measure(f, "ite:");
  EXPECT_EQ(whole.width, a.width + b.width);
  EXPECT_EQ(engine_->Measure(f, "").width, 0);
  gfx::Image img(200, 30);
  engine_->Draw(img, img.Bounds(), 10, 5, f, "Breite:", gfx::kBlack, TextRendering::kAliased);
  gfx::Rect ink = InkBounds(img);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + whole.width + 1);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.bottom, 5 + whole.height);
}

TEST_F(TextEngineTest, AliasedTextLeavesOnlyThePenColourAndUntouchedPixels) {
  for (const char* name : {"MS Sans Serif", "Westminster", "Times New Roman"}) {
    for (int tenths : {0, 450, 1350}) {
      FontSpec f = Font(name, -22, true);
      f.underline = true;
      gfx::Image mask(420, 200);  // white, as a new bitmap is
      engine_->Draw(mask, mask.Bounds(), 100, 100, f, "Kest-Software \xE2\x80\x93 2002",
                    gfx::kBlack, TextRendering::kAliased, tenths);
      std::set<gfx::Color> colours(mask.Pixels().begin(), mask.Pixels().end());
      EXPECT_EQ(colours, (std::set<gfx::Color>{gfx::kBlack, gfx::kWhite})) << name << tenths;
    }
  }
  // Antialiased text blends: greys appear at the edges.
  gfx::Image soft(200, 40);
  engine_->Draw(soft, soft.Bounds(), 2, 2, Font("Arial", -24), "Kest", gfx::kBlack,
                TextRendering::kAntialiased);
  std::set<gfx::Color> colours(soft.Pixels().begin(), soft.Pixels().end());
  EXPECT_GT(colours.size(), 3u);
}

TEST_F(TextEngineTest, ColourKeepsItsChannels) {
  gfx::Image img(100, 40);
  gfx::Color red = gfx::MakeColor(255, 0, 0);
  engine_->Draw(img, img.Bounds(), 2, 2, Font("Arial", -24, true), "M", red,
                TextRendering::kAliased);
  std::set<gfx::Color> colours(img.Pixels().begin(), img.Pixels().end());
  EXPECT_EQ(colours, (std::set<gfx::Color>{red, gfx::kWhite}));
}

TEST_F(TextEngineTest, BoldIsWider) {
  for (const char* name : {"MS Sans Serif", "Arial", "Times New Roman", "Westminster"}) {
    int regular = engine_->Measure(Font(name, -16), "RAM-Info").width;
    int bold = engine_->Measure(Font(name, -16, true), "RAM-Info").width;
    EXPECT_GT(bold, regular) << name;
    // And it draws more ink.
    gfx::Image a(200, 40), b(200, 40);
    engine_->Draw(a, a.Bounds(), 2, 2, Font(name, -16), "RAM-Info", gfx::kBlack,
                  TextRendering::kAliased);
    engine_->Draw(b, b.Bounds(), 2, 2, Font(name, -16, true), "RAM-Info", gfx::kBlack,
                  TextRendering::kAliased);
    EXPECT_GT(CountNotWhite(b, b.Bounds()), CountNotWhite(a, a.Bounds())) << name;
  }
}

TEST_F(TextEngineTest, TurnedTextRunsCounterClockwiseAboutItsOrigin) {
  struct Case {
    int tenths;
    // Which quarter around the origin holds the ink: +1 right/below, -1 left/above.
    int sx, sy;
  };
  // 45 degrees: up and to the right; 135 degrees: up and to the left; 0: right and below.
  const Case cases[] = {{0, 1, 1}, {450, 1, -1}, {1350, -1, -1}, {-450, 1, 1}};
  const int ox = 150, oy = 150;
  for (const Case& c : cases) {
    gfx::Image img(300, 300);
    engine_->Draw(img, img.Bounds(), ox, oy, Font("Times New Roman", -19), "Kalvoro", gfx::kBlack,
                  TextRendering::kAntialiased, c.tenths);
    gfx::Rect ink = InkBounds(img);
    ASSERT_FALSE(ink.Empty()) << c.tenths;
    int cx = (ink.left + ink.right) / 2 - ox, cy = (ink.top + ink.bottom) / 2 - oy;
    EXPECT_EQ(cx > 0 ? 1 : -1, c.sx) << c.tenths << " centre " << cx << "," << cy;
    EXPECT_EQ(cy > 0 ? 1 : -1, c.sy) << c.tenths << " centre " << cx << "," << cy;
  }
  // At 45 degrees the baseline runs from (ox + a sin, oy + a cos) up and to the right by the
  // text's width (a is the ascent): the ink ends there, far above the origin.
  TextExtent e = engine_->Measure(Font("Times New Roman", -19), "Kalvoro");
  const double r = 0.70710678;
  gfx::Image img(300, 300);
  engine_->Draw(img, img.Bounds(), ox, oy, Font("Times New Roman", -19), "Kalvoro", gfx::kBlack,
                TextRendering::kAntialiased, 450);
  gfx::Rect ink = InkBounds(img);
  EXPECT_NEAR(ink.right, ox + (e.width + e.ascent) * r, 4);
  EXPECT_NEAR(ink.bottom, oy + e.ascent * r + (e.height - e.ascent) * r, 4);
  EXPECT_LT(ink.top, oy - e.width * r + e.ascent * r);
}

TEST_F(TextEngineTest, DrawingStaysInsideTheClip) {
  gfx::Image img(200, 60);
  gfx::Rect clip{20, 10, 60, 30};
  engine_->Draw(img, clip, 0, 0, Font("Arial", -40, true), "WWWW", gfx::kBlack,
                TextRendering::kAntialiased, 0);
  EXPECT_GT(CountNotWhite(img, clip), 0);
  EXPECT_EQ(CountNotWhite(img, img.Bounds()), CountNotWhite(img, clip));
  // A clip outside the image, or text far outside, draws nothing and does not fail.
  gfx::Image untouched(50, 50);
  engine_->Draw(untouched, {100, 100, 200, 200}, 0, 0, Font("Arial", -20), "x", gfx::kBlack,
                TextRendering::kAliased);
  engine_->Draw(untouched, untouched.Bounds(), -100000, 5, Font("Arial", -20), "x", gfx::kBlack,
                TextRendering::kAliased, 900);
  EXPECT_EQ(CountNotWhite(untouched, untouched.Bounds()), 0);
}

TEST_F(TextEngineTest, UnderlineLiesBelowTheBaselineAcrossTheText) {
  FontSpec plain = Font("Arial", -24);
  FontSpec under = plain;
  under.underline = true;
  gfx::Image a(200, 40), b(200, 40);
  engine_->Draw(a, a.Bounds(), 5, 0, plain, "Tavenor", gfx::kBlack, TextRendering::kAliased);
  engine_->Draw(b, b.Bounds(), 5, 0, under, "Tavenor", gfx::kBlack, TextRendering::kAliased);
  TextExtent e = engine_->Measure(plain, "Tavenor");
  // Rows below the baseline with ink right across the text appear only with the underline.
  auto full_rows = [&](const gfx::Image& img) {
    int rows = 0;
    for (int y = e.ascent; y < e.height; ++y) {
      rows += CountNotWhite(img, {5, y, 5 + e.width, y + 1}) == e.width;
    }
    return rows;
  };
  EXPECT_EQ(full_rows(a), 0);
  EXPECT_GE(full_rows(b), 1);
}

TEST_F(TextEngineTest, BadInputGivesASafeOutcome) {
  FontSpec f = Font("Arial", -13);
  // Broken UTF-8 is drawn with replacement characters, not skipped or crashed on.
  EXPECT_GT(engine_->Measure(f, "\xFF\xFE").width, 0);
  EXPECT_EQ(engine_->Measure(f, "\xFF\xFE").width, 2 * engine_->Measure(f, "\xEF\xBF\xBD").width);
  // Absurd heights are clamped, not allocated.
  EXPECT_GT(engine_->Measure(Font("Arial", -1000000), "x").width, 0);
  EXPECT_GT(engine_->Measure(Font("Arial", 0), "x").width, 0);
  gfx::Image img(20, 20);
  engine_->Draw(img, img.Bounds(), 0, 0, Font("Arial", -1000000), "x", gfx::kBlack,
                TextRendering::kAntialiased, 123456);
  // A long text measures without overflowing.
  std::string big(1 << 20, 'W');
  EXPECT_GT(engine_->Measure(f, big).width, 1 << 20);
}

// With no face at all every text is blank: whoever started the program is told once, on
// standard error, what was looked for, and the engine goes on drawing nothing for text.
TEST(TextEngineWithoutFonts, SaysOnceOnStandardErrorWhatWasLookedFor) {
  FreeTypeTextEngine engine(FontSource::kNone);
  testing::internal::CaptureStderr();
  gfx::Image img(50, 20);
  img.Fill(gfx::kWhite);
  for (const char* name : {"MS Sans Serif", "Westminster", "MS Sans Serif"}) {
    engine.Measure(Font(name, -11), "Kalvoro");
    engine.Draw(img, img.Bounds(), 0, 0, Font(name, -11, true), "Kalvoro", gfx::kBlack,
                TextRendering::kAntialiased);
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said.find('\n'), said.size() - 1) << said;  // one line
  for (const std::string& looked_for : FontMatcher::Families("MS Sans Serif")) {
    EXPECT_NE(said.find(looked_for), std::string::npos) << looked_for << " in: " << said;
  }
  EXPECT_NE(said.find("\"MS Sans Serif\""), std::string::npos) << said;
  EXPECT_EQ(CountNotWhite(img, img.Bounds()), 0);
}

TEST(TextEngineWithoutFonts, DrawsNothingAndMeasuresNothing) {
  FreeTypeTextEngine engine(FontSource::kNone);
  FontSpec f;
  EXPECT_EQ(engine.ResolvedFamily(f), "");
  TextExtent e = engine.Measure(f, "Kalvoro");
  EXPECT_EQ(e.width, 0);
  EXPECT_EQ(e.height, 0);
  gfx::Image img(50, 20);
  engine.Draw(img, img.Bounds(), 0, 0, f, "Kalvoro", gfx::kBlack, TextRendering::kAntialiased);
  EXPECT_EQ(CountNotWhite(img, img.Bounds()), 0);
}

// A window that shows for moments gives back the fonts only it drew with: those first used
// after the mark go, those used before stay, and a font let go of draws as before when it is
// used again.
TEST(TextEngineFonts, WhatWasFirstUsedAfterAMarkGoesAndComesBackTheSame) {
  FreeTypeTextEngine engine;
  const FontSpec before = Font("Arial", -11);
  const FontSpec after = Font("Westminster", -22, true);
  auto draw = [&](const FontSpec& f) {
    gfx::Image img(300, 40);
    img.Fill(gfx::kWhite);
    engine.Draw(img, img.Bounds(), 2, 2, f, "Kest-Software Tavenor", gfx::kBlack,
                TextRendering::kAliased);
    return img;
  };
  const gfx::Image first_before = draw(before);
  const unsigned mark = engine.MarkFonts();
  const gfx::Image first_after = draw(after);
  draw(before);
  ASSERT_TRUE(engine.Keeps(after));
  engine.ForgetFontsSince(mark);
  EXPECT_TRUE(engine.Keeps(before));
  EXPECT_FALSE(engine.Keeps(after));
  EXPECT_TRUE(draw(after) == first_after);
  EXPECT_TRUE(draw(before) == first_before);
  EXPECT_GT(CountNotWhite(first_after, first_after.Bounds()), 0);
}

// A font kept from before the mark that first needs another face for a character after it
// keeps that face: forgetting the fonts of the mark must not take a face a kept font draws with.
TEST(TextEngineFonts, AKeptFontsStandInFirstNeededAfterAMarkStays) {
  FreeTypeTextEngine engine;
  const FontSpec kept = Font("Arial", -11);
  auto draw = [&](const std::string& text) {
    gfx::Image img(120, 30);
    img.Fill(gfx::kWhite);
    engine.Draw(img, img.Bounds(), 2, 2, kept, text, gfx::kBlack, TextRendering::kAliased);
    return img;
  };
  draw("Kalvoro");
  const unsigned mark = engine.MarkFonts();
  // The Arabic decimal separator, which the metric-compatible faces lack.
  const std::string text = "1\u066B5";
  const gfx::Image first = draw(text);
  // The case holds only where a face stands in for the separator (DejaVu Sans has it).
  const std::string own = engine.ResolvedFamily(kept);
  const auto places = engine.Places(kept, text);
  ASSERT_TRUE(
      std::any_of(places.begin(), places.end(), [&](const auto& g) { return g.family != own; }))
      << "no face stands in for U+066B beside " << own;
  engine.ForgetFontsSince(mark);
  EXPECT_TRUE(engine.Keeps(kept));
  EXPECT_TRUE(draw(text) == first) << "the kept font no longer draws as it did";
}

}  // namespace
}  // namespace platform::x11
