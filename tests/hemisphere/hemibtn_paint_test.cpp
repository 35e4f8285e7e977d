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

TEST(HemibtnPaint, UnboundCanvasIsHarmless) {
  THemisphereButton b(nullptr);
  b.SetBounds(0, 0, 25, 25);
  b.Paint();
  b.SetDown(true);  // no parent window: stored only
  EXPECT_TRUE(b.Down());
}

}  // namespace
}  // namespace hemi
