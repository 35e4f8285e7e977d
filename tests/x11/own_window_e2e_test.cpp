// Our own windows on Xvfb with openbox, made in the test process where the test must see
// what the window reports.
#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <X11/Xatom.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "e2e_support.h"

namespace kest::xtest {
namespace {

using platform::FrameStyle;
using platform::Point;
using platform::Rect;

// In-process windows, for what the test must see from inside.
class OwnWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer(WindowManager::kOpenbox); }
  static void TearDownTestSuite() { delete server_; }
  static XServer* server_;
  void SetUp() override {
    plat_ = std::make_unique<platform::x11::X11Platform>();
    dpy_ = XOpenDisplay(nullptr);
    ASSERT_NE(dpy_, nullptr);
  }
  void TearDown() override {
    windows_.clear();
    plat_.reset();
    if (dpy_) XCloseDisplay(dpy_);
  }
  platform::NativeWindow& Make(RecordingListener& l, platform::WindowStyle style, Rect r,
                               gfx::Color fill = 0xC0C0C0) {
    windows_.push_back(plat_->CreateNativeWindow(style, &l));
    platform::NativeWindow& w = *windows_.back();
    l.window = &w;
    l.buffer = gfx::Image(r.Width(), r.Height());
    l.buffer.Fill(fill);
    w.SetClientRect(r);
    return w;
  }
  unsigned long PixelAt(int x, int y) {
    XSync(plat_->Conn().dpy(), False);  // our requests done before the other connection reads
    XImage* img = XGetImage(dpy_, DefaultRootWindow(dpy_), x, y, 1, 1, AllPlanes, ZPixmap);
    unsigned long p = img ? XGetPixel(img, 0, 0) : 0;
    if (img) XDestroyImage(img);
    return p;
  }
  platform::EventLoop& loop() { return plat_->Loop(); }

  std::unique_ptr<platform::x11::X11Platform> plat_;
  std::vector<std::unique_ptr<platform::NativeWindow>> windows_;
  Display* dpy_ = nullptr;
};
XServer* OwnWindowTest::server_ = nullptr;

TEST_F(OwnWindowTest, PresentGivesTheVisualsRedWithAndWithoutSharedMemory) {
  for (auto shm : {platform::x11::ShmUse::kWhereAvailable, platform::x11::ShmUse::kNever}) {
    windows_.clear();
    plat_ = std::make_unique<platform::x11::X11Platform>(platform::x11::X11Options{nullptr, shm});
    RecordingListener l;
    platform::NativeWindow& w = Make(l, {.frame = FrameStyle::kNone, .minimize_box = false},
                                     Rect::FromSize(50, 400, 64, 48), gfx::MakeColor(255, 0, 0));
    w.Show(platform::ShowAnimation::kNone, l.buffer);
    w.Present(l.buffer, l.buffer.Bounds());
    Visual* v = DefaultVisual(dpy_, DefaultScreen(dpy_));
    EXPECT_EQ(PixelAt(60, 410) & 0xFFFFFF, v->red_mask)
        << static_cast<int>(shm) << RunTool({"xwininfo", "-id", std::to_string(w.Id())}).out;
    // Only the dirty part is put: a blue corner appears, the rest stays red.
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) l.buffer.SetPixel(x, y, gfx::MakeColor(0, 0, 255));
    }
    l.buffer.SetPixel(20, 20, gfx::MakeColor(0, 0, 255));
    w.Present(l.buffer, {0, 0, 8, 8});
    EXPECT_EQ(PixelAt(52, 402) & 0xFFFFFF, v->blue_mask);
    EXPECT_EQ(PixelAt(70, 420) & 0xFFFFFF, v->red_mask);
  }
}

TEST_F(OwnWindowTest, TheWindowAppearsWithThePictureShowIsGivenAndAsksNothingBack) {
  // A framed window waits for the window manager, a popup shows with its map; either puts
  // the picture it was given, through shared memory or not, and not what was presented
  // before the first show.
  struct Case {
    FrameStyle frame;
    platform::x11::ShmUse shm;
  };
  const Case cases[] = {
      // The popups first: a window manager letting go of a framed window destroyed just
      // before may still be restacking when a popup's pixels are read back.
      {.frame = FrameStyle::kPopup, .shm = platform::x11::ShmUse::kWhereAvailable},
      {.frame = FrameStyle::kPopup, .shm = platform::x11::ShmUse::kNever},
      {.frame = FrameStyle::kNone, .shm = platform::x11::ShmUse::kWhereAvailable},
      {.frame = FrameStyle::kNone, .shm = platform::x11::ShmUse::kNever},
  };
  int left = 150;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(c.frame) << " " << static_cast<int>(c.shm));
    // Each in a place of its own, clear of where the one before was destroyed.
    left += 80;
    windows_.clear();
    plat_ = std::make_unique<platform::x11::X11Platform>(platform::x11::X11Options{nullptr, c.shm});
    RecordingListener l;
    platform::NativeWindow& w = Make(l, {.frame = c.frame, .minimize_box = false},
                                     Rect::FromSize(left, 400, 64, 48), gfx::MakeColor(255, 0, 0));
    w.Present(l.buffer, l.buffer.Bounds());  // superseded by the picture
    gfx::Image picture(64, 48);
    picture.Fill(gfx::MakeColor(0, 255, 0));
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) picture.SetPixel(x, y, gfx::MakeColor(0, 0, 255));
    }
    w.Show(platform::ShowAnimation::kNone, picture);
    EXPECT_TRUE(l.events.empty()) << l.events.front();
    Visual* v = DefaultVisual(dpy_, DefaultScreen(dpy_));
    EXPECT_EQ(PixelAt(left + 2, 402) & 0xFFFFFF, v->blue_mask);
    EXPECT_EQ(PixelAt(left + 20, 420) & 0xFFFFFF, v->green_mask);
  }
}

TEST_F(OwnWindowTest, GrowFromCentreShowsTheWholeWindowWhenShowReturns) {
  RecordingListener l;
  platform::NativeWindow& w = Make(l, {.frame = FrameStyle::kNone, .minimize_box = false},
                                   Rect::FromSize(230, 140, 564, 467), gfx::MakeColor(0, 0, 255));
  auto start = std::chrono::steady_clock::now();
  w.Show(platform::ShowAnimation::kGrowFromCentre, l.buffer);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 190ms);  // the animation runs its 200 ms before Show returns
  EXPECT_TRUE(w.Visible());
  // Nothing was asked of the listener on the way: the picture came with the call.
  EXPECT_TRUE(l.With("expose").empty());
  // No shape is left on the window, and every corner shows the buffer.
  Bool bounding = True, clip = False;
  int bx, by, cx, cy;
  unsigned bw, bh, cw, ch;
  XShapeQueryExtents(dpy_, w.Id(), &bounding, &bx, &by, &bw, &bh, &clip, &cx, &cy, &cw, &ch);
  EXPECT_FALSE(bounding);
  Visual* v = DefaultVisual(dpy_, DefaultScreen(dpy_));
  for (Point p : {Point{231, 141}, Point{792, 141}, Point{231, 605}, Point{792, 605}}) {
    EXPECT_EQ(PixelAt(p.x, p.y) & 0xFFFFFF, v->blue_mask) << p.x << "," << p.y;
  }
}

// The toolkit sets the cursor on every pointer move; a shape already defined costs nothing, and
// a shape made once is defined again without being made anew.
TEST_F(OwnWindowTest, ACursorGoesToTheServerOnlyWhenItsShapeChanges) {
  using platform::Cursor;
  RecordingListener l;
  platform::NativeWindow& w =
      Make(l, {.frame = FrameStyle::kNone, .minimize_box = false}, Rect::FromSize(40, 40, 30, 30));
  w.Show(platform::ShowAnimation::kNone, l.buffer);
  Display* dpy = plat_->Conn().dpy();
  constexpr int kMade = -1;  // made from the cursor font: how many requests is libX11's affair
  struct Step {
    Cursor cursor;
    int requests;
  };
  const Step steps[] = {
      {.cursor = Cursor::kHandPoint, .requests = kMade},
      {.cursor = Cursor::kHandPoint, .requests = 0},
      {.cursor = Cursor::kIBeam, .requests = kMade},
      {.cursor = Cursor::kIBeam, .requests = 0},
      {.cursor = Cursor::kHandPoint, .requests = 1},  // defined, not made again
      {.cursor = Cursor::kIBeam, .requests = 1},
      {.cursor = Cursor::kArrow, .requests = kMade},
  };
  const unsigned long start = plat_->Conn().NextSerial();
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    const unsigned long before = NextRequest(dpy);
    w.SetCursor(steps[i].cursor);
    const auto sent = static_cast<int>(NextRequest(dpy) - before);
    if (steps[i].requests == kMade) {
      EXPECT_GE(sent, 2);  // made and defined
    } else {
      EXPECT_EQ(sent, steps[i].requests);
    }
  }
  EXPECT_FALSE(plat_->Conn().FailedSince(start));
}

TEST_F(OwnWindowTest, FrameExtentsAreKnownBeforeTheFirstShow) {
  RecordingListener l;
  platform::NativeWindow& w =
      Make(l, {.frame = FrameStyle::kSingle}, Rect::FromSize(100, 100, 280, 177));
  Rect before = w.FrameExtents();
  EXPECT_GT(before.top, before.bottom);  // a title bar above
  w.Show(platform::ShowAnimation::kNone, l.buffer);
  auto outer = XwininfoRect(w.Id(), true);
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(before,
            (Rect{static_cast<int>(100 - outer->left), static_cast<int>(100 - outer->top),
                  static_cast<int>(outer->right - 380), static_cast<int>(outer->bottom - 277)}));
  // Frameless and popup windows have none.
  RecordingListener n, p;
  EXPECT_EQ(
      Make(n, {.frame = FrameStyle::kNone, .minimize_box = false}, Rect::FromSize(0, 0, 10, 10))
          .FrameExtents(),
      (Rect{}));
  EXPECT_EQ(
      Make(p, {.frame = FrameStyle::kPopup, .minimize_box = false}, Rect::FromSize(0, 0, 10, 10))
          .FrameExtents(),
      (Rect{}));
}

TEST_F(OwnWindowTest, AModalDialogStaysAboveItsStayOnTopOwner) {
  RecordingListener lo, ld;
  platform::NativeWindow& owner =
      Make(lo, {.frame = FrameStyle::kDialog, .stay_on_top = true, .minimize_box = false},
           Rect::FromSize(300, 300, 200, 150));
  owner.Show(platform::ShowAnimation::kNone, lo.buffer);
  platform::NativeWindow& dialog = Make(ld, {.frame = FrameStyle::kNone, .minimize_box = false},
                                        Rect::FromSize(250, 250, 300, 250));
  dialog.SetOwner(&owner);
  dialog.Show(platform::ShowAnimation::kNone, ld.buffer);
  owner.BringToFront();  // the user clicks the owner: the dialog must still cover it
  PumpUntil(
      loop(), [] { return false; }, 300ms);
  char owner_hex[32];
  std::snprintf(owner_hex, sizeof owner_hex, "%#lx", static_cast<unsigned long>(owner.Id()));
  EXPECT_NE(Xprop(dialog.Id(), "WM_TRANSIENT_FOR").find(owner_hex), std::string::npos);
  EXPECT_NE(Xprop(dialog.Id(), "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"), std::string::npos);
  // Stacking: the dialog's frame comes later (higher) among the root's children.
  auto frame_owner = FrameOf(owner.Id()), frame_dialog = FrameOf(dialog.Id());
  ASSERT_TRUE(frame_owner && frame_dialog);
  Window root_ret, parent;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(dpy_, DefaultRootWindow(dpy_), &root_ret, &parent, &children, &count);
  std::vector<Window> order(children, children + count);
  XFree(children);
  auto pos = [&](unsigned long w) {
    return std::find(order.begin(), order.end(), w) - order.begin();
  };
  EXPECT_GT(pos(*frame_dialog), pos(*frame_owner));
  // Closed and opened again, as the Info dialog is at each opening: still above.
  dialog.Hide();
  PumpUntil(
      loop(), [] { return false; }, 200ms);
  dialog.Show(platform::ShowAnimation::kNone, ld.buffer);
  EXPECT_TRUE(Eventually([&] {
    return Xprop(dialog.Id(), "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
  }));
}

TEST_F(OwnWindowTest, ActivationMovesBetweenOurWindowsWithoutTheApplicationLosingIt) {
  RecordingListener la, lb;
  platform::NativeWindow& a =
      Make(la, {.frame = FrameStyle::kSingle}, Rect::FromSize(100, 100, 150, 100));
  platform::NativeWindow& b =
      Make(lb, {.frame = FrameStyle::kSingle}, Rect::FromSize(400, 100, 150, 100));
  a.Show(platform::ShowAnimation::kNone, la.buffer);
  b.Show(platform::ShowAnimation::kNone, lb.buffer);
  Xdotool({"windowactivate", "--sync", std::to_string(a.Id())});
  ASSERT_TRUE(PumpUntil(loop(), [&] { return !la.With("activate 1").empty(); }));
  std::vector<std::string> journal;
  la.journal = lb.journal = &journal;
  la.label = "a";
  lb.label = "b";
  Xdotool({"windowactivate", "--sync", std::to_string(b.Id())});
  ASSERT_TRUE(PumpUntil(
      loop(), [&] { return !lb.With("activate 1").empty() && !la.With("activate 0").empty(); }));
  // The window taking over reports first: at A's deactivation a window of ours is active, so
  // the application has not lost activation.
  std::vector<std::string> activations;
  for (const std::string& e : journal) {
    if (e.find("activate") != std::string::npos) activations.push_back(e);
  }
  EXPECT_EQ(activations, (std::vector<std::string>{"b:activate 1", "a:activate 0"}));
  // A focus grab by another client (a menu, a window manager move) is no deactivation.
  // (Override-redirect: openbox would otherwise give the new window the focus at once.)
  Display* other = XOpenDisplay(nullptr);
  XSetWindowAttributes attrs{};
  attrs.override_redirect = True;
  Window grabber = XCreateWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, CopyFromParent,
                                 InputOutput, CopyFromParent, CWOverrideRedirect, &attrs);
  XMapWindow(other, grabber);
  XSync(other, False);
  lb.events.clear();
  EXPECT_EQ(XGrabKeyboard(other, DefaultRootWindow(other), False, GrabModeAsync, GrabModeAsync,
                          CurrentTime),
            GrabSuccess);
  XSync(other, False);
  PumpUntil(
      loop(), [] { return false; }, 300ms);
  XUngrabKeyboard(other, CurrentTime);
  XSync(other, False);
  PumpUntil(
      loop(), [] { return false; }, 300ms);
  EXPECT_TRUE(lb.With("activate").empty()) << ::testing::PrintToString(lb.events);
  // Focus to another program's window: now the application loses activation.
  XSetInputFocus(other, grabber, RevertToParent, CurrentTime);
  XSync(other, False);
  EXPECT_TRUE(PumpUntil(loop(), [&] { return !lb.With("activate 0").empty(); }));
  XCloseDisplay(other);
}

TEST_F(OwnWindowTest, DraggingByTheMoveCommandMovesTheWindow) {
  RecordingListener l;
  platform::NativeWindow& w = Make(l, {.frame = FrameStyle::kNone, .minimize_box = false},
                                   Rect::FromSize(200, 200, 300, 80));
  // As the Info dialog's strip does: on a left press, let go of the pointer and send move + 2.
  l.on_down = [&](platform::MouseButton b) {
    if (b != platform::MouseButton::kLeft) return;
    w.SetCapture(false);
    w.DefaultSysCommand(platform::syscmd::kMove + 2);
  };
  w.Show(platform::ShowAnimation::kNone, l.buffer);
  PumpUntil(
      loop(), [] { return false; }, 200ms);
  ChildProcess drag({"xdotool", "mousemove", "--sync", "250", "220", "mousedown", "1", "sleep",
                     "0.4", "mousemove", "--sync", "330", "280", "sleep", "0.4", "mouseup", "1"});
  PumpUntil(
      loop(), [&] { return drag.Wait(10ms).has_value(); }, 8s);
  ASSERT_TRUE(Eventually([&] {
    loop().ProcessPending();
    auto r = XwininfoRect(w.Id(), false);
    return r && r->left == 280 && r->top == 260;
  })) << "the window did not follow the pointer";
  EXPECT_TRUE(PumpUntil(loop(), [&] { return !l.With("moved 280 260").empty(); }));
  EXPECT_EQ(w.ClientRect(), Rect::FromSize(280, 260, 300, 80));
}

// A busy program takes the press late, when the pointer has moved on: the window still keeps
// the point that was pressed under the pointer, as the move is counted from the press.
TEST_F(OwnWindowTest, AMoveTakenLateStillKeepsThePressedPointUnderThePointer) {
  RecordingListener l;
  platform::NativeWindow& w = Make(l, {.frame = FrameStyle::kNone, .minimize_box = false},
                                   Rect::FromSize(200, 200, 300, 80));
  bool pressed = false;
  l.on_down = [&](platform::MouseButton b) {
    if (b != platform::MouseButton::kLeft) return;
    pressed = true;
    w.SetCapture(false);
    w.DefaultSysCommand(platform::syscmd::kMove + 2);
  };
  w.Show(platform::ShowAnimation::kNone, l.buffer);
  PumpUntil(
      loop(), [] { return false; }, 200ms);
  // Pressed at (250, 220) and moved 40 px on while the program is not looking.
  ASSERT_TRUE(kest::xtest::Xdotool({"mousemove", "--sync", "250", "220", "mousedown", "1",
                                    "mousemove", "--sync", "290", "240"}));
  ASSERT_TRUE(PumpUntil(
      loop(), [&] { return pressed; }, 5s));
  PumpUntil(
      loop(), [] { return false; }, 200ms);
  ChildProcess drag(
      {"xdotool", "mousemove", "--sync", "330", "280", "sleep", "0.4", "mouseup", "1"});
  PumpUntil(
      loop(), [&] { return drag.Wait(10ms).has_value(); }, 8s);
  EXPECT_TRUE(Eventually([&] {
    loop().ProcessPending();
    auto r = XwininfoRect(w.Id(), false);
    return r && r->left == 280 && r->top == 260;
  })) << "the window lags the pointer by the way it went before the press was taken: "
      << ::testing::PrintToString(XwininfoRect(w.Id(), false));
}

TEST_F(OwnWindowTest, ButtonsDoubleClicksAndReleasesOutside) {
  RecordingListener l;
  platform::NativeWindow& w =
      Make(l, {.frame = FrameStyle::kSingle}, Rect::FromSize(100, 100, 200, 100));
  w.Show(platform::ShowAnimation::kNone, l.buffer);
  PumpUntil(
      loop(), [] { return false; }, 200ms);
  Xdotool({"mousemove", "--sync", "150", "150", "click", "--repeat", "2", "--delay", "80", "1"});
  ASSERT_TRUE(PumpUntil(loop(), [&] { return l.With("up").size() >= 2; }));
  auto downs = l.With("down");
  ASSERT_EQ(downs.size(), 2u);
  EXPECT_EQ(downs[0], "down 0 50 50 8");   // left button in: kLeftDown
  EXPECT_EQ(downs[1], "down 0 50 50 72");  // and the double-click flag
  EXPECT_EQ(l.With("up")[0], "up 0 50 50 0");
  // A right press held while the pointer leaves: the release comes with outside coordinates,
  // for the toolkit to judge.
  l.events.clear();
  Xdotool({"mousedown", "3", "mousemove", "--sync", "600", "500", "mouseup", "3"});
  ASSERT_TRUE(PumpUntil(loop(), [&] { return !l.With("up").empty(); }));
  EXPECT_EQ(l.With("down")[0], "down 1 50 50 16");
  EXPECT_EQ(l.With("up")[0], "up 1 500 400 0");
}

TEST_F(OwnWindowTest, CaptureDeliversPressesElsewhere) {
  RecordingListener l;
  platform::NativeWindow& w = Make(l, {.frame = FrameStyle::kPopup, .minimize_box = false},
                                   Rect::FromSize(100, 100, 50, 50));
  w.Show(platform::ShowAnimation::kNone, l.buffer);
  w.SetCapture(true);
  Xdotool({"mousemove", "--sync", "700", "600", "click", "1"});
  ASSERT_TRUE(PumpUntil(loop(), [&] { return !l.With("up").empty(); }));
  EXPECT_EQ(l.With("down")[0], "down 0 600 500 8");
  w.SetCapture(false);
  l.events.clear();
  Xdotool({"click", "1"});
  PumpUntil(
      loop(), [] { return false; }, 300ms);
  EXPECT_TRUE(l.With("down").empty());
}

// The server ends a grab whose window stops being viewable: the window hears that its
// capture was lost. Its own release of the capture is no loss.
TEST_F(OwnWindowTest, AGrabTheServerEndsIsALostCaptureAndOurOwnReleaseIsNot) {
  RecordingListener l;
  platform::NativeWindow& w = Make(l, {.frame = FrameStyle::kPopup, .minimize_box = false},
                                   Rect::FromSize(100, 100, 50, 50));
  w.Show(platform::ShowAnimation::kNone, l.buffer);
  Xdotool({"mousemove", "--sync", "120", "120"});
  w.SetCapture(true);
  w.SetCapture(false);
  w.SetCapture(true);
  PumpUntil(
      loop(), [] { return false; }, 300ms);
  EXPECT_TRUE(l.With("capture-lost").empty());
  // Another client hides the window (as a window manager minimising it would).
  XUnmapWindow(dpy_, static_cast<Window>(w.Id()));
  XFlush(dpy_);
  EXPECT_TRUE(PumpUntil(loop(), [&] { return !l.With("capture-lost").empty(); }));
  EXPECT_EQ(l.With("capture-lost").size(), 1u);
}

TEST_F(OwnWindowTest, TheIconGoesToTheWindowManagerAsArgb) {
  RecordingListener l;
  platform::NativeWindow& w =
      Make(l, {.frame = FrameStyle::kSingle}, Rect::FromSize(100, 100, 50, 50));
  gfx::Image icon(2, 1);
  icon.SetPixel(0, 0, gfx::MakeColor(255, 0, 0));
  icon.SetPixel(1, 0, gfx::MakeColor(0, 0, 255));
  w.SetIcon(icon);
  XSync(plat_->Conn().dpy(), False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(dpy_, w.Id(), XInternAtom(dpy_, "_NET_WM_ICON", False), 0, 16, False,
                     XA_CARDINAL, &type, &format, &count, &after, &data);
  ASSERT_EQ(count, 4u);
  auto* v = reinterpret_cast<long*>(data);
  EXPECT_EQ(v[0], 2);
  EXPECT_EQ(v[1], 1);
  EXPECT_EQ(static_cast<unsigned long>(v[2]) & 0xFFFFFFFF, 0xFFFF0000ul);  // opaque red
  EXPECT_EQ(static_cast<unsigned long>(v[3]) & 0xFFFFFFFF, 0xFF0000FFul);  // opaque blue
  XFree(data);
  // An empty or absurdly large icon is refused, not sent.
  w.SetIcon(gfx::Image());
  w.SetIcon(gfx::Image(4000, 4000));
  XSync(plat_->Conn().dpy(), False);
  XGetWindowProperty(dpy_, w.Id(), XInternAtom(dpy_, "_NET_WM_ICON", False), 0, 16, False,
                     XA_CARDINAL, &type, &format, &count, &after, &data);
  EXPECT_EQ(count, 4u);
  if (data) XFree(data);
}

TEST_F(OwnWindowTest, UncoveredPartsArePresentedAgain) {
  RecordingListener l;
  platform::NativeWindow& w = Make(l, {.frame = FrameStyle::kNone, .minimize_box = false},
                                   Rect::FromSize(400, 300, 120, 90), gfx::MakeColor(255, 0, 0));
  w.Show(platform::ShowAnimation::kNone, l.buffer);
  PumpUntil(
      loop(), [] { return false; }, 200ms);
  Visual* v = DefaultVisual(dpy_, DefaultScreen(dpy_));
  ASSERT_EQ(PixelAt(450, 340) & 0xFFFFFF, v->red_mask);
  // Another program's window covers part of ours and goes away again.
  XSetWindowAttributes a{};
  a.override_redirect = True;
  a.background_pixel = WhitePixel(dpy_, DefaultScreen(dpy_));
  Window cover = XCreateWindow(dpy_, DefaultRootWindow(dpy_), 430, 320, 60, 40, 0, CopyFromParent,
                               InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &a);
  XMapRaised(dpy_, cover);
  XSync(dpy_, False);
  ASSERT_TRUE(Eventually([&] { return (PixelAt(450, 340) & 0xFFFFFF) != v->red_mask; }));
  l.events.clear();
  XDestroyWindow(dpy_, cover);
  XSync(dpy_, False);
  EXPECT_TRUE(PumpUntil(loop(), [&] {
    return !l.With("expose").empty() && (PixelAt(450, 340) & 0xFFFFFF) == v->red_mask;
  }));
}

TEST_F(OwnWindowTest, MinimizeAndRestoreCommands) {
  RecordingListener l;
  platform::NativeWindow& w =
      Make(l, {.frame = FrameStyle::kSingle}, Rect::FromSize(200, 200, 100, 80));
  w.Show(platform::ShowAnimation::kNone, l.buffer);
  w.DefaultSysCommand(platform::syscmd::kMinimize);
  EXPECT_TRUE(
      Eventually([&] { return Xprop(w.Id(), "WM_STATE").find("Iconic") != std::string::npos; }));
  EXPECT_TRUE(w.Visible());  // minimized is still shown, as on Windows
  w.DefaultSysCommand(platform::syscmd::kRestore);
  EXPECT_TRUE(
      Eventually([&] { return Xprop(w.Id(), "WM_STATE").find("Normal") != std::string::npos; }));
  // Commands that are no system commands change nothing.
  w.DefaultSysCommand(0xF200);
  w.DefaultSysCommand(0);
  PumpUntil(
      loop(), [] { return false; }, 100ms);
  EXPECT_TRUE(l.With("close").empty());
  EXPECT_NE(Xprop(w.Id(), "WM_STATE").find("Normal"), std::string::npos);
}

}  // namespace
}  // namespace kest::xtest
