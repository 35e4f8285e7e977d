// The fake desktop: scripted windows, picking, the screen canvas.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "platform/fake/fake_platform.h"
#include "tests/lib/owner_chains.h"

namespace platform::fake {
namespace {

class FakeDesktopTest : public ::testing::Test {
 protected:
  FakeDesktop desk{{800, 600}};
};

TEST_F(FakeDesktopTest, PickingFindsTheDeepestChildAndParentClimbsToTheTop) {
  const WindowId main = desk.AddWindow({0, {100, 100, 400, 300}, "Main"});
  const WindowId button = desk.AddWindow({0, {120, 120, 200, 150}, "OK", main});
  const WindowId dialog = desk.AddWindow({0, {150, 150, 350, 250}, "Dialog", kNoWindow, main});
  EXPECT_EQ(desk.WindowFromPoint({130, 130}), button);
  EXPECT_EQ(desk.WindowFromPoint({160, 160}), dialog) << "above the owner";
  EXPECT_EQ(desk.WindowFromPoint({390, 290}), main);
  EXPECT_EQ(desk.WindowFromPoint({10, 10}), kNoWindow);
  EXPECT_EQ(desk.Parent(button), main);
  EXPECT_EQ(desk.Parent(dialog), main) << "an owned window's owner";
  EXPECT_EQ(desk.Parent(main), kNoWindow);
}

// The climb's contract (platform/desktop.h), on the chains the X11 test opens with testwin.
TEST_F(FakeDesktopTest, TheClimbStopsAtTheLastShownOwner) {
  namespace oc = kest::owner_chains;
  std::map<std::string, WindowId> ids;
  // The desktop itself is no window of the list: an owner that cannot be found.
  const WindowId desktop = 0x7FFF0000;
  for (const oc::Window& w : oc::kWindows) {
    const WindowId owner = !w.owner                               ? kNoWindow
                           : std::string(w.owner) == oc::kDesktop ? desktop
                                                                  : ids.at(w.owner);
    ids[w.name] = desk.AddWindow({.rect = Rect::FromSize(w.x, w.y, oc::kWidth, oc::kHeight),
                                  .caption = w.name,
                                  .owner = owner,
                                  .visible = w.shown});
  }
  auto climb = [&](WindowId w) { return desk.ClimbToTop(w); };
  for (const oc::Climb& c : oc::kClimbs) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(climb(ids.at(c.from)), ids.at(c.top));
  }
  // Showing the hidden middle window lets the climb go through it again.
  desk.SetVisible(ids.at("middle"), true);
  EXPECT_EQ(climb(ids.at("end")), ids.at("base"));
  // A ring of owners: every window on it is the top, and the climb into it stops.
  const WindowId a = desk.AddWindow({.rect = {0, 0, 10, 10}, .caption = "A"});
  const WindowId b = desk.AddWindow({.rect = {0, 0, 10, 10}, .caption = "B", .owner = a});
  const WindowId into = desk.AddWindow({.rect = {0, 0, 10, 10}, .caption = "C", .owner = a});
  desk.SetOwner(a, b);
  EXPECT_EQ(desk.Parent(a), kNoWindow);
  EXPECT_EQ(desk.Parent(b), kNoWindow);
  EXPECT_EQ(desk.Parent(into), a);
  EXPECT_EQ(climb(into), a);
}

TEST_F(FakeDesktopTest, StackingOrderDecidesAndRaisingChangesIt) {
  const WindowId a = desk.AddWindow({0, {0, 0, 100, 100}, "A"});
  const WindowId b = desk.AddWindow({0, {50, 50, 150, 150}, "B"});
  EXPECT_EQ(desk.WindowFromPoint({75, 75}), b);
  desk.Raise(a);
  EXPECT_EQ(desk.WindowFromPoint({75, 75}), a);
  const WindowId top =
      desk.AddWindow({0, {60, 60, 70, 70}, "T", kNoWindow, kNoWindow, true, true, true});
  desk.Raise(b);
  EXPECT_EQ(desk.WindowFromPoint({65, 65}), top) << "a topmost window stays above";
  desk.SetVisible(top, false);
  EXPECT_EQ(desk.WindowFromPoint({65, 65}), b);
  desk.SetOverlay(b, true);
  EXPECT_EQ(desk.WindowFromPoint({65, 65}), a) << "overlays are never found";
}

TEST_F(FakeDesktopTest, ARemovedWindowGivesNothing) {
  const WindowId w = desk.AddWindow({0, {0, 0, 100, 100}, "Gone"});
  const WindowId child = desk.AddWindow({0, {10, 10, 20, 20}, "", w});
  desk.RemoveWindow(w);
  EXPECT_FALSE(desk.WindowRect(w));
  EXPECT_FALSE(desk.WindowRect(child)) << "children go with it";
  EXPECT_EQ(desk.WindowCaption(w, 254), "");
  EXPECT_EQ(desk.Parent(child), kNoWindow);
  EXPECT_EQ(desk.WindowFromPoint({50, 50}), kNoWindow);
  EXPECT_FALSE(desk.SetWindowPos(w, 0, 0, 10, 10));
  ASSERT_EQ(desk.SetWindowPosCalls().size(), 1u) << "the call is still recorded";
}

TEST_F(FakeDesktopTest, SetWindowPosRecordsAndMovesAndRaises) {
  const WindowId a = desk.AddWindow({0, {0, 0, 100, 100}, "A"});
  const WindowId b = desk.AddWindow({0, {0, 0, 100, 100}, "B"});
  EXPECT_TRUE(desk.SetWindowPos(a, 10, 20, -5, 300));
  EXPECT_EQ(desk.WindowRect(a), (Rect{10, 20, 5, 320})) << "sizes as the program sent them";
  EXPECT_EQ(desk.SetWindowPosCalls().back(), (SetWindowPosCall{a, 10, 20, -5, 300}));
  EXPECT_EQ(desk.StackingOrder().front(), a);
  (void)b;
}

TEST_F(FakeDesktopTest, SetWindowPosKeepsEdgesBeyondAnIntAtItsEnds) {
  const WindowId a = desk.AddWindow({0, {0, 0, 100, 100}, "A"});
  struct Case {
    int x, y, width, height;
    Rect want;
  };
  const Case cases[] = {
      {.x = -10, .y = 10, .width = INT_MIN, .height = INT_MAX, .want = {-10, 10, INT_MIN, INT_MAX}},
      {.x = INT_MAX,
       .y = INT_MIN,
       .width = 5,
       .height = -5,
       .want = {INT_MAX, INT_MIN, INT_MAX, INT_MIN}},
      {.x = 10, .y = 20, .width = 30, .height = 40, .want = {10, 20, 40, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.width << " x " << c.height);
    EXPECT_TRUE(desk.SetWindowPos(a, c.x, c.y, c.width, c.height));
    EXPECT_EQ(desk.WindowRect(a), c.want);
  }
}

struct CaptionCase {
  std::string caption;
  std::size_t max;
  std::string expected;
};

class CaptionCutTest : public FakeDesktopTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(CaptionCutTest, CaptionsAreCutOnCharacterBoundaries) {
  const WindowId w = desk.AddWindow({0, {0, 0, 1, 1}, GetParam().caption});
  EXPECT_EQ(desk.WindowCaption(w, GetParam().max), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionCutTest,
    ::testing::Values(CaptionCase{"Editor", 254, "Editor"}, CaptionCase{"Editor", 3, "Edi"},
                      CaptionCase{"H\xC3\xB6he", 2, "H\xC3\xB6"},
                      CaptionCase{"\xE2\x80\x93\xE2\x80\x93", 1, "\xE2\x80\x93"},
                      CaptionCase{"\xF0\x9F\x98\x80x", 1, "\xF0\x9F\x98\x80"},
                      // A broken tail is one U+FFFD, as the X11 desktop gives it.
                      CaptionCase{"a\xC3", 2, "a\xEF\xBF\xBD"},
                      CaptionCase{"\xE2\x80x\xFF", 2, "\xEF\xBF\xBDx"}, CaptionCase{"", 5, ""},
                      CaptionCase{"abc", 0, ""},
                      CaptionCase{std::string(300, 'x'), 254, std::string(254, 'x')},
                      // Never between a letter and its accent, nor inside a joined emoji.
                      CaptionCase{std::string(253, 'x') + "e\xCC\x81", 254, std::string(253, 'x')},
                      CaptionCase{"a\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9", 3, "a"}));

struct PenCase {
  int width;
  gfx::PenStyle style;
  Rect r;
  bool shows;  // whether the first draw must change the screen
};

class ScreenCanvasTest : public FakeDesktopTest, public ::testing::WithParamInterface<PenCase> {};

TEST_P(ScreenCanvasTest, InvertingTwiceRestoresTheScreenExactly) {
  gfx::Image& screen = desk.Screen();
  for (int y = 0; y < screen.Height(); ++y) {
    for (int x = 0; x < screen.Width(); ++x) screen.SetPixel(x, y, gfx::MakeColor(x, y, x ^ y));
  }
  const gfx::Image before = screen;
  auto canvas = desk.OpenScreenCanvas();
  EXPECT_EQ(desk.OpenScreenCanvases(), 1);
  gfx::Pen pen;
  pen.width = GetParam().width;
  pen.style = GetParam().style;
  pen.mode = gfx::PenMode::kNot;
  const Rect& r = GetParam().r;
  canvas->Rectangle(pen, r.left, r.top, r.right, r.bottom);
  if (GetParam().shows) {
    EXPECT_FALSE(screen == before);
  }
  canvas->Rectangle(pen, r.left, r.top, r.right, r.bottom);
  EXPECT_TRUE(screen == before);
  canvas.reset();
  EXPECT_EQ(desk.OpenScreenCanvases(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Pens, ScreenCanvasTest,
    ::testing::Values(PenCase{5, gfx::PenStyle::kDash, {100, 100, 400, 300}, true},
                      PenCase{1, gfx::PenStyle::kDashDot, {10, 20, 110, 70}, true},
                      PenCase{1, gfx::PenStyle::kDashDot, {110, 70, 10, 20}, true},
                      PenCase{5, gfx::PenStyle::kDash, {-50, -50, 700, 500}, true},
                      PenCase{5, gfx::PenStyle::kDash, {-500, -500, -100, -100}, false},
                      PenCase{1, gfx::PenStyle::kSolid, {5, 5, 5, 5}, false},
                      PenCase{1, gfx::PenStyle::kSolid, {5, 5, 6, 300}, true}));

TEST_F(FakeDesktopTest, AnInvertedFrameDiffersWhileItStands) {
  const gfx::Image before = desk.Screen();
  auto canvas = desk.OpenScreenCanvas();
  gfx::Pen pen;
  pen.width = 5;
  pen.mode = gfx::PenMode::kNot;
  canvas->Rectangle(pen, 100, 100, 400, 300);
  EXPECT_EQ(desk.Screen().Pixel(100, 100), ~before.Pixel(100, 100) & 0xFFFFFF);
  EXPECT_EQ(desk.Screen().Pixel(200, 200), before.Pixel(200, 200));
  EXPECT_EQ(desk.ScreenDraws(), 1);
}

}  // namespace
}  // namespace platform::fake
