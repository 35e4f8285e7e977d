// Upright text is drawn from glyphs rendered once and kept: what it draws must be, byte for
// byte, what FreeType renders for each glyph with the engine's flags, whether the glyph was
// kept already or not, in any colour, clipped anywhere; and the keeping must stay bounded.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "gfx/image.h"
#include "platform/x11/x11_font_match.h"
#include "platform/x11/x11_glyph_cache.h"
#include "platform/x11/x11_text.h"

namespace platform::x11 {
namespace {

struct LibraryCloser {
  void operator()(FT_Library l) const { FT_Done_FreeType(l); }
};
struct FaceCloser {
  void operator()(FT_Face f) const { FT_Done_Face(f); }
};

struct Look {
  const char* name;
  int height;  // negative: the em in pixels
  bool bold = false;
  bool italic = false;
  TextRendering rendering = TextRendering::kAntialiased;
  const char* text = "Größe: Ag 1234";
};

FontSpec SpecOf(const Look& l) {
  FontSpec f;
  f.name = l.name;
  f.height = l.height;
  f.bold = l.bold;
  f.italic = l.italic;
  return f;
}

// Upright text as FreeType draws it with the flags text has always been drawn with, glyph by
// glyph into a white image, in the face fontconfig gives for the font: the reference the
// engine's kept glyphs must match.
class Reference {
 public:
  explicit Reference(const Look& look) : look_(look) {
    FT_Library raw = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&raw), 0);
    library_.reset(raw);
    FontMatcher search(FontSource::kSystemSearch);
    const std::vector<FontMatch>& found = search.Find(look.name, look.bold, look.italic);
    EXPECT_FALSE(found.empty());
    if (found.empty()) return;
    match_ = found.front();
    FT_Face face = nullptr;
    EXPECT_EQ(FT_New_Face(library_.get(), match_.file.c_str(), match_.index, &face), 0);
    face_.reset(face);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    em_ = -look.height;
    EXPECT_EQ(FT_Set_Char_Size(face, 0, em_ * 64, 72, 72), 0);
    if (look.bold && !match_.bold)
      embolden_ = std::max(1, static_cast<int>(std::lround(em_ / 24.0)));
    shear_ = look.italic && !match_.italic;
  }

  bool SynthesisedBold() const { return embolden_ > 0; }
  bool SynthesisedItalic() const { return shear_; }

  // The text at (x, y) (the cell's top left), `ascent` below which its baseline lies.
  gfx::Image Draw(int w, int h, int x, int y, int ascent, gfx::Color color) const {
    gfx::Image img(w, h);
    img.Fill(gfx::kWhite);
    FT_Face face = face_.get();
    if (!face) return img;
    const bool aliased = look_.rendering == TextRendering::kAliased;
    int pen = 0;
    for (char32_t c : base::utf8::DecodeReplacing(look_.text)) {
      const FT_UInt g = FT_Get_Char_Index(face, c);
      EXPECT_EQ(FT_Load_Glyph(face, g, FT_LOAD_DEFAULT), 0);
      int advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
      if (advance > 0) advance += embolden_;
      EXPECT_EQ(
          FT_Load_Glyph(
              face, g, (aliased ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL) | FT_LOAD_NO_BITMAP),
          0);
      FT_GlyphSlot slot = face->glyph;
      if (embolden_) FT_Outline_EmboldenXY(&slot->outline, embolden_ * 64, 0);
      if (shear_) {
        FT_Matrix m{0x10000, static_cast<FT_Fixed>(0.2 * 0x10000), 0, 0x10000};
        FT_Outline_Transform(&slot->outline, &m);
      }
      EXPECT_EQ(FT_Render_Glyph(slot, aliased ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL), 0);
      const FT_Bitmap& bm = slot->bitmap;
      for (unsigned row = 0; row < bm.rows; ++row) {
        for (unsigned col = 0; col < bm.width; ++col) {
          const unsigned char* line = bm.buffer + row * bm.pitch;
          const int cover = aliased ? ((line[col >> 3] >> (7 - (col & 7))) & 1) * 255 : line[col];
          const int px = x + pen + slot->bitmap_left + static_cast<int>(col);
          const int py = y + ascent - slot->bitmap_top + static_cast<int>(row);
          if (cover == 0 || px < 0 || py < 0 || px >= w || py >= h) continue;
          const gfx::Color d = img.Pixel(px, py);
          auto mix = [&](int s, int t) { return (s * cover + t * (255 - cover) + 127) / 255; };
          img.SetPixel(px, py,
                       gfx::MakeColor(mix(gfx::RedOf(color), gfx::RedOf(d)),
                                      mix(gfx::GreenOf(color), gfx::GreenOf(d)),
                                      mix(gfx::BlueOf(color), gfx::BlueOf(d))));
        }
      }
      pen += advance;
    }
    return img;
  }

 private:
  Look look_;
  std::unique_ptr<FT_LibraryRec_, LibraryCloser> library_;
  std::unique_ptr<FT_FaceRec_, FaceCloser> face_;
  FontMatch match_;
  int em_ = 0;
  int embolden_ = 0;
  bool shear_ = false;
};

gfx::Image Drawn(FreeTypeTextEngine& engine, const Look& l, int w, int h, int x, int y,
                 gfx::Color color, const gfx::Rect& clip, int tenths = 0) {
  gfx::Image img(w, h);
  img.Fill(gfx::kWhite);
  engine.Draw(img, clip, x, y, SpecOf(l), l.text, color, l.rendering, tenths);
  return img;
}

// Pixels outside `clip` made white again: what a draw clipped to it leaves.
gfx::Image Clipped(gfx::Image img, const gfx::Rect& clip) {
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      if (!clip.Contains({x, y})) img.SetPixel(x, y, gfx::kWhite);
    }
  }
  return img;
}

int Inked(const gfx::Image& img) {
  return static_cast<int>(std::count_if(img.Pixels().begin(), img.Pixels().end(),
                                        [](gfx::Color c) { return c != gfx::kWhite; }));
}

TEST(TextGlyphs, UprightTextIsWhatFreeTypeRendersWhetherItsGlyphsAreKeptOrNot) {
  const gfx::Color red = gfx::MakeColor(200, 30, 10), blue = gfx::MakeColor(0, 0, 255);
  // Faces of their own and synthesised ones, both renderings, a size whose glyphs overrun
  // what a face keeps, so the keeping starts afresh within the text.
  const Look looks[] = {
      {.name = "Arial", .height = -11},
      {.name = "Arial", .height = -11, .rendering = TextRendering::kAliased},
      {.name = "MS Sans Serif", .height = -11, .bold = true},
      {.name = "Times New Roman", .height = -19, .italic = true},
      {.name = "DejaVu Math TeX Gyre", .height = -16, .bold = true},
      {.name = "DejaVu Math TeX Gyre",
       .height = -16,
       .italic = true,
       .rendering = TextRendering::kAliased},
      {.name = "DejaVu Math TeX Gyre", .height = -16, .bold = true, .italic = true},
      {.name = "Arial", .height = -300, .text = "WMQ@&%#BRKG8OSDN"},
  };
  bool bold_synthesised = false, italic_synthesised = false;
  for (const Look& l : looks) {
    SCOPED_TRACE(std::string(l.name) + " " + std::to_string(l.height) + (l.bold ? " bold" : "") +
                 (l.italic ? " italic" : "") +
                 (l.rendering == TextRendering::kAliased ? " aliased" : ""));
    FreeTypeTextEngine engine(FontSource::kSystemSearch);
    const Reference ref(l);
    bold_synthesised |= ref.SynthesisedBold();
    italic_synthesised |= ref.SynthesisedItalic();
    const TextExtent e = engine.Measure(SpecOf(l), l.text);
    const int w = e.width + 2 * -l.height + 20, h = e.height + 20, x = 7, y = 5;
    const gfx::Rect all{0, 0, w, h};
    const gfx::Image want = ref.Draw(w, h, x, y, e.ascent, gfx::kBlack);
    ASSERT_GT(Inked(want), 0);
    // First the glyphs as measuring left them, then as the first draw kept them.
    EXPECT_TRUE(Drawn(engine, l, w, h, x, y, gfx::kBlack, all) == want);
    EXPECT_TRUE(Drawn(engine, l, w, h, x, y, gfx::kBlack, all) == want);
    // Kept glyphs hold coverage: another colour blends as if drawn afresh.
    EXPECT_TRUE(Drawn(engine, l, w, h, x, y, red, all) == ref.Draw(w, h, x, y, e.ascent, red));
    // Clips through the glyphs, in the kept and in a fresh engine.
    const gfx::Rect clips[] = {{x + 3, y + e.ascent / 2, x + e.width / 2, y + e.ascent + 1},
                               {x + e.width / 3, 0, w, y + e.ascent - 2}};
    for (const gfx::Rect& clip : clips) {
      FreeTypeTextEngine fresh(FontSource::kSystemSearch);
      const gfx::Image cut = Clipped(ref.Draw(w, h, x, y, e.ascent, blue), clip);
      EXPECT_TRUE(Drawn(engine, l, w, h, x, y, blue, clip) == cut);
      EXPECT_TRUE(Drawn(fresh, l, w, h, x, y, blue, clip) == cut);
    }
    // The other rendering's glyphs are kept apart: drawing them between changes nothing.
    Look other = l;
    other.rendering = l.rendering == TextRendering::kAliased ? TextRendering::kAntialiased
                                                             : TextRendering::kAliased;
    EXPECT_TRUE(Drawn(engine, other, w, h, x, y, gfx::kBlack, all) ==
                Reference(other).Draw(w, h, x, y, e.ascent, gfx::kBlack));
    EXPECT_TRUE(Drawn(engine, l, w, h, x, y, gfx::kBlack, all) == want);
  }
  // The synthesised cases above are only worth something if the faces were synthesised.
  EXPECT_TRUE(bold_synthesised);
  EXPECT_TRUE(italic_synthesised);
}

// Turned text has no whole-pixel origin and is drawn from its outlines each time: upright
// glyphs kept before do not creep into it.
TEST(TextGlyphs, TurnedTextIsTheSameWithUprightGlyphsKept) {
  for (TextRendering r : {TextRendering::kAntialiased, TextRendering::kAliased}) {
    SCOPED_TRACE(r == TextRendering::kAliased ? "aliased" : "antialiased");
    const Look l{.name = "Times New Roman", .height = -19, .rendering = r, .text = "Kalvoro"};
    FreeTypeTextEngine upright_first(FontSource::kSystemSearch), fresh(FontSource::kSystemSearch);
    const gfx::Rect all{0, 0, 200, 200};
    Drawn(upright_first, l, 200, 200, 40, 40, gfx::kBlack, all);
    for (int tenths : {450, 900, 3150}) {
      SCOPED_TRACE(tenths);
      const gfx::Image want = Drawn(fresh, l, 200, 200, 60, 150, gfx::kBlack, all, tenths);
      EXPECT_GT(Inked(want), 0);
      EXPECT_TRUE(Drawn(upright_first, l, 200, 200, 60, 150, gfx::kBlack, all, tenths) == want);
    }
  }
}

// A glyph slot with a rendered bitmap of `rows` rows of `pitch` bytes, each byte `fill`.
struct FakeSlot {
  FakeSlot(unsigned rows, int pitch, unsigned char fill)
      : bytes(static_cast<std::size_t>(rows) * static_cast<unsigned>(pitch), fill) {
    slot.bitmap.rows = rows;
    slot.bitmap.width = static_cast<unsigned>(pitch);
    slot.bitmap.pitch = pitch;
    slot.bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    slot.bitmap.buffer = bytes.data();
    slot.bitmap_left = -1;
    slot.bitmap_top = static_cast<int>(rows);
  }
  std::vector<unsigned char> bytes;
  FT_GlyphSlotRec slot{};
};

TEST(GlyphCacheTest, KeepsCopiesApartByRenderingAndStaysBounded) {
  GlyphCache cache;
  FakeSlot a(3, 4, 0x11), b(2, 2, 0x22);
  const GlyphView* kept = cache.Keep(7, false, &a.slot);
  ASSERT_NE(kept, nullptr);
  a.bytes.assign(a.bytes.size(), 0);  // the slot's next glyph: the kept one is a copy
  cache.Keep(7, true, &b.slot);
  const GlyphView* soft = cache.Find(7, false);
  const GlyphView* hard = cache.Find(7, true);
  ASSERT_NE(soft, nullptr);
  ASSERT_NE(hard, nullptr);
  EXPECT_EQ(soft->bitmap.rows, 3u);
  EXPECT_EQ(soft->left, -1);
  EXPECT_EQ(soft->top, 3);
  EXPECT_EQ(std::vector<unsigned char>(soft->bitmap.buffer, soft->bitmap.buffer + 12),
            std::vector<unsigned char>(12, 0x11));
  EXPECT_EQ(hard->bitmap.buffer[3], 0x22);
  EXPECT_EQ(cache.Find(8, false), nullptr);
  // A glyph that draws nothing is kept as such.
  ASSERT_NE(cache.Keep(9, false, nullptr), nullptr);
  EXPECT_EQ(cache.Find(9, false)->bitmap.rows, 0u);

  // Rows stored bottom first, or one bitmap bigger than all a face keeps: not kept.
  FakeSlot upward(2, 2, 1);
  upward.slot.bitmap.pitch = -2;
  EXPECT_EQ(cache.Keep(10, false, &upward.slot), nullptr);
  FakeSlot huge(1100, 1000, 1);
  EXPECT_EQ(cache.Keep(11, false, &huge.slot), nullptr);
  EXPECT_EQ(cache.Find(11, false), nullptr);
  EXPECT_NE(cache.Find(7, false), nullptr);

  // Past the number of glyphs, or of bytes, it starts afresh, and keeps what comes next.
  FakeSlot small(1, 1, 5);
  for (FT_UInt g = 100; g < 100 + GlyphCache::kMaxGlyphs; ++g) cache.Keep(g, false, &small.slot);
  EXPECT_EQ(cache.Find(7, false), nullptr);
  EXPECT_NE(cache.Find(100 + GlyphCache::kMaxGlyphs - 1, false), nullptr);
  FakeSlot big(600, 1000, 3);  // over half of what a face keeps
  ASSERT_NE(cache.Keep(1, false, &big.slot), nullptr);
  ASSERT_NE(cache.Keep(2, false, &big.slot), nullptr);
  EXPECT_EQ(cache.Find(1, false), nullptr);
  EXPECT_EQ(cache.Find(2, false)->bitmap.buffer[599 * 1000 + 999], 3);
}

}  // namespace
}  // namespace platform::x11
