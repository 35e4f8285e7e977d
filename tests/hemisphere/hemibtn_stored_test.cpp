// THemisphereButton in a stored form: its images and glyph travel as whole BMP files and
// come back byte for byte, and reading computes nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "hemibtn_fixtures.h"
#include "toolkit/stored/form_reader.h"
#include "toolkit/stored/form_writer.h"

namespace hemi {
namespace {

using test::ImagesMatchLook;
using test::MakeStale;

std::vector<std::uint8_t> Bytes(const tk::TBitmap& b) {
  tk::TMemoryStream s;
  b.SaveToStream(s);
  return s.Data();
}

gfx::Image WindowPicture() {
  gfx::Image g(32, 32);
  g.Fill(0xC0C0C0);
  for (int x = 0; x < 32; ++x) {
    g.SetPixel(x, 0, gfx::kBlack);
    g.SetPixel(x, 31, gfx::kBlack);
    for (int y = 1; y < 7; ++y) g.SetPixel(x, y, 0x800000);  // a blue title bar
  }
  return g;
}

class StoredForm : public testing::Test {
 protected:
  StoredForm() {
    registry_.Register(tk::TComponent::StaticClass());
    RegisterHemisphereClasses(registry_);
    root_.SetName("Form1");
  }
  THemisphereButton* AddButton(const char* name) {
    auto* b = new THemisphereButton(&root_);
    b->SetName(name);
    return b;
  }
  // Writes root_ and reads it into a fresh root.
  THemisphereButton* RoundTrip(const char* name) {
    const std::vector<std::uint8_t> bytes = tk::WriteForm(root_);
    tk::ReadForm(bytes, copy_, registry_);
    return tk::As<THemisphereButton>(copy_.FindComponent(name));
  }

  tk::ClassRegistry registry_;
  tk::TComponent root_{nullptr};
  tk::TComponent copy_{nullptr};
};

TEST_F(StoredForm, ImagesComeBackByteForByte) {
  THemisphereButton* b = AddButton("Window");
  b->SetBounds(48, 88, 41, 41);
  b->SetFaceColor(57311);
  tk::TBitmap picture;
  picture.SetImage(WindowPicture());
  b->SetGlyph(&picture);
  b->SetGlyphMapped(true);

  THemisphereButton* c = RoundTrip("Window");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Bytes(c->ImageOut()), Bytes(b->ImageOut()));
  EXPECT_EQ(Bytes(c->ImageIn()), Bytes(b->ImageIn()));
  EXPECT_EQ(Bytes(c->ImageMask()), Bytes(b->ImageMask()));
  EXPECT_EQ(Bytes(*c->Glyph()), Bytes(*b->Glyph()));
  EXPECT_EQ(Bytes(c->ImageOut()).size(), 6778u);
  EXPECT_EQ(Bytes(*c->Glyph()).size(), 4150u);
  EXPECT_TRUE(c->GlyphValid());
  EXPECT_TRUE(c->GlyphMapped());
  EXPECT_EQ(c->FaceColor(), 57311);
  EXPECT_EQ(c->FaceRed(), 0xDF);  // the channels come with the colour's setter
  EXPECT_EQ(c->Left(), 48);
  EXPECT_EQ(c->Width(), 41);
  EXPECT_EQ(c->LastWidth(), 41);
  EXPECT_FALSE(c->Loading());
}

// What the form holds is shown as it is: reading never rebuilds, even when the stored
// images do not match the stored look.
TEST_F(StoredForm, ReadingRebuildsNothing) {
  THemisphereButton* b = AddButton("OK");
  b->SetBounds(8, 96, 25, 25);
  MakeStale(*b);
  THemisphereButton* c = RoundTrip("OK");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->ImageOut().Image(), b->ImageOut().Image());
  EXPECT_FALSE(ImagesMatchLook(*c));
  c->SetBounds(8, 96, 25, 25);  // the loaded size again: still nothing
  EXPECT_FALSE(ImagesMatchLook(*c));
  c->SetBounds(8, 96, 26, 25);
  EXPECT_TRUE(ImagesMatchLook(*c));
}

TEST_F(StoredForm, GlyphIndexBeforeNumGlyphsIsKept) {
  THemisphereButton* b = AddButton("Strip");
  tk::TBitmap strip(64, 16);
  b->SetGlyph(&strip);
  b->SetNumGlyphs(4);
  b->SetGlyphIndex(3);
  THemisphereButton* c = RoundTrip("Strip");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->NumGlyphs(), 4);
  EXPECT_EQ(c->GlyphIndex(), 3);
}

TEST_F(StoredForm, DroppedGlyphIsNotStored) {
  THemisphereButton* b = AddButton("Window");
  tk::TBitmap picture;
  picture.SetImage(WindowPicture());
  b->SetGlyph(&picture);
  b->SetGlyph(nullptr);
  EXPECT_FALSE(b->GlyphValid());
  EXPECT_EQ(b->Glyph()->Width(), 32);  // the pixels stay, unused
  THemisphereButton* c = RoundTrip("Window");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->GlyphValid());
  EXPECT_TRUE(c->Glyph()->Empty());
  EXPECT_EQ(c->NumGlyphs(), 1);
}

TEST_F(StoredForm, ButtonWithoutImagesStoresEmptyOnes) {
  AddButton("Fresh");  // never built
  THemisphereButton* c = RoundTrip("Fresh");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->ImageMask().Empty());
}

// A damaged image inside the stream is refused with the reader's error; nothing of the
// half-read form stays behind.
TEST_F(StoredForm, DamagedImageIsRefused) {
  THemisphereButton* b = AddButton("OK");
  b->SetBounds(8, 96, 25, 25);
  std::vector<std::uint8_t> bytes = tk::WriteForm(root_);
  const std::uint8_t bmp_start[] = {'B', 'M', 0xFA, 0x09, 0x00, 0x00};  // a 2554-byte file
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(bmp_start), std::end(bmp_start));
  ASSERT_NE(at, bytes.end());
  at[1] = 'X';
  EXPECT_ANY_THROW(tk::ReadForm(bytes, copy_, registry_));
  EXPECT_EQ(copy_.ComponentCount(), 0);
}

// Stored forms depend on the order: the size comes before any look value, GlyphIndex
// before NumGlyphs.
TEST(HemibtnClass, PublishedPropertiesInStoredOrder) {
  std::vector<std::string> names;
  for (const tk::PropertyInfo* p : THemisphereButton::StaticClass().Properties()) {
    names.push_back(p->name);
  }
  const std::vector<std::string> expected = {
      "Left",       "Top",         "Width",          "Height",          "Hint",
      "Align",      "AllowAllUp",  "AttenControl",   "BevelInner",      "BevelOuter",
      "BevelWidth", "BorderColor", "BorderStyle",    "Caption",         "Down",
      "Enabled",    "FaceColor",   "FaceShaded",     "FaceTransparent", "Font",
      "Glyph",      "GlyphIndex",  "GlyphShaded",    "GlyphMapped",     "GlyphTransparent",
      "GroupIndex", "NumGlyphs",   "OnClick",        "OnDblClick",      "OnDragDrop",
      "OnDragOver", "OnEndDrag",   "OnStartDrag",    "OnMouseDown",     "OnMouseMove",
      "OnMouseUp",  "ParentFont",  "ParentShowHint", "PopupMenu",       "ShowHint",
      "Visible",
  };
  EXPECT_EQ(names, expected);
}

TEST(HemibtnClass, RegisteredUnderItsName) {
  tk::ClassRegistry registry;
  RegisterHemisphereClasses(registry);
  const tk::ClassInfo* c = registry.Find("THemisphereButton");
  ASSERT_NE(c, nullptr);
  std::unique_ptr<tk::TComponent> made(c->Create(nullptr));
  EXPECT_NE(tk::As<THemisphereButton>(made.get()), nullptr);
}

// --- taking a glyph -----------------------------------------------------------------------

struct GlyphCase {
  int width, height;
  int num_glyphs;
};

TEST(HemibtnGlyph, CellCountFollowsTheStrip) {
  const GlyphCase cases[] = {
      {64, 32, 2}, {48, 32, 1}, {0, 32, 0}, {32, 0, 1}, {32, 32, 1}, {96, 16, 6},
  };
  for (const GlyphCase& c : cases) {
    THemisphereButton b(nullptr);
    b.SetNumGlyphs(7);
    b.SetGlyphIndex(5);
    tk::TBitmap strip(c.width, c.height);
    b.SetGlyph(&strip);
    EXPECT_TRUE(b.GlyphValid());
    EXPECT_EQ(b.NumGlyphs(), c.num_glyphs) << c.width << " x " << c.height;
    EXPECT_EQ(b.GlyphIndex(), 1);
    EXPECT_EQ(b.Glyph()->Width(), c.width);
    EXPECT_EQ(b.Glyph()->Height(), c.height);
  }
}

TEST(HemibtnGlyph, NoBitmapKeepsTheCounts) {
  THemisphereButton b(nullptr);
  tk::TBitmap strip(64, 32);
  b.SetGlyph(&strip);
  b.SetGlyphIndex(2);
  b.SetGlyph(nullptr);
  EXPECT_FALSE(b.GlyphValid());
  EXPECT_EQ(b.NumGlyphs(), 2);
  EXPECT_EQ(b.GlyphIndex(), 2);
}

TEST(HemibtnGlyph, GlyphIsCopiedAndRebuilds) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 41, 41);
  tk::TBitmap picture;
  picture.SetImage(WindowPicture());
  b.SetGlyph(&picture);
  EXPECT_NE(b.Glyph(), &picture);
  EXPECT_EQ(b.Glyph()->Image(), picture.Image());
  picture.Image().Fill(gfx::kBlack);  // the button's copy is its own
  EXPECT_EQ(b.Glyph()->Image(), WindowPicture());
  EXPECT_TRUE(ImagesMatchLook(b));
  THemisphereButton plain(nullptr);
  plain.SetBounds(0, 0, 41, 41);
  EXPECT_NE(b.ImageOut().Image(), plain.ImageOut().Image());  // the glyph shows
  b.SetGlyph(b.Glyph());  // its own glyph object: nothing happens
  EXPECT_TRUE(b.GlyphValid());
}

TEST(HemibtnGlyph, ZeroCellStripBuildsCompleteImages) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  tk::TBitmap empty_strip(0, 32);
  b.SetGlyph(&empty_strip);
  EXPECT_EQ(b.NumGlyphs(), 0);
  THemisphereButton plain(nullptr);
  plain.SetBounds(0, 0, 25, 25);
  EXPECT_EQ(b.ImageOut().Image(), plain.ImageOut().Image());
  EXPECT_EQ(b.ImageMask().Image(), plain.ImageMask().Image());
}

}  // namespace
}  // namespace hemi
