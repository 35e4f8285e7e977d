// The record of standing drawings, and the clipped draw the fake screen gives it.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/draw.h"
#include "platform/fake/fake_desktop.h"
#include "toolkit/graphics/screen_drawings.h"

namespace tk {
namespace {

gfx::Pen NotPen(int width, gfx::PenStyle style, gfx::Color color = gfx::kBlack) {
  gfx::Pen p;
  p.width = width;
  p.style = style;
  p.mode = gfx::PenMode::kNot;
  p.color = color;
  return p;
}

struct Rect4 {
  int x1, y1, x2, y2;
};

struct PairCase {
  const char* name;
  gfx::Pen first;
  Rect4 a;
  gfx::Pen second;
  Rect4 b;
  bool erases;  // the second draw takes the first one's record away
};

const PairCase kPairs[] = {
    {"the same draw",
     NotPen(1, gfx::PenStyle::kDashDot),
     {10, 10, 90, 60},
     NotPen(1, gfx::PenStyle::kDashDot),
     {10, 10, 90, 60},
     true},
    {"corners swapped",
     NotPen(1, gfx::PenStyle::kDashDot),
     {90, 60, 10, 10},
     NotPen(1, gfx::PenStyle::kDashDot),
     {10, 10, 90, 60},
     true},
    {"another colour: the pen inverts whatever its colour",
     NotPen(5, gfx::PenStyle::kDash),
     {10, 10, 90, 60},
     NotPen(5, gfx::PenStyle::kDash, 0x0000FF),
     {10, 10, 90, 60},
     true},
    {"a wide pen draws solid whatever its style",
     NotPen(5, gfx::PenStyle::kDash),
     {10, 10, 90, 60},
     NotPen(5, gfx::PenStyle::kSolid),
     {10, 10, 90, 60},
     true},
    {"width 0 is width 1",
     NotPen(0, gfx::PenStyle::kSolid),
     {10, 10, 90, 60},
     NotPen(1, gfx::PenStyle::kSolid),
     {10, 10, 90, 60},
     true},
    {"a one-pixel pen keeps its style",
     NotPen(1, gfx::PenStyle::kDash),
     {10, 10, 90, 60},
     NotPen(1, gfx::PenStyle::kSolid),
     {10, 10, 90, 60},
     false},
    {"another width",
     NotPen(5, gfx::PenStyle::kDash),
     {10, 10, 90, 60},
     NotPen(3, gfx::PenStyle::kDash),
     {10, 10, 90, 60},
     false},
    {"one pixel further",
     NotPen(1, gfx::PenStyle::kDashDot),
     {10, 10, 90, 60},
     NotPen(1, gfx::PenStyle::kDashDot),
     {10, 10, 91, 60},
     false},
    {"without extent, as the band starts",
     NotPen(1, gfx::PenStyle::kDashDot),
     {40, 40, 40, 40},
     NotPen(1, gfx::PenStyle::kDashDot),
     {40, 40, 40, 40},
     true},
};

class PairTest : public ::testing::TestWithParam<PairCase> {};

TEST_P(PairTest, TheSecondDrawErasesExactlyAnIdenticalOne) {
  const PairCase& c = GetParam();
  StandingDrawings d;
  d.Toggle(c.first, c.a.x1, c.a.y1, c.a.x2, c.a.y2);
  ASSERT_EQ(d.Count(), 1u);
  d.Toggle(c.second, c.b.x1, c.b.y1, c.b.x2, c.b.y2);
  EXPECT_EQ(d.Count(), c.erases ? 0u : 2u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pens, PairTest, ::testing::ValuesIn(kPairs));

TEST(StandingDrawingsTest, OnlyInvertingPensThatDrawSomethingAreRecorded) {
  StandingDrawings d;
  gfx::Pen copy;
  copy.width = 5;
  d.Toggle(copy, 10, 10, 90, 60);
  d.Toggle(NotPen(1, gfx::PenStyle::kClear), 10, 10, 90, 60);
  EXPECT_TRUE(d.Empty());
}

TEST(StandingDrawingsTest, ErasingAnOlderDrawingLeavesTheOthersStanding) {
  StandingDrawings d;
  const gfx::Pen pen = NotPen(1, gfx::PenStyle::kDashDot);
  d.Toggle(pen, 0, 0, 10, 10);
  d.Toggle(pen, 0, 0, 20, 20);
  d.Toggle(pen, 0, 0, 30, 30);
  d.Toggle(pen, 0, 0, 10, 10);
  EXPECT_EQ(d.Count(), 2u);
  d.Toggle(pen, 0, 0, 30, 30);
  d.Toggle(pen, 0, 0, 20, 20);
  EXPECT_TRUE(d.Empty());
}

TEST(StandingDrawingsTest, ARunawayProgramKeepsOnlyTheNewestDrawings) {
  StandingDrawings d;
  const gfx::Pen pen = NotPen(1, gfx::PenStyle::kSolid);
  const int n = static_cast<int>(StandingDrawings::kMaxStanding) + 10;
  for (int i = 0; i < n; ++i) d.Toggle(pen, i, 0, i + 5, 5);
  EXPECT_EQ(d.Count(), StandingDrawings::kMaxStanding);
  // The oldest went: drawing it again records it anew instead of erasing it.
  d.Toggle(pen, 0, 0, 5, 5);
  EXPECT_EQ(d.Count(), StandingDrawings::kMaxStanding);
  d.Toggle(pen, n - 1, 0, n + 4, 5);
  EXPECT_EQ(d.Count(), StandingDrawings::kMaxStanding - 1);
}

TEST(StandingDrawingsTest, AbsurdCoordinatesAndWidthsAreRecordedAndPutBackSafely) {
  platform::fake::FakeDesktop desk({200, 100});
  auto screen = desk.OpenScreenCanvas();
  StandingDrawings d;
  d.Toggle(NotPen(1 << 30, gfx::PenStyle::kSolid), -2147483647, -2147483647, 2147483647,
           2147483647);
  d.Toggle(NotPen(3, gfx::PenStyle::kSolid), 2147483600, 5, 2147483647, 50);
  EXPECT_EQ(d.Count(), 2u);
  d.Reapply(*screen, {0, 0, 200, 100}, platform::kNoWindow);
  EXPECT_EQ(desk.ClippedScreenDraws(), 1) << "only the first can reach the screen";
}

// What the fake screen's clipped draw inverts: the pixels of the whole draw inside the clip.
struct ClipCase {
  const char* name;
  gfx::Pen pen;
  Rect4 r;
  gfx::Rect clip;
};

const ClipCase kClips[] = {
    {"band, clip across its top edge",
     NotPen(1, gfx::PenStyle::kDashDot),
     {20, 30, 180, 90},
     {50, 25, 97, 40}},
    {"band, corners swapped, clip on a corner",
     NotPen(1, gfx::PenStyle::kDashDot),
     {180, 90, 20, 30},
     {170, 80, 200, 100}},
    {"outline, clip through the middle",
     NotPen(5, gfx::PenStyle::kDash),
     {20, 30, 180, 90},
     {0, 40, 200, 60}},
    {"clip off the screen", NotPen(5, gfx::PenStyle::kDash), {20, 30, 180, 90}, {-50, -50, 25, 35}},
    {"clip inside the hole", NotPen(1, gfx::PenStyle::kSolid), {20, 30, 180, 90}, {40, 40, 60, 60}},
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, TheClippedDrawInvertsThePartOfTheWholeDrawInsideTheClip) {
  const ClipCase& c = GetParam();
  platform::fake::FakeDesktop desk({200, 100});
  auto screen = desk.OpenScreenCanvas();
  const gfx::Image before = desk.Screen();
  screen->RectangleClipped(c.pen, c.r.x1, c.r.y1, c.r.x2, c.r.y2, c.clip, platform::kNoWindow);
  gfx::Image want = before;
  gfx::Image whole = before;
  gfx::ApplySpans(whole, gfx::RectangleFrameSpans(c.pen, c.r.x1, c.r.y1, c.r.x2, c.r.y2),
                  gfx::kBlack, gfx::PenMode::kNot);
  for (int y = 0; y < want.Height(); ++y) {
    for (int x = 0; x < want.Width(); ++x) {
      if (c.clip.Contains({x, y})) want.SetPixel(x, y, whole.Pixel(x, y));
    }
  }
  EXPECT_EQ(desk.Screen(), want) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipTest, ::testing::ValuesIn(kClips));

}  // namespace
}  // namespace tk
