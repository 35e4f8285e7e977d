// Inverting drawings on the root while another client paints under them: after each kind of
// repaint the drawing stands whole over what the client painted, and its erasing draw leaves
// exactly what the client painted. The other client is a second connection of the test's own.
#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <functional>
#include <thread>

#include "e2e_support.h"
#include "gfx/draw.h"
#include "platform/x11/x11_pixels.h"
#include "platform/x11/x11_root_ink.h"
#include "platform/x11/x11_screen_canvas.h"

namespace kest::xtest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr unsigned long kWindowColour = 0xD0D0D0;

// The drawing stands inside the other client's window F at (100, 100), 300 x 200.
const gfx::Pen kOutline = NotPen(5, gfx::PenStyle::kDash);
constexpr int kX1 = 150, kY1 = 150, kX2 = 350, kY2 = 250;

// Every pixel of the spans the inverse of `base`, every other pixel as in `base`.
int WrongPixels(const std::vector<unsigned long>& base, const std::vector<unsigned long>& shot,
                const gfx::SpanList* spans) {
  std::vector<char> in_spans(base.size(), 0);
  if (spans) {
    for (const gfx::Span& s : *spans) {
      if (s.y < 0 || s.y >= kHeight) continue;
      for (int x = std::max(s.x0, 0); x < std::min(s.x1, kWidth); ++x) {
        in_spans[s.y * kWidth + x] = 1;
      }
    }
  }
  int wrong = 0;
  for (std::size_t i = 0; i < base.size() && i < shot.size(); ++i) {
    const unsigned long want = in_spans[i] ? (~base[i] & 0xFFFFFF) : base[i] & 0xFFFFFF;
    wrong += (shot[i] & 0xFFFFFF) != want;
  }
  return wrong + static_cast<int>(base.size() != shot.size());
}

class RootInkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer(WindowManager::kNone); }
  static void TearDownTestSuite() { delete server_; }
  void SetUp() override {
    plat_ = std::make_unique<platform::x11::X11Platform>();
    other_ = XOpenDisplay(nullptr);
    ASSERT_NE(other_, nullptr);
    f_ = Window(100, 100, 300, 200, kWindowColour);
    XSync(other_, False);
  }
  void TearDown() override {
    plat_.reset();
    if (other_) XCloseDisplay(other_);
  }
  // A window of the other client, not managed (there is no window manager), mapped.
  ::Window Window(int x, int y, int w, int h, unsigned long colour) {
    XSetWindowAttributes a{};
    a.background_pixel = colour;
    a.override_redirect = True;
    ::Window win = XCreateWindow(other_, DefaultRootWindow(other_), x, y, static_cast<unsigned>(w),
                                 static_cast<unsigned>(h), 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWBackPixel | CWOverrideRedirect, &a);
    XMapWindow(other_, win);
    XSync(other_, False);
    return win;
  }
  std::vector<unsigned long> Capture() {
    XSync(plat_->Conn().dpy(), False);
    XSync(other_, False);
    return CaptureRoot(other_);
  }
  // Lets the platform hear of the other client's damage, as its event loop would.
  void Pump() {
    XSync(other_, False);
    for (int i = 0; i < 5; ++i) {
      plat_->Loop().ProcessPending();
      std::this_thread::sleep_for(20ms);
    }
  }
  void Fill(::Window w, unsigned long colour, const std::vector<XPoint>& polygon) {
    GC gc = XCreateGC(other_, w, 0, nullptr);
    XSetForeground(other_, gc, colour);
    XFillPolygon(other_, w, gc, const_cast<XPoint*>(polygon.data()),
                 static_cast<int>(polygon.size()), Complex, CoordModeOrigin);
    XFreeGC(other_, gc);
    XSync(other_, False);
  }

  static XServer* server_;
  std::unique_ptr<platform::x11::X11Platform> plat_;
  Display* other_ = nullptr;
  ::Window f_ = 0;
};
XServer* RootInkTest::server_ = nullptr;

class RootInkRepaintTest : public RootInkTest {
 public:
  using RootInkTest::Fill;
  using RootInkTest::Window;
  ::Window F() const { return f_; }
  Display* Other() const { return other_; }
};

// What the other client does while the drawing stands. `before` runs first (with no drawing
// standing, and again to see what the screen is without the drawing).
struct Repaint {
  const char* name;
  std::function<void(RootInkRepaintTest&, std::vector<::Window>&)> before;
  std::function<void(RootInkRepaintTest&, std::vector<::Window>&)> paint;
};

const Repaint kRepaints[] = {
    // The whole window painted again with its background.
    {"cleared",
     {},
     [](RootInkRepaintTest& t, std::vector<::Window>&) { XClearWindow(t.Other(), t.F()); }},
    // A thin sliver, the same colour as the window: damage reported for its bounding box,
    // the whole window, but only the sliver's pixels painted over.
    {"sliver",
     {},
     [](RootInkRepaintTest& t, std::vector<::Window>&) {
       t.Fill(t.F(), kWindowColour, {{0, 199}, {299, 0}, {299, 6}, {6, 199}});
     }},
    // New content: a triangle of another colour over the outline's corner.
    {"new content",
     {},
     [](RootInkRepaintTest& t, std::vector<::Window>&) {
       t.Fill(t.F(), 0x3366CC, {{0, 0}, {120, 0}, {0, 90}});
     }},
    // A window over the outline goes away; it was coloured so that its inverse is exactly
    // what lies under it, the pixels alone cannot show it went.
    {"window above unmapped",
     [](RootInkRepaintTest& t, std::vector<::Window>& made) {
       made.push_back(t.Window(60, 250, 200, 120, ~kWindowColour & 0xFFFFFF));
     },
     [](RootInkRepaintTest& t, std::vector<::Window>& made) {
       XDestroyWindow(t.Other(), made.back());
       made.pop_back();
     }},
};

enum class Erase { kAfterTheLoopHeard, kAtOnce };

TEST_F(RootInkRepaintTest, TheErasingDrawLeavesWhatTheOtherClientPainted) {
  ASSERT_TRUE(plat_->Ink().Tracking()) << "Xvfb offers DAMAGE and XFixes";
  auto canvas = plat_->GetDesktop().OpenScreenCanvas();
  const gfx::SpanList spans = gfx::RectangleFrameSpans(kOutline, kX1, kY1, kX2, kY2);
  for (const Repaint& r : kRepaints) {
    for (Erase erase : {Erase::kAfterTheLoopHeard, Erase::kAtOnce}) {
      SCOPED_TRACE(std::string(r.name) +
                   (erase == Erase::kAtOnce ? ", erased at once" : ", erased later"));
      std::vector<::Window> made;
      // What the screen shows after the repaint, without any drawing.
      if (r.before) r.before(*this, made);
      XClearWindow(other_, f_);
      r.paint(*this, made);
      const std::vector<unsigned long> want = Capture();
      for (::Window w : made) XDestroyWindow(other_, w);
      made.clear();

      XClearWindow(other_, f_);
      if (r.before) r.before(*this, made);
      Pump();
      canvas->Rectangle(kOutline, kX1, kY1, kX2, kY2);
      r.paint(*this, made);
      XSync(other_, False);  // painted before the erasing draw reaches the server
      if (erase == Erase::kAfterTheLoopHeard) {
        Pump();
        // The outline whole again over what was painted, and nothing else changed.
        EXPECT_EQ(WrongPixels(want, Capture(), &spans), 0);
      }
      canvas->Rectangle(kOutline, kX1, kY1, kX2, kY2);
      EXPECT_EQ(WrongPixels(want, Capture(), nullptr), 0);
      EXPECT_FALSE(plat_->Ink().Standing());
      for (::Window w : made) XDestroyWindow(other_, w);
      Pump();
    }
  }
}

// Our own window presents new pixels under the standing band, and its present draws the band
// again over them: none of that is another client's repaint, so the loop hearing of its damage
// changes nothing. Another client may paint into our window right after the present; it
// paints the presented pixels there.
TEST_F(RootInkTest, OurOwnPresentUnderTheDrawingIsNotTakenForAnotherClientsRepaint) {
  RecordingListener l;
  auto window =
      plat_->CreateNativeWindow({.frame = platform::FrameStyle::kNone, .minimize_box = false}, &l);
  l.window = window.get();
  l.buffer = gfx::Image(200, 150);
  l.buffer.Fill(0x406080);
  window->SetClientRect(platform::Rect::FromSize(300, 250, 200, 150));
  window->Show(platform::ShowAnimation::kNone, l.buffer);
  window->Present(l.buffer, l.buffer.Bounds());
  Pump();

  const gfx::Color kChanged = 0xC0A020;
  gfx::Image changed(200, 150);
  changed.Fill(kChanged);
  // What the screen shows with the new pixels and no drawing.
  window->Present(changed, changed.Bounds());
  const std::vector<unsigned long> want = Capture();
  Visual* v = DefaultVisual(other_, DefaultScreen(other_));
  const unsigned long changed_pixel =
      platform::x11::PixelFormat(v->red_mask, v->green_mask, v->blue_mask).ToVisual(kChanged);

  auto canvas = plat_->GetDesktop().OpenScreenCanvas();
  const gfx::Pen band = NotPen(1, gfx::PenStyle::kDashDot);
  const int x1 = 250, y1 = 200, x2 = 450, y2 = 330;
  const gfx::SpanList spans = gfx::RectangleFrameSpans(band, x1, y1, x2, y2);
  for (bool painted_between : {false, true}) {
    SCOPED_TRACE(painted_between ? "painted into between" : "nothing between");
    window->Present(l.buffer, l.buffer.Bounds());
    Pump();
    canvas->Rectangle(band, x1, y1, x2, y2);
    window->Present(changed, changed.Bounds());
    if (painted_between) {
      GC gc = XCreateGC(other_, window->Id(), 0, nullptr);
      XSetForeground(other_, gc, changed_pixel);
      XFillRectangle(other_, window->Id(), gc, 0, 0, 200, 150);
      XFreeGC(other_, gc);
      XSync(other_, False);
    }
    Pump();
    EXPECT_EQ(WrongPixels(want, Capture(), &spans), 0);
    canvas->Rectangle(band, x1, y1, x2, y2);
    EXPECT_EQ(WrongPixels(want, Capture(), nullptr), 0);
  }
}

// One of our windows moves under the standing band: the server carries its pixels along,
// inverted ones included; after the erasing draw it shows only what it presented.
TEST_F(RootInkTest, OurWindowMovedUnderTheDrawingCarriesNoInvertedPixelsAway) {
  RecordingListener l;
  auto window =
      plat_->CreateNativeWindow({.frame = platform::FrameStyle::kNone, .minimize_box = false}, &l);
  l.window = window.get();
  l.buffer = gfx::Image(200, 150);
  l.buffer.Fill(0x406080);
  const platform::Rect from = platform::Rect::FromSize(300, 250, 200, 150);
  const platform::Rect to = platform::Rect::FromSize(340, 280, 200, 150);
  window->SetClientRect(to);
  window->Show(platform::ShowAnimation::kNone, l.buffer);
  window->Present(l.buffer, l.buffer.Bounds());
  Pump();
  const std::vector<unsigned long> want = Capture();
  window->SetClientRect(from);
  Pump();

  auto canvas = plat_->GetDesktop().OpenScreenCanvas();
  const gfx::Pen band = NotPen(1, gfx::PenStyle::kDashDot);
  const int x1 = 250, y1 = 200, x2 = 450, y2 = 330;
  canvas->Rectangle(band, x1, y1, x2, y2);
  window->SetClientRect(to);
  Pump();
  const gfx::SpanList spans = gfx::RectangleFrameSpans(band, x1, y1, x2, y2);
  EXPECT_EQ(WrongPixels(want, Capture(), &spans), 0);
  canvas->Rectangle(band, x1, y1, x2, y2);
  EXPECT_EQ(WrongPixels(want, Capture(), nullptr), 0);
}

// Nothing standing: nothing grabbed, nothing listened to.
TEST_F(RootInkTest, OnlyWhileADrawingStandsIsTheRootWatched) {
  platform::x11::RootInk& ink = plat_->Ink();
  auto canvas = plat_->GetDesktop().OpenScreenCanvas();
  EXPECT_FALSE(ink.Standing());
  const gfx::Pen band = NotPen(1, gfx::PenStyle::kDashDot);
  canvas->Rectangle(band, 10, 10, 60, 40);
  EXPECT_TRUE(ink.Standing());
  std::size_t covered = 0;
  for (const gfx::Span& s : gfx::RectangleFrameSpans(band, 10, 10, 60, 40)) {
    covered += static_cast<std::size_t>(s.x1 - s.x0);
  }
  EXPECT_EQ(ink.PixelCount(), covered);
  canvas->Rectangle(band, 10, 10, 60, 40);
  EXPECT_FALSE(ink.Standing());
  XWindowAttributes a{};
  XGetWindowAttributes(plat_->Conn().dpy(), plat_->Conn().root(), &a);
  EXPECT_EQ(a.your_event_mask & SubstructureNotifyMask, 0);
}

// A server without DAMAGE: drawings are drawn and erased as they always were, and nothing
// is remembered or listened to.
TEST(RootInkWithoutDamage, DrawingTwiceStillRestoresTheScreen) {
  XServer server(WindowManager::kNone, kWidth, kHeight, {"-extension", "DAMAGE"});
  platform::x11::X11Platform plat;
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(plat.Ink().Tracking());
  auto canvas = plat.GetDesktop().OpenScreenCanvas();
  XSync(plat.Conn().dpy(), False);
  const std::vector<unsigned long> before = CaptureRoot(other);
  canvas->Rectangle(kOutline, kX1, kY1, kX2, kY2);
  XSync(plat.Conn().dpy(), False);
  const gfx::SpanList spans = gfx::RectangleFrameSpans(kOutline, kX1, kY1, kX2, kY2);
  EXPECT_EQ(WrongPixels(before, CaptureRoot(other), &spans), 0);
  EXPECT_FALSE(plat.Ink().Standing());
  canvas->Rectangle(kOutline, kX1, kY1, kX2, kY2);
  XSync(plat.Conn().dpy(), False);
  EXPECT_EQ(WrongPixels(before, CaptureRoot(other), nullptr), 0);
  XWindowAttributes a{};
  XGetWindowAttributes(plat.Conn().dpy(), plat.Conn().root(), &a);
  EXPECT_EQ(a.your_event_mask & SubstructureNotifyMask, 0);
  canvas.reset();
  XCloseDisplay(other);
}

}  // namespace
}  // namespace kest::xtest
