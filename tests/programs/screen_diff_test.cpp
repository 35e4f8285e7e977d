// The capture comparisons the end-to-end tests rest on: a wrong verdict there would let a
// broken outline pass, so they are checked against frames drawn with gfx itself.
#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "screen_diff.h"

namespace {

gfx::Image Screen() {
  gfx::Image img(60, 40);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) img.SetPixel(x, y, gfx::MakeColor(x * 4, y * 6, (x + y) % 256));
  }
  return img;
}

const gfx::Pen kFive{gfx::kBlack, 5, gfx::PenStyle::kDash, gfx::PenMode::kNot};
const gfx::Rect kRect{10, 8, 50, 30};

gfx::Image WithFrame(gfx::Image img, const gfx::Pen& pen, const gfx::Rect& r) {
  gfx::Brush hollow{gfx::kWhite, gfx::BrushStyle::kClear};
  gfx::DrawRectangle(img, pen, hollow, r.left, r.top, r.right, r.bottom);
  return img;
}

TEST(FrameInverted, HoldsForTheFrameGfxDraws) {
  const gfx::Image before = Screen();
  const auto v =
      screen_check::FrameInverted(before, WithFrame(before, kFive, kRect), kFive, kRect, {});
  EXPECT_TRUE(v.ok) << v.detail;
}

TEST(FrameInverted, FailsWhenNothingWasDrawn) {
  const gfx::Image before = Screen();
  EXPECT_FALSE(screen_check::FrameInverted(before, before, kFive, kRect, {}).ok);
}

TEST(FrameInverted, FailsForAFrameOneRectangleOff) {
  const gfx::Image before = Screen();
  const gfx::Image during = WithFrame(before, kFive, kRect.Offset(1, 0));
  EXPECT_FALSE(screen_check::FrameInverted(before, during, kFive, kRect, {}).ok);
}

TEST(FrameInverted, FailsForAThinnerPen) {
  const gfx::Image before = Screen();
  const gfx::Pen one{gfx::kBlack, 1, gfx::PenStyle::kSolid, gfx::PenMode::kNot};
  EXPECT_FALSE(
      screen_check::FrameInverted(before, WithFrame(before, one, kRect), kFive, kRect, {}).ok);
}

TEST(FrameInverted, FailsForAnExtraChangeAndIgnoresItWhenExcluded) {
  const gfx::Image before = Screen();
  gfx::Image during = WithFrame(before, kFive, kRect);
  during.SetPixel(30, 18, 0x123456);  // inside the frame, off the pen
  EXPECT_FALSE(screen_check::FrameInverted(before, during, kFive, kRect, {}).ok);
  EXPECT_TRUE(screen_check::FrameInverted(before, during, kFive, kRect, {{29, 17, 31, 19}}).ok);
}

TEST(Unchanged, SeesOnePixelAndHonoursExclusions) {
  const gfx::Image before = Screen();
  gfx::Image after = before;
  EXPECT_TRUE(screen_check::Unchanged(before, after, {}).ok);
  after.SetPixel(59, 39, ~before.Pixel(59, 39) & 0xFFFFFF);
  EXPECT_FALSE(screen_check::Unchanged(before, after, {}).ok);
  EXPECT_TRUE(screen_check::Unchanged(before, after, {{59, 39, 60, 40}}).ok);
  EXPECT_FALSE(screen_check::Unchanged(before, gfx::Image(60, 39), {}).ok);
}

}  // namespace
