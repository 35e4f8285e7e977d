// Creation, setter rules, SetBounds and loading of THemisphereButton.
#include <gtest/gtest.h>

#include "hemibtn_fixtures.h"
#include "toolkit/model/colors.h"

namespace hemi {
namespace {

using test::ImagesMatchLook;
using test::MakeStale;

TEST(HemibtnCreate, InitialValues) {
  THemisphereButton b(nullptr);
  EXPECT_FALSE(b.AllowAllUp());
  EXPECT_EQ(b.AttenControl(), 1.0);
  EXPECT_EQ(b.BevelInner(), hbNone);
  EXPECT_EQ(b.BevelOuter(), hbLowered);
  EXPECT_EQ(b.BevelWidth(), 2);
  EXPECT_EQ(b.BorderColor(), tk::clGray);
  EXPECT_EQ(b.BorderStyle(), tk::bsNone);
  EXPECT_EQ(b.Caption(), "");
  EXPECT_FALSE(b.Down());
  EXPECT_EQ(b.FaceColor(), tk::clGray);
  EXPECT_TRUE(b.FaceShaded());
  EXPECT_FALSE(b.FaceTransparent());
  EXPECT_EQ(b.GlyphIndex(), 1);
  EXPECT_TRUE(b.GlyphShaded());
  EXPECT_FALSE(b.GlyphMapped());
  EXPECT_TRUE(b.GlyphTransparent());
  EXPECT_EQ(b.GroupIndex(), 0);
  EXPECT_EQ(b.NumGlyphs(), 1);
  EXPECT_EQ(b.FaceRed(), 128);
  EXPECT_EQ(b.FaceGreen(), 128);
  EXPECT_EQ(b.FaceBlue(), 128);
  EXPECT_FALSE(b.GlyphValid());
  EXPECT_FALSE(b.Tracking());
  EXPECT_FALSE(b.DownAtPress());
  EXPECT_TRUE(b.Enabled());
  EXPECT_TRUE(b.Visible());
  // 25 x 25 through the base's bounds: nothing built, the last size still unknown.
  EXPECT_EQ(b.Width(), 25);
  EXPECT_EQ(b.Height(), 25);
  EXPECT_EQ(b.LastWidth(), -1);
  EXPECT_EQ(b.LastHeight(), -1);
  EXPECT_TRUE(b.ImageOut().Empty());
  EXPECT_TRUE(b.ImageIn().Empty());
  EXPECT_TRUE(b.ImageMask().Empty());
  EXPECT_TRUE(b.Glyph()->Empty());
}

TEST(HemibtnBounds, FirstSetBoundsBuildsAtAnySize) {
  THemisphereButton b(nullptr);
  b.SetBounds(3, 4, 25, 25);  // the size it already has
  EXPECT_EQ(b.LastWidth(), 25);
  EXPECT_EQ(b.LastHeight(), 25);
  EXPECT_EQ(b.ImageMask().Width(), 25);
  EXPECT_TRUE(ImagesMatchLook(b));
}

TEST(HemibtnBounds, MoveWithoutResizeRebuildsNothing) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  MakeStale(b);
  b.SetBounds(10, 12, 25, 25);
  EXPECT_EQ(b.Left(), 10);
  EXPECT_FALSE(ImagesMatchLook(b));
  b.SetBounds(10, 12, 26, 25);
  EXPECT_TRUE(ImagesMatchLook(b));
  EXPECT_EQ(b.ImageOut().Width(), 26);
  EXPECT_EQ(b.LastWidth(), 26);
}

TEST(HemibtnBounds, LoadingRecordsTheSizeOnly) {
  THemisphereButton b(nullptr);
  b.SetComponentState(tk::csLoading, true);
  b.SetBounds(0, 0, 25, 25);
  b.SetComponentState(tk::csLoading, false);
  EXPECT_EQ(b.LastWidth(), 25);
  EXPECT_TRUE(b.ImageMask().Empty());
  b.SetBounds(0, 0, 25, 25);  // as loaded: nothing to do
  EXPECT_TRUE(b.ImageMask().Empty());
  b.SetBounds(0, 0, 26, 25);
  EXPECT_EQ(b.ImageMask().Width(), 26);
}

TEST(HemibtnBounds, TinySizeKeepsTheOldImages) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  b.SetBounds(0, 0, 1, 25);
  EXPECT_EQ(b.LastWidth(), 1);
  EXPECT_EQ(b.ImageMask().Width(), 25);
}

// One assignment per look property: a different value rebuilds, the same value does not.
struct LookSetter {
  const char* name;
  void (*set_other)(THemisphereButton&);  // a value different from the initial one
  void (*set_same)(THemisphereButton&);   // the value it has
};

const LookSetter kLookSetters[] = {
    {"AttenControl", [](THemisphereButton& b) { b.SetAttenControl(0.5); },
     [](THemisphereButton& b) { b.SetAttenControl(b.AttenControl()); }},
    {"BevelInner", [](THemisphereButton& b) { b.SetBevelInner(hbRaised); },
     [](THemisphereButton& b) { b.SetBevelInner(b.BevelInner()); }},
    {"BevelOuter", [](THemisphereButton& b) { b.SetBevelOuter(hbRaised); },
     [](THemisphereButton& b) { b.SetBevelOuter(b.BevelOuter()); }},
    {"BevelWidth", [](THemisphereButton& b) { b.SetBevelWidth(3); },
     [](THemisphereButton& b) { b.SetBevelWidth(b.BevelWidth()); }},
    {"BorderColor", [](THemisphereButton& b) { b.SetBorderColor(tk::clRed); },
     [](THemisphereButton& b) { b.SetBorderColor(b.BorderColor()); }},
    {"BorderStyle", [](THemisphereButton& b) { b.SetBorderStyle(tk::bsSingle); },
     [](THemisphereButton& b) { b.SetBorderStyle(b.BorderStyle()); }},
    {"Caption", [](THemisphereButton& b) { b.SetCaption("x"); },
     [](THemisphereButton& b) { b.SetCaption(b.Caption()); }},
    {"FaceColor", [](THemisphereButton& b) { b.SetFaceColor(0x00C100); },
     [](THemisphereButton& b) { b.SetFaceColor(b.FaceColor()); }},
    {"FaceShaded", [](THemisphereButton& b) { b.SetFaceShaded(false); },
     [](THemisphereButton& b) { b.SetFaceShaded(b.FaceShaded()); }},
    {"FaceTransparent", [](THemisphereButton& b) { b.SetFaceTransparent(true); },
     [](THemisphereButton& b) { b.SetFaceTransparent(b.FaceTransparent()); }},
    {"GlyphShaded", [](THemisphereButton& b) { b.SetGlyphShaded(false); },
     [](THemisphereButton& b) { b.SetGlyphShaded(b.GlyphShaded()); }},
    {"GlyphMapped", [](THemisphereButton& b) { b.SetGlyphMapped(true); },
     [](THemisphereButton& b) { b.SetGlyphMapped(b.GlyphMapped()); }},
    {"GlyphTransparent", [](THemisphereButton& b) { b.SetGlyphTransparent(false); },
     [](THemisphereButton& b) { b.SetGlyphTransparent(b.GlyphTransparent()); }},
    {"NumGlyphs", [](THemisphereButton& b) { b.SetNumGlyphs(4); },
     [](THemisphereButton& b) { b.SetNumGlyphs(b.NumGlyphs()); }},
};

TEST(HemibtnSetters, DifferentValueRebuildsEqualValueDoesNothing) {
  for (const LookSetter& s : kLookSetters) {
    SCOPED_TRACE(s.name);
    THemisphereButton b(nullptr);
    b.SetBounds(0, 0, 25, 25);
    MakeStale(b);
    s.set_same(b);
    EXPECT_FALSE(ImagesMatchLook(b)) << "an equal value rebuilt";
    s.set_other(b);
    EXPECT_TRUE(ImagesMatchLook(b)) << "a new value did not rebuild";
  }
}

TEST(HemibtnSetters, LoadingStoresOnly) {
  for (const LookSetter& s : kLookSetters) {
    SCOPED_TRACE(s.name);
    THemisphereButton b(nullptr);
    b.SetBounds(0, 0, 25, 25);
    const gfx::Image before = b.ImageOut().Image();
    b.SetComponentState(tk::csLoading, true);
    s.set_other(b);
    b.SetComponentState(tk::csLoading, false);
    EXPECT_EQ(b.ImageOut().Image(), before);
  }
}

TEST(HemibtnSetters, IgnoredValues) {
  THemisphereButton b(nullptr);
  b.SetBevelWidth(0);
  EXPECT_EQ(b.BevelWidth(), 2);
  b.SetBevelWidth(-3);
  EXPECT_EQ(b.BevelWidth(), 2);
  b.SetNumGlyphs(2);
  b.SetGlyphIndex(3);  // above NumGlyphs at run time
  EXPECT_EQ(b.GlyphIndex(), 1);
  b.SetGlyphIndex(0);
  EXPECT_EQ(b.GlyphIndex(), 1);
  b.SetGlyphIndex(2);
  EXPECT_EQ(b.GlyphIndex(), 2);
  b.SetNumGlyphs(1);  // GlyphIndex is not brought into range
  EXPECT_EQ(b.GlyphIndex(), 2);
  b.SetNumGlyphs(-5);  // every count is accepted
  EXPECT_EQ(b.NumGlyphs(), -5);
}

TEST(HemibtnSetters, GlyphIndexIsNotCheckedWhileLoading) {
  THemisphereButton b(nullptr);
  b.SetComponentState(tk::csLoading, true);
  b.SetGlyphIndex(3);  // NumGlyphs follows in the stream
  b.SetNumGlyphs(4);
  b.SetComponentState(tk::csLoading, false);
  EXPECT_EQ(b.GlyphIndex(), 3);
  EXPECT_EQ(b.NumGlyphs(), 4);
}

struct FaceColorCase {
  tk::TColor color;
  int red, green, blue;
};

TEST(HemibtnSetters, FaceColorSetsTheRawChannels) {
  const FaceColorCase cases[] = {
      {49408, 0, 193, 0},           {193, 193, 0, 0}, {0x00DFDF, 0xDF, 0xDF, 0},
      {tk::clBtnFace, 0x0F, 0, 0},  // a system colour is not resolved first
      {tk::clWhite, 255, 255, 255},
  };
  for (const FaceColorCase& c : cases) {
    THemisphereButton b(nullptr);
    b.SetFaceColor(c.color);
    EXPECT_EQ(b.FaceColor(), c.color);
    EXPECT_EQ(b.FaceRed(), c.red) << std::hex << c.color;
    EXPECT_EQ(b.FaceGreen(), c.green) << std::hex << c.color;
    EXPECT_EQ(b.FaceBlue(), c.blue) << std::hex << c.color;
  }
}

TEST(HemibtnSetters, FontAssignmentAlwaysRebuildsInPlaceChangeNever) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  MakeStale(b);
  b.Font().SetColor(tk::clRed);  // no notification reaches the button
  EXPECT_FALSE(ImagesMatchLook(b));
  tk::TFont same;
  same.Assign(b.Font());
  b.SetFont(same);
  EXPECT_TRUE(ImagesMatchLook(b));
  EXPECT_EQ(b.Font().Color(), tk::clRed);
  EXPECT_NE(&b.Font(), &same);  // copied, not adopted
}

TEST(HemibtnSetters, DownChangesNoImage) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  MakeStale(b);
  b.SetDown(true);
  EXPECT_TRUE(b.Down());
  EXPECT_FALSE(ImagesMatchLook(b));
}

TEST(HemibtnSetters, GroupIndexIsStoredOnly) {
  tk::TComponent owner(nullptr);
  auto* a = new THemisphereButton(&owner);
  auto* c = new THemisphereButton(&owner);
  a->SetGroupIndex(1);
  c->SetGroupIndex(1);
  a->SetDown(true);
  c->SetDown(true);  // an assignment never affects other members
  EXPECT_TRUE(a->Down());
  c->SetGroupIndex(2);
  EXPECT_TRUE(a->Down());
  EXPECT_TRUE(c->Down());
}

}  // namespace
}  // namespace hemi
