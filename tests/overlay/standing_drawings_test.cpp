// The record of standing drawings, and the clipped draw the fake screen gives it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "platform/common/standing_drawings.h"
#include "platform/fake/fake_desktop.h"

namespace platform {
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

// Notes what the record asks of a backend's canvas; shows new drawings by an overlay when
// told to, and puts clipped draws through `screen` when it has one.
class NotingSurface final : public DrawingSurface {
 public:
  struct Overlay final : DrawingOverlay {
    explicit Overlay(std::vector<std::string>& log) : log_(log) {}
    ~Overlay() override { log_.push_back("overlay gone"); }
    std::vector<std::string>& log_;
  };
  explicit NotingSurface(ScreenCanvas* screen = nullptr) : screen_(screen) {}

  void Paint(const gfx::Pen& pen, int x1, int y1, int x2, int y2) override {
    log.push_back(std::string(pen.mode == gfx::PenMode::kNot ? "invert " : "paint ") +
                  Name(x1, y1, x2, y2));
  }
  std::unique_ptr<DrawingOverlay> Stand(const gfx::Pen& pen, int x1, int y1, int x2,
                                        int y2) override {
    if (!overlays) {
      Paint(pen, x1, y1, x2, y2);
      return nullptr;
    }
    log.push_back("overlay " + Name(x1, y1, x2, y2));
    return std::make_unique<Overlay>(log);
  }
  // The record draws through Paint and Stand, never through the canvas's own entry.
  void Rectangle(const gfx::Pen&, int x1, int y1, int x2, int y2) override {
    log.push_back("rectangle " + Name(x1, y1, x2, y2));
  }
  void RectangleClipped(const gfx::Pen& pen, int x1, int y1, int x2, int y2, const Rect& clip,
                        WindowId window) override {
    log.push_back("clipped " + Name(x1, y1, x2, y2) + " in " +
                  Name(clip.left, clip.top, clip.right, clip.bottom));
    if (screen_) screen_->RectangleClipped(pen, x1, y1, x2, y2, clip, window);
  }

  bool overlays = false;
  std::vector<std::string> log;

 private:
  static std::string Name(int x1, int y1, int x2, int y2) {
    return std::to_string(x1) + "," + std::to_string(y1) + "," + std::to_string(x2) + "," +
           std::to_string(y2);
  }
  ScreenCanvas* screen_;
};

// One canvas's record among the platform's open canvases.
struct Record {
  explicit Record(ScreenCanvas* screen = nullptr) : surface(screen) {}
  ScreenDrawings all;
  NotingSurface surface;
  StandingDrawings d{all, surface};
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
  Record r;
  StandingDrawings& d = r.d;
  d.Toggle(c.first, c.a.x1, c.a.y1, c.a.x2, c.a.y2);
  ASSERT_EQ(d.Count(), 1u);
  d.Toggle(c.second, c.b.x1, c.b.y1, c.b.x2, c.b.y2);
  EXPECT_EQ(d.Count(), c.erases ? 0u : 2u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pens, PairTest, ::testing::ValuesIn(kPairs));

TEST(StandingDrawingsTest, OnlyInvertingPensThatDrawSomethingAreRecorded) {
  Record r;
  StandingDrawings& d = r.d;
  gfx::Pen copy;
  copy.width = 5;
  d.Toggle(copy, 10, 10, 90, 60);
  d.Toggle(NotPen(1, gfx::PenStyle::kClear), 10, 10, 90, 60);
  EXPECT_TRUE(d.Empty());
}

TEST(StandingDrawingsTest, ErasingAnOlderDrawingLeavesTheOthersStanding) {
  Record r;
  StandingDrawings& d = r.d;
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
  Record r;
  StandingDrawings& d = r.d;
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
  Record r(screen.get());
  StandingDrawings& d = r.d;
  d.Toggle(NotPen(1 << 30, gfx::PenStyle::kSolid), -2147483647, -2147483647, 2147483647,
           2147483647);
  d.Toggle(NotPen(3, gfx::PenStyle::kSolid), 2147483600, 5, 2147483647, 50);
  EXPECT_EQ(d.Count(), 2u);
  d.Reapply({0, 0, 200, 100}, platform::kNoWindow);
  EXPECT_EQ(desk.ClippedScreenDraws(), 1) << "only the first can reach the screen";
}

// A drawing is erased the way it shows, whatever the backend would show a new one as now:
// the compositor may have started or stopped in between.
TEST(StandingDrawingsTest, TheErasingDrawTakesTheWayTheDrawingShows) {
  struct Case {
    const char* name;
    bool overlay_at_draw;
    bool overlay_at_erase;
    gfx::PenMode mode;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {.name = "inverted",
       .overlay_at_draw = false,
       .overlay_at_erase = false,
       .mode = gfx::PenMode::kNot,
       .log = {"invert 10,10,90,60", "invert 90,60,10,10"}},
      {.name = "by an overlay",
       .overlay_at_draw = true,
       .overlay_at_erase = true,
       .mode = gfx::PenMode::kNot,
       .log = {"overlay 10,10,90,60", "overlay gone"}},
      {.name = "by an overlay, the compositor gone before the erase",
       .overlay_at_draw = true,
       .overlay_at_erase = false,
       .mode = gfx::PenMode::kNot,
       .log = {"overlay 10,10,90,60", "overlay gone"}},
      {.name = "inverted, a compositor come before the erase",
       .overlay_at_draw = false,
       .overlay_at_erase = true,
       .mode = gfx::PenMode::kNot,
       .log = {"invert 10,10,90,60", "invert 90,60,10,10"}},
      {.name = "a copying pen, painted twice and never standing",
       .overlay_at_draw = true,
       .overlay_at_erase = true,
       .mode = gfx::PenMode::kCopy,
       .log = {"paint 10,10,90,60", "paint 90,60,10,10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record r;
    gfx::Pen pen = NotPen(5, gfx::PenStyle::kDash);
    pen.mode = c.mode;
    r.surface.overlays = c.overlay_at_draw;
    r.d.Draw(pen, 10, 10, 90, 60);
    EXPECT_EQ(r.d.Count(), c.mode == gfx::PenMode::kNot ? 1u : 0u);
    r.surface.overlays = c.overlay_at_erase;
    r.d.Draw(pen, 90, 60, 10, 10);
    EXPECT_TRUE(r.d.Empty());
    EXPECT_EQ(r.surface.log, c.log);
  }
}

TEST(StandingDrawingsTest, OnlyInvertedDrawingsThatMayMeetThePresentAreDrawnAgain) {
  Record r;
  const gfx::Pen pen = NotPen(1, gfx::PenStyle::kDashDot);
  r.d.Draw(pen, 10, 10, 90, 60);      // across the clip
  r.d.Draw(pen, 300, 300, 390, 360);  // away from it
  r.surface.overlays = true;
  r.d.Draw(pen, 20, 20, 80, 50);  // across it, shown by an overlay above every window
  r.surface.log.clear();
  r.d.Reapply({0, 50, 200, 70}, kNoWindow);
  EXPECT_EQ(r.surface.log, std::vector<std::string>{"clipped 10,10,90,60 in 0,50,200,70"});
  r.surface.log.clear();
  r.d.Reapply({0, 50, 0, 70}, kNoWindow);
  EXPECT_TRUE(r.surface.log.empty()) << "an empty clip";
}

// A present is told in client pixels; the drawings are put back over the part of it that lies
// inside the client area, in screen pixels, for every canvas open.
TEST(ScreenDrawingsTest, APresentPutsBackTheDrawingsOfEveryCanvasOverWhatItCovered) {
  ScreenDrawings all;
  NotingSurface first_surface, second_surface;
  StandingDrawings first(all, first_surface), second(all, second_surface);
  const gfx::Pen pen = NotPen(1, gfx::PenStyle::kDashDot);
  const Rect client{100, 100, 400, 300};
  all.AfterPresent({0, 0, 300, 200}, client, 7);
  EXPECT_TRUE(first_surface.log.empty()) << "nothing stands";
  first.Draw(pen, 50, 150, 500, 400);
  second.Draw(pen, 50, 150, 500, 400);
  EXPECT_EQ(all.StandingCount(), 2u);
  all.AfterPresent({-10, 50, 500, 60}, client, 7);
  const std::vector<std::string> want = {"invert 50,150,500,400",
                                         "clipped 50,150,500,400 in 100,150,400,160"};
  EXPECT_EQ(first_surface.log, want);
  EXPECT_EQ(second_surface.log, want);
  first_surface.log.clear();
  all.AfterPresent({300, 0, 400, 200}, client, 7);
  EXPECT_TRUE(first_surface.log.empty()) << "the present lay outside the client area";
}

// The end of the program erases everything standing, newest first, and nothing draws after
// it: neither the canvases open then nor one opened later.
TEST(ScreenDrawingsTest, TheEndErasesEverythingAndNoCanvasDrawsAfterIt) {
  ScreenDrawings all;
  NotingSurface surface;
  StandingDrawings d(all, surface);
  const gfx::Pen pen = NotPen(1, gfx::PenStyle::kSolid);
  d.Draw(pen, 0, 0, 10, 10);
  surface.overlays = true;
  d.Draw(pen, 0, 0, 20, 20);
  surface.overlays = false;
  d.Draw(pen, 0, 0, 30, 30);
  surface.log.clear();
  all.EndAll();
  EXPECT_EQ(surface.log,
            (std::vector<std::string>{"invert 0,0,30,30", "overlay gone", "invert 0,0,10,10"}));
  EXPECT_EQ(all.StandingCount(), 0u);
  surface.log.clear();
  d.Draw(pen, 0, 0, 10, 10);
  gfx::Pen copy = pen;
  copy.mode = gfx::PenMode::kCopy;
  d.Draw(copy, 0, 0, 10, 10);
  NotingSurface later_surface;
  StandingDrawings later(all, later_surface);
  later.Draw(pen, 0, 0, 10, 10);
  EXPECT_TRUE(surface.log.empty());
  EXPECT_TRUE(later_surface.log.empty());
  EXPECT_TRUE(later.Closed());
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
}  // namespace platform
