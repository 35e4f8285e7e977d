// Painting THemisphereButton over what its parent shows.
#include <gtest/gtest.h>

#include "hemibtn_fixtures.h"

namespace hemi {
namespace {

// A background in which every pixel differs, so a misplaced copy shows.
gfx::Image Background(int w, int h) {
  gfx::Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) img.SetPixel(x, y, gfx::MakeColor(x * 5, y * 5, 77));
  }
  return img;
}

// Paints `b` at (dx, dy) of a copy of `background` and returns the result.
gfx::Image PaintAt(THemisphereButton& b, const gfx::Image& background, int dx, int dy) {
  gfx::Image surface = background;
  b.Canvas().BindImage(&surface, {dx, dy}, gfx::Rect::FromSize(dx, dy, b.Width(), b.Height()));
  b.Paint();
  b.Canvas().BindImage(nullptr);
  return surface;
}

void ExpectComposed(const THemisphereButton& b, const gfx::Image& background,
                    const gfx::Image& painted, int dx, int dy) {
  const gfx::Image& image = b.Down() ? b.ImageIn().Image() : b.ImageOut().Image();
  const gfx::Image& mask = b.ImageMask().Image();
  for (int y = 0; y < painted.Height(); ++y) {
    for (int x = 0; x < painted.Width(); ++x) {
      const bool button = mask.Pixel(x - dx, y - dy) == gfx::kBlack;
      const gfx::Color want = button ? image.Pixel(x - dx, y - dy) : background.Pixel(x, y);
      ASSERT_EQ(painted.Pixel(x, y), want) << x << "," << y;
    }
  }
}

TEST(HemibtnPaint, OnlyTheMasksBlackPixelsChange) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  const gfx::Image background = Background(40, 40);
  const gfx::Image raised = PaintAt(b, background, 7, 5);
  ExpectComposed(b, background, raised, 7, 5);
  EXPECT_NE(raised, background);
  b.SetDown(true);
  const gfx::Image pressed = PaintAt(b, background, 7, 5);
  ExpectComposed(b, background, pressed, 7, 5);
  EXPECT_NE(pressed, raised);
}

TEST(HemibtnPaint, TransparentFaceShowsTheBackground) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  b.SetFaceTransparent(true);
  const gfx::Image background = Background(25, 25);
  const gfx::Image painted = PaintAt(b, background, 0, 0);
  ExpectComposed(b, background, painted, 0, 0);
  EXPECT_EQ(painted.Pixel(12, 12), background.Pixel(12, 12));  // the open face
  EXPECT_NE(painted.Pixel(12, 1), background.Pixel(12, 1));    // the ring
}

TEST(HemibtnPaint, NothingWhileLoading) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  b.SetComponentState(tk::csLoading, true);
  const gfx::Image background = Background(25, 25);
  EXPECT_EQ(PaintAt(b, background, 0, 0), background);
}

TEST(HemibtnPaint, ButtonWithoutImagesPaintsNothing) {
  THemisphereButton b(nullptr);
  const gfx::Image background = Background(25, 25);
  EXPECT_EQ(PaintAt(b, background, 0, 0), background);
}

// A rebuild skipped for a tiny size leaves the images at their older size, and the paint
// takes its rectangle from the mask, not from the button.
TEST(HemibtnPaint, PaintsTheMasksSize) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  b.SetBounds(0, 0, 1, 1);
  const gfx::Image background = Background(30, 30);
  gfx::Image surface = background;
  b.Canvas().BindImage(&surface);
  b.Paint();
  b.Canvas().BindImage(nullptr);
  ExpectComposed(b, background, surface, 0, 0);
}

// The paint as the toolkit's block copies compose it: the background masked with SRCAND, the
// image erased with the mask, both joined with SRCPAINT in work bitmaps, then copied onto
// the canvas in its copy mode. The one-pass paint must give the same pixels in every case.
void PaintThroughWorkBitmaps(THemisphereButton& b) {
  const int w = b.ImageMask().Width();
  const int h = b.ImageMask().Height();
  const gfx::Rect r{0, 0, w, h};
  auto& mask = const_cast<tk::TBitmap&>(b.ImageMask());
  auto& image = const_cast<tk::TBitmap&>(b.Down() ? b.ImageIn() : b.ImageOut());
  tk::TBitmap composite(w, h);
  tk::TCanvas& c = composite.Canvas();
  c.SetCopyMode(gfx::Rop::kSrcCopy);
  c.CopyRect(r, b.Canvas(), r);
  c.SetCopyMode(gfx::Rop::kSrcAnd);
  c.CopyRect(r, mask.Canvas(), r);
  tk::TBitmap layer(w, h);
  tk::TCanvas& l = layer.Canvas();
  l.SetCopyMode(gfx::Rop::kSrcCopy);
  l.CopyRect(r, mask.Canvas(), r);
  l.SetCopyMode(gfx::Rop::kSrcErase);
  l.CopyRect(r, image.Canvas(), r);
  c.SetCopyMode(gfx::Rop::kSrcPaint);
  c.CopyRect(r, l, r);
  b.Canvas().CopyRect(r, c, r);
}

struct PaintCase {
  const char* name;
  bool down = false;
  int dx = 0, dy = 0;            // where the button lies on the surface
  gfx::Rect clip{0, 0, 40, 40};  // what the canvas may write
  int surface_w = 40, surface_h = 40;
  bool mono_mask = false;  // images read from a stream may be monochrome...
  bool mono_image = false;
  int image_w = 0, image_h = 0;  // ...or smaller than the mask (0: as built)
  gfx::Rop copy_mode = gfx::Rop::kSrcCopy;
};

constexpr PaintCase kPaintCases[] = {
    {.name = "raised"},
    {.name = "pressed", .down = true},
    {.name = "offset", .dx = 7, .dy = 5, .clip = {7, 5, 32, 30}},
    {.name = "clipped", .dx = 3, .dy = 4, .clip = {10, 0, 20, 18}},
    {.name = "past the surface", .dx = 28, .dy = -6, .clip = {28, -6, 53, 19}},
    {.name = "surface smaller", .surface_w = 17, .surface_h = 30},
    {.name = "monochrome mask", .mono_mask = true},
    {.name = "monochrome image", .down = true, .mono_image = true},
    {.name = "both monochrome", .dx = 2, .mono_mask = true, .mono_image = true},
    {.name = "image narrower", .image_w = 19, .image_h = 25},
    {.name = "image shorter", .down = true, .image_w = 25, .image_h = 11},
    {.name = "copy mode invert", .copy_mode = gfx::Rop::kSrcInvert},
    {.name = "copy mode and, offset", .dx = 9, .dy = 9, .copy_mode = gfx::Rop::kSrcAnd},
    {.name = "copy mode not", .mono_mask = true, .copy_mode = gfx::Rop::kNotSrcCopy},
};

TEST(HemibtnPaint, OnePassEqualsTheBlockCopies) {
  for (const PaintCase& c : kPaintCases) {
    SCOPED_TRACE(c.name);
    THemisphereButton b(nullptr);
    b.SetBounds(0, 0, 25, 25);
    b.SetFaceColor(0x3070D0);
    b.SetDown(c.down);
    auto& mask = const_cast<tk::TBitmap&>(b.ImageMask()).Image();
    auto& image = const_cast<tk::TBitmap&>(c.down ? b.ImageIn() : b.ImageOut()).Image();
    if (c.mono_mask) mask.SetMonochrome(true);
    // Marked monochrome as it stands, so every colour but white must read as black.
    if (c.mono_image) image.SetMonochrome(true);
    if (c.image_w > 0) image.SetSize(c.image_w, c.image_h);

    const gfx::Image background = Background(c.surface_w, c.surface_h);
    auto paint = [&](auto&& how, std::vector<gfx::Rect>& changed) {
      gfx::Image surface = background;
      b.Canvas().BindImage(&surface, {c.dx, c.dy}, c.clip);
      b.Canvas().SetCopyMode(c.copy_mode);
      b.Canvas().on_changed = [&changed](const gfx::Rect& r) { changed.push_back(r); };
      how();
      b.Canvas().on_changed = nullptr;
      b.Canvas().SetCopyMode(gfx::Rop::kSrcCopy);
      b.Canvas().BindImage(nullptr);
      return surface;
    };
    std::vector<gfx::Rect> want_changed, got_changed;
    const gfx::Image want = paint([&] { PaintThroughWorkBitmaps(b); }, want_changed);
    const gfx::Image got = paint([&] { b.Paint(); }, got_changed);
    EXPECT_NE(want, background);
    EXPECT_EQ(got, want);
    EXPECT_EQ(got_changed, want_changed);
  }
}

TEST(HemibtnPaint, UnboundCanvasIsHarmless) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  b.Paint();
  b.SetDown(true);  // no parent window: stored only
  EXPECT_TRUE(b.Down());
}

}  // namespace
}  // namespace hemi
