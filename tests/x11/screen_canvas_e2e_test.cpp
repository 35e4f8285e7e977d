// Inverting rectangles on the desktop: drawn twice, the screen is as before.
#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <X11/extensions/shape.h>

#include <thread>

#include "e2e_support.h"
#include "gfx/draw.h"
#include "platform/x11/x11_screen_canvas.h"

namespace kest::xtest {
namespace {

struct PenCase {
  const char* name;
  gfx::Pen pen;
  int x1, y1, x2, y2;
};

const PenCase kCases[] = {
    // The picker's outline: 5 pixels wide, dashed (drawn solid at that width), over testwin.
    {"outline", NotPen(5, gfx::PenStyle::kDash), 80, 60, 430, 350},
    // The measuring band: one pixel, dash-dot, corners in any order.
    {"band", NotPen(1, gfx::PenStyle::kDashDot), 600, 500, 150, 90},
    // Partly off the screen.
    {"off screen", NotPen(5, gfx::PenStyle::kDash), -20, 100, 500, 900},
    // Wholly outside: nothing to draw, nothing to fail.
    {"outside", NotPen(5, gfx::PenStyle::kDash), -300, -300, -100, -100},
    // Without extent, as the band is at its start.
    {"point", NotPen(1, gfx::PenStyle::kDashDot), 300, 300, 300, 300},
};

class ScreenCanvasTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer(WindowManager::kOpenbox); }
  static void TearDownTestSuite() { delete server_; }
  void SetUp() override {
    win_ = TestWin::Start();
    plat_ = std::make_unique<platform::x11::X11Platform>();
    dpy_ = XOpenDisplay(nullptr);
    ASSERT_NE(dpy_, nullptr);
  }
  void TearDown() override {
    plat_.reset();
    if (dpy_) XCloseDisplay(dpy_);
  }
  // The screen once the platform's requests are done (its draws are only flushed, and the
  // server may serve our own connection first).
  std::vector<unsigned long> Capture() {
    XSync(plat_->Conn().dpy(), False);
    return CaptureRoot(dpy_);
  }
  // The screen once nothing changes any more (openbox repaints frames as the focus moves
  // after testwin came up).
  std::vector<unsigned long> QuietCapture() {
    return kest::waits::UntilSteady([&] { return Capture(); }).value;
  }
  // Every pixel of the spans inverted, every other pixel as before.
  void ExpectInvertedExactly(const std::vector<unsigned long>& before,
                             const std::vector<unsigned long>& after, const gfx::SpanList& spans,
                             const char* name) {
    std::vector<char> in_spans(before.size(), 0);
    for (const gfx::Span& s : spans) {
      if (s.y < 0 || s.y >= 768) continue;
      for (int x = std::max(s.x0, 0); x < std::min(s.x1, 1024); ++x) in_spans[s.y * 1024 + x] = 1;
    }
    int wrong = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
      unsigned long want = in_spans[i] ? (~before[i] & 0xFFFFFF) : before[i];
      wrong += (after[i] & 0xFFFFFF) != want;
    }
    EXPECT_EQ(wrong, 0) << name;
  }
  static XServer* server_;
  TestWin win_;
  std::unique_ptr<platform::x11::X11Platform> plat_;
  Display* dpy_ = nullptr;
};
XServer* ScreenCanvasTest::server_ = nullptr;

TEST_F(ScreenCanvasTest, DrawingTwiceRestoresTheScreenBitForBit) {
  auto canvas = plat_->GetDesktop().OpenScreenCanvas();
  for (const PenCase& c : kCases) {
    auto before = QuietCapture();
    canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
    auto between = Capture();
    canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
    auto after = Capture();
    ASSERT_EQ(before.size(), 1024u * 768u);
    bool visible = false;
    for (const gfx::Span& sp : gfx::RectangleFrameSpans(c.pen, c.x1, c.y1, c.x2, c.y2)) {
      visible = visible || (sp.y >= 0 && sp.y < 768 && sp.x1 > 0 && sp.x0 < 1024);
    }
    EXPECT_EQ(between != before, visible) << c.name;
    // The very pixels gfx computes for the pen, inverted over windows and desktop alike.
    ExpectInvertedExactly(before, between, gfx::RectangleFrameSpans(c.pen, c.x1, c.y1, c.x2, c.y2),
                          c.name);
    EXPECT_EQ(after, before) << c.name;
  }
}

TEST_F(ScreenCanvasTest, AnImportCaptureIsIdenticalAfterTheErasingDraw) {
  // The same check through ImageMagick, as the programs' end-to-end tests read the screen.
  auto canvas = plat_->GetDesktop().OpenScreenCanvas();
  const PenCase& c = kCases[0];
  QuietCapture();
  char dir[] = "/tmp/kest_x11_shots_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string before = std::string(dir) + "/before.ppm",
              between = std::string(dir) + "/between.ppm", after = std::string(dir) + "/after.ppm";
  ASSERT_EQ(RunTool({"import", "-window", "root", before}).status, 0);
  canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
  ASSERT_EQ(RunTool({"import", "-window", "root", between}).status, 0);
  canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
  ASSERT_EQ(RunTool({"import", "-window", "root", after}).status, 0);
  auto same = [](const std::string& a, const std::string& b) {
    return RunTool({"cmp", "-s", a, b}).status == 0;
  };
  EXPECT_FALSE(same(before, between));
  EXPECT_TRUE(same(before, after));
  RunTool({"rm", "-rf", dir});
}

// A compositing manager owns _NET_WM_CM_S0; the test plays one.
// What a canvas leaves standing goes when the canvas closes, or when the program ends; after
// the end no canvas draws, neither one open then nor one opened later. The program's end
// comes last: it holds for the platform's whole life.
TEST_F(ScreenCanvasTest, ClosingTheCanvasOrEndingTheProgramErasesWhatStands) {
  const PenCase& c = kCases[0];
  for (const bool end : {false, true}) {
    SCOPED_TRACE(end ? "the program ends" : "the canvas closes");
    const auto before = QuietCapture();
    auto canvas = plat_->GetDesktop().OpenScreenCanvas();
    canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
    canvas->Rectangle(c.pen, c.x1 + 7, c.y1 + 7, c.x2, c.y2);
    ASSERT_NE(Capture(), before);
    if (end) {
      plat_->GetDesktop().EndScreenDrawing();
      EXPECT_EQ(Capture(), before);
      canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
      auto later = plat_->GetDesktop().OpenScreenCanvas();
      later->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
      EXPECT_EQ(Capture(), before) << "drawn after the end";
    }
    canvas.reset();
    EXPECT_EQ(Capture(), before);
  }
}

// Where the root is not what the screen shows: a compositing manager (the test plays one),
// or an XWayland server, which the platform is told it talks to (the drawing path that
// follows from the server's answer, on a server that can be read back).
struct NotOnTheRoot {
  const char* name;
  bool compositing_manager;
  platform::DesktopReach reach;
};
const NotOnTheRoot kNotOnTheRoot[] = {
    {.name = "CompositingManager",
     .compositing_manager = true,
     .reach = platform::DesktopReach::kWhole},
    {.name = "XWayland",
     .compositing_manager = false,
     .reach = platform::DesktopReach::kX11WindowsOnly},
};

class CompositingTest : public ScreenCanvasTest,
                        public ::testing::WithParamInterface<NotOnTheRoot> {
 protected:
  void SetUp() override {
    ScreenCanvasTest::SetUp();
    plat_.reset();
    plat_ = std::make_unique<platform::x11::X11Platform>(
        platform::x11::X11Options{.reach = GetParam().reach});
    if (GetParam().compositing_manager) {
      owner_ = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
      XSetSelectionOwner(dpy_, XInternAtom(dpy_, "_NET_WM_CM_S0", False), owner_, CurrentTime);
      XSync(dpy_, False);
    }
  }
  void TearDown() override {
    if (owner_) XDestroyWindow(dpy_, owner_);
    XSync(dpy_, False);
    ScreenCanvasTest::TearDown();
  }
  std::vector<Window> RootChildren() {
    XSync(plat_->Conn().dpy(), False);
    Window r, p;
    Window* c = nullptr;
    unsigned n = 0;
    XQueryTree(dpy_, DefaultRootWindow(dpy_), &r, &p, &c, &n);
    std::vector<Window> out(c, c + n);
    if (c) XFree(c);
    return out;
  }
  Window owner_ = 0;
};

TEST_P(CompositingTest, ClickThroughOverlaysShowThePixelsAndGoOnTheSecondDraw) {
  auto canvas = plat_->GetDesktop().OpenScreenCanvas();
  Visual* v = DefaultVisual(dpy_, DefaultScreen(dpy_));
  unsigned long magenta = v->red_mask | v->blue_mask;
  for (const PenCase& c : kCases) {
    gfx::SpanList spans = gfx::RectangleFrameSpans(c.pen, c.x1, c.y1, c.x2, c.y2);
    bool visible = false;
    for (const gfx::Span& sp : spans) {
      visible = visible || (sp.y >= 0 && sp.y < 768 && sp.x1 > 0 && sp.x0 < 1024);
    }
    if (!visible) {
      // Nothing on the screen: no overlay, and the erasing draw must not remove another.
      auto windows = RootChildren();
      canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
      canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
      EXPECT_EQ(RootChildren(), windows) << c.name;
      continue;
    }
    auto before = QuietCapture();
    auto windows_before = RootChildren();
    canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
    auto between = Capture();
    auto windows_between = RootChildren();
    ASSERT_EQ(windows_between.size(), windows_before.size() + 1) << c.name;
    Window overlay = windows_between.back();  // on top
    // Exactly the pen's pixels show the overlay colour; the rest of the screen is untouched.
    std::vector<char> in_spans(before.size(), 0);
    for (const gfx::Span& s : spans) {
      if (s.y < 0 || s.y >= 768) continue;
      for (int x = std::max(s.x0, 0); x < std::min(s.x1, 1024); ++x) in_spans[s.y * 1024 + x] = 1;
    }
    int wrong = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
      wrong += (between[i] & 0xFFFFFF) != (in_spans[i] ? magenta : before[i] & 0xFFFFFF);
    }
    EXPECT_EQ(wrong, 0) << c.name;
    // Click-through: an empty input shape, and never found by the desktop service.
    int count = -1, ordering = 0;
    XRectangle* input = XShapeGetRectangles(dpy_, overlay, ShapeInput, &count, &ordering);
    if (input) XFree(input);
    EXPECT_EQ(count, 0) << c.name;
    const gfx::Span& on = spans[spans.size() / 2];
    if (on.y >= 0 && on.y < 768 && on.x0 >= 0 && on.x0 < 1024) {
      EXPECT_NE(plat_->GetDesktop().WindowFromPoint({on.x0, on.y}), overlay) << c.name;
    }
    // Another rectangle does not erase this one.
    canvas->Rectangle(c.pen, c.x1 + 1, c.y1, c.x2, c.y2);
    EXPECT_EQ(RootChildren().size(), windows_before.size() + 2) << c.name;
    canvas->Rectangle(c.pen, c.x1 + 1, c.y1, c.x2, c.y2);
    canvas->Rectangle(c.pen, c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(RootChildren(), windows_before) << c.name;
    // What lay under the overlays is repainted by the server and the window manager.
    EXPECT_TRUE(Eventually([&] { return Capture() == before; }, 2s)) << c.name;
  }
}

TEST_P(CompositingTest, ClosingTheCanvasTakesItsOverlaysAway) {
  auto windows_before = RootChildren();
  auto canvas = plat_->GetDesktop().OpenScreenCanvas();
  canvas->Rectangle(kCases[1].pen, 10, 10, 200, 200);
  EXPECT_EQ(RootChildren().size(), windows_before.size() + 1);
  canvas.reset();
  XSync(dpy_, False);
  EXPECT_EQ(RootChildren(), windows_before);
}

INSTANTIATE_TEST_SUITE_P(NotOnTheRoot, CompositingTest, ::testing::ValuesIn(kNotOnTheRoot),
                         [](const ::testing::TestParamInfo<NotOnTheRoot>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace kest::xtest
