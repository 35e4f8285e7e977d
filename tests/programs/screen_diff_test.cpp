// The capture comparisons the end-to-end tests rest on: a wrong verdict there would let a
// broken outline pass, so they are checked against frames drawn with gfx itself.
#include <gtest/gtest.h>

#include "capture.h"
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

TEST(DashDotBandInverted, TakesAnyDashDotPatternButNoOtherStyle) {
  const gfx::Image before = Screen();
  const gfx::Pen dash_dot{gfx::kBlack, 1, gfx::PenStyle::kDashDot, gfx::PenMode::kNot};
  const gfx::Pen dash{gfx::kBlack, 1, gfx::PenStyle::kDash, gfx::PenMode::kNot};
  const gfx::Pen solid{gfx::kBlack, 1, gfx::PenStyle::kSolid, gfx::PenMode::kNot};
  const auto v =
      screen_check::DashDotBandInverted(before, WithFrame(before, dash_dot, kRect), kRect, {});
  EXPECT_TRUE(v.ok) << v.detail;
  // A different dash-dot pattern: long dashes of 12, dots of 4, gaps of 8 along every side.
  gfx::Image other = before;
  const gfx::Rect r{2, 2, 58, 38};
  auto on = [](int i) {
    const int k = i % 32;
    return k < 12 || (k >= 20 && k < 24);
  };
  for (int i = 0; i < 56; ++i) {
    if (on(i)) {
      other.SetPixel(2 + i, 2, ~before.Pixel(2 + i, 2) & 0xFFFFFF);
      other.SetPixel(2 + i, 37, ~before.Pixel(2 + i, 37) & 0xFFFFFF);
    }
  }
  for (int i = 1; i < 35; ++i) {
    if (on(i)) {
      other.SetPixel(2, 2 + i, ~before.Pixel(2, 2 + i) & 0xFFFFFF);
      other.SetPixel(57, 2 + i, ~before.Pixel(57, 2 + i) & 0xFFFFFF);
    }
  }
  EXPECT_TRUE(screen_check::DashDotBandInverted(before, other, r, {}).ok);
  EXPECT_FALSE(
      screen_check::DashDotBandInverted(before, WithFrame(before, dash, kRect), kRect, {}).ok);
  EXPECT_FALSE(
      screen_check::DashDotBandInverted(before, WithFrame(before, solid, kRect), kRect, {}).ok);
  EXPECT_FALSE(screen_check::DashDotBandInverted(before, before, kRect, {}).ok);
  EXPECT_FALSE(screen_check::DashDotBandInverted(before, WithFrame(before, dash_dot, kRect),
                                                 kRect.Offset(0, 1), {})
                   .ok);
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

TEST(PixelDump, IsPlacedAtItsScreenPosition) {
  const auto c = screen_check::ParsePixelDump(
      "checksum 0123456789abcdef pixels 4\n10 20 0000ff\n11 20 00ff00\n10 21 ff0000\n11 21 "
      "123456\n");
  EXPECT_EQ(c.origin, (gfx::Point{10, 20}));
  ASSERT_EQ(c.image.Width(), 2);
  ASSERT_EQ(c.image.Height(), 2);
  EXPECT_EQ(c.image.Pixel(0, 0), 0x0000FFu);  // a COLORREF is 0x00BBGGRR, as gfx colours
  EXPECT_EQ(c.image.Pixel(1, 1), 0x123456u);
}

TEST(PixelDump, RefusesWhatIsNotARectangleOfPixels) {
  EXPECT_THROW(screen_check::ParsePixelDump("checksum 0 pixels 2\n1 1 000000\n"),
               screen_check::CaptureError);
  EXPECT_THROW(screen_check::ParsePixelDump("checksum 0 pixels 2\n1 1 000000\n5 5 000000\n"),
               screen_check::CaptureError);
  EXPECT_THROW(screen_check::ParsePixelDump("BM...."), screen_check::CaptureError);
}

TEST(TextMatches, ComparesTheInkWhereverItStands) {
  gfx::Image rendered(12, 10), screen(40, 30);
  rendered.Fill(0xC0C0C0);
  screen.Fill(0xC0C0C0);
  for (int i = 0; i < 5; ++i) {
    rendered.SetPixel(3 + i, 4, 0x000000);
    rendered.SetPixel(3, 4 + i, 0x404040);
    screen.SetPixel(20 + i, 11, 0x000000);
    screen.SetPixel(20, 11 + i, 0x404040);
  }
  gfx::Rect ink;
  const auto v = screen_check::TextMatches(screen, {10, 5, 35, 25}, rendered, 0xC0C0C0, &ink);
  EXPECT_TRUE(v.ok) << v.detail;
  EXPECT_EQ(ink, (gfx::Rect{20, 11, 25, 16}));
  screen.SetPixel(24, 11, 0x101010);  // one pixel of a different shade
  EXPECT_FALSE(screen_check::TextMatches(screen, {10, 5, 35, 25}, rendered, 0xC0C0C0).ok);
  // Nothing in the area: no match.
  EXPECT_FALSE(screen_check::TextMatches(screen, {0, 0, 10, 10}, rendered, 0xC0C0C0).ok);
}

}  // namespace
