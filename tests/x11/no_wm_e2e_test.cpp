// A plain X server without a window manager: nothing frames, places or moves windows for us.

#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <X11/Xatom.h>

#include <poll.h>

#include <array>
#include <chrono>
#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e_support.h"
#include "platform/x11/x11_present.h"
#include "platform/x11/x11_unmaximize.h"
#include "step_scenes.h"

namespace kest::xtest {
namespace {

using platform::Point;
using platform::Rect;

// The pixel of the screen at (x, y), once the server has done what `d` asked.
unsigned long RootPixel(Display* d, int x, int y) {
  XSync(d, False);
  XImage* img = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  const unsigned long p = img ? XGetPixel(img, 0, 0) : 0;
  if (img) XDestroyImage(img);
  return p;
}

class NoWmTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer(WindowManager::kNone); }
  static void TearDownTestSuite() { delete server_; }
  void SetUp() override { plat_ = std::make_unique<platform::x11::X11Platform>(); }
  // A frameless window at (300, 300) that a left press moves by the pointer, as the Info
  // dialog's strip does; our own move returns when the drag has ended.
  std::unique_ptr<platform::NativeWindow> MovableWindow(RecordingListener& l) {
    auto w = plat_->CreateNativeWindow(
        {.frame = platform::FrameStyle::kNone, .minimize_box = false}, &l);
    platform::NativeWindow* raw = w.get();
    l.window = raw;
    l.buffer = gfx::Image(200, 60);
    l.on_down = [raw](platform::MouseButton b) {
      if (b != platform::MouseButton::kLeft) return;
      raw->SetCapture(false);
      raw->DefaultSysCommand(platform::syscmd::kMove + 2);
    };
    w->SetClientRect(Rect::FromSize(300, 300, 200, 60));
    w->Show(platform::ShowAnimation::kNone, l.buffer);
    return w;
  }
  static XServer* server_;
  std::unique_ptr<platform::x11::X11Platform> plat_;
};
XServer* NoWmTest::server_ = nullptr;

TEST_F(NoWmTest, TheSampleShowsWhereItWasPutInItsColoursAndTakesKeys) {
  ChildProcess sample({BinaryDir() + "/x11_platform_sample", "--color", "0000FF", "--x", "120",
                       "--y", "90", "--w", "200", "--h", "100"});
  auto ready = sample.WaitFor("ready", 10s);
  ASSERT_TRUE(ready.has_value());
  unsigned long id = std::stoul(ready->substr(6), nullptr, 16);
  EXPECT_EQ(XwininfoRect(id, false), (XRect{120, 90, 320, 190}));
  EXPECT_EQ(ScreenPixel(200, 150), "#FF0000");
  sample.WriteLine("frame");
  EXPECT_EQ(sample.WaitFor("frame"), "frame 0 0 0 0");
  // Without a window manager the focus follows the pointer.
  Xdotool({"mousemove", "--sync", "200", "150", "key", "shift+F10"});
  EXPECT_EQ(sample.WaitFor("menu", 3s), "menu 120 90");
  // Where no window manager takes Alt+Space, it opens the window menu too.
  Xdotool({"key", "alt+space"});
  EXPECT_EQ(sample.WaitFor("menu", 3s), "menu 120 90");
  Xdotool({"key", "Return"});
  EXPECT_EQ(sample.WaitFor("char", 3s), "char 13");
}

TEST_F(NoWmTest, WaitingForAnEventLeavesTheQueueAsTheLoopWillSeeIt) {
  platform::x11::Connection& conn = plat_->Conn();
  Display* dpy = conn.dpy();
  XSetWindowAttributes attrs{};
  attrs.event_mask = PropertyChangeMask;
  const Window w = XCreateWindow(dpy, conn.root(), 0, 0, 10, 10, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWEventMask, &attrs);
  XSync(dpy, False);
  const Atom first = XInternAtom(dpy, "KEST_WAIT_FIRST", False);
  const Atom second = XInternAtom(dpy, "KEST_WAIT_SECOND", False);
  auto change = [&](Atom a) {
    const unsigned char byte = 1;
    XChangeProperty(dpy, w, a, XA_STRING, 8, PropModeReplace, &byte, 1);
  };
  auto property = [w](Atom a) {
    return [w, a](const XEvent& ev) {
      return ev.type == PropertyNotify && ev.xproperty.window == w && ev.xproperty.atom == a;
    };
  };
  struct Case {
    const char* name;
    std::vector<Atom> changed;  // in this order, before the wait
    Atom waited;
    std::size_t count;
    bool found;
  };
  const Case cases[] = {
      {.name = "the one awaited", .changed = {first}, .waited = first, .count = 1, .found = true},
      {.name = "behind another",
       .changed = {second, first},
       .waited = first,
       .count = 1,
       .found = true},
      {.name = "one more than there is",
       .changed = {first},
       .waited = first,
       .count = 2,
       .found = false},
      {.name = "none of its kind",
       .changed = {second},
       .waited = first,
       .count = 1,
       .found = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Atom a : c.changed) change(a);
    XFlush(dpy);
    EXPECT_EQ(conn.WaitForQueued(property(c.waited), c.count, 300), c.found);
    // Nothing was taken away: the loop gets every event, in the order the server sent them.
    for (Atom a : c.changed) {
      XEvent ev;
      ASSERT_TRUE(XCheckTypedWindowEvent(dpy, w, PropertyNotify, &ev));
      EXPECT_EQ(ev.xproperty.atom, a);
    }
    EXPECT_EQ(conn.CountQueued([w](const XEvent& ev) { return ev.xany.window == w; }), 0u);
  }
  XDestroyWindow(dpy, w);
  XSync(dpy, False);
}

// A window manager that starts, changes what it supports or stops while we run: the list is
// read once, then again after each change, whether the loop has seen the change yet or not.
TEST_F(NoWmTest, WhatTheWindowManagerSupportsFollowsItsChanges) {
  platform::x11::Connection& conn = plat_->Conn();
  const platform::x11::Atoms& a = conn.atoms();
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const Window root = DefaultRootWindow(other);
  // What another client (the window manager) puts on the root; empty: the property goes.
  auto announce = [&](std::vector<long> atoms) {
    if (atoms.empty()) {
      XDeleteProperty(other, root, a.net_supported);
    } else {
      XChangeProperty(other, root, a.net_supported, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(atoms.data()),
                      static_cast<int>(atoms.size()));
    }
    XSync(other, False);
  };
  auto dispatch_all = [&] {
    XSync(conn.dpy(), False);
    while (XPending(conn.dpy()) > 0) {
      XEvent ev;
      XNextEvent(conn.dpy(), &ev);
      plat_->Events().Dispatch(ev);
    }
  };
  const long active = static_cast<long>(a.net_active_window);
  const long moveresize = static_cast<long>(a.net_moveresize_window);
  struct Step {
    const char* what;
    std::optional<std::vector<long>> announced;  // none: the root is left alone
    bool dispatched;                             // the loop has seen the change
    bool active, moveresize;
  };
  const Step steps[] = {
      {.what = "no window manager", .announced = std::vector<long>{}, .dispatched = true},
      {.what = "one starts, still queued",
       .announced = std::vector<long>{active},
       .dispatched = false,
       .active = true},
      {.what = "the same, asked again", .dispatched = true, .active = true},
      {.what = "it supports more",
       .announced = std::vector<long>{moveresize, active},
       .dispatched = true,
       .active = true,
       .moveresize = true},
      {.what = "it stops, still queued", .announced = std::vector<long>{}, .dispatched = false},
      {.what = "another starts",
       .announced = std::vector<long>{moveresize},
       .dispatched = true,
       .moveresize = true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    if (s.announced) announce(*s.announced);
    if (s.dispatched) dispatch_all();
    EXPECT_EQ(conn.WmSupports(a.net_active_window), s.active);
    EXPECT_EQ(conn.WmSupports(a.net_moveresize_window), s.moveresize);
    // Asked again with nothing changed, the answer costs no request.
    const unsigned long before = NextRequest(conn.dpy());
    EXPECT_EQ(conn.WmSupports(a.net_active_window), s.active);
    EXPECT_EQ(NextRequest(conn.dpy()), before);
  }
  announce({});
  XCloseDisplay(other);
}

TEST_F(NoWmTest, PickingAndResizingUnframedWindows) {
  TestWin win = TestWin::Start();
  platform::Desktop& desk = plat_->GetDesktop();
  unsigned long main = win.ids["main"], control = win.ids["control"], dialog = win.ids["dialog"];
  auto c = XwininfoRect(control, false);
  ASSERT_TRUE(c.has_value());
  Point inside{static_cast<int>(c->left + 5), static_cast<int>(c->top + 5)};
  EXPECT_EQ(desk.WindowFromPoint(inside), control);
  EXPECT_EQ(desk.Parent(control), main);
  EXPECT_EQ(desk.Parent(main), platform::kNoWindow);
  EXPECT_EQ(desk.Parent(dialog), main);
  // No frame: the outer rectangle is the window's own.
  EXPECT_EQ(desk.WindowRect(main), (Rect{100, 100, 400, 300}));
  ASSERT_TRUE(desk.SetWindowPos(main, 50, 60, 320, 240));
  EXPECT_EQ(win.process->WaitFor("configured main", 5s), "configured main 320 240");
  EXPECT_TRUE(Eventually([&] { return XwininfoRect(main, false) == XRect{50, 60, 370, 300}; }));
}

TEST_F(NoWmTest, SizesBeyondWhatTheServerHoldsAreClampedInPlace) {
  // Nothing but our request places the window here: the size on the wire is 16 bits, so an
  // unclamped 70000 would arrive as 4464, and 40000 as a width no coordinate can reach.
  TestWin win = TestWin::Start();
  platform::Desktop& desk = plat_->GetDesktop();
  unsigned long main = win.ids["main"];
  struct Case {
    int width, height;
    XRect want;
  };
  const Case cases[] = {
      {.width = 40000, .height = 70000, .want = {50, 60, 50 + 32767, 60 + 32767}},
      {.width = -20, .height = 0, .want = {50, 60, 51, 61}},
      {.width = 320, .height = 240, .want = {50, 60, 370, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ASSERT_TRUE(desk.SetWindowPos(main, 50, 60, c.width, c.height));
    EXPECT_TRUE(Eventually([&] { return XwininfoRect(main, false) == c.want; }))
        << RunTool({"xwininfo", "-id", std::to_string(main)}).out;
  }
}

TEST_F(NoWmTest, PositionsBeyondWhatTheServerHoldsAreClampedNotWrapped) {
  // Coordinates are signed 16 bits on the wire: 70000 would arrive as 4464, the largest int
  // as -1, and the smallest int plus a frame width would not be an int at all.
  TestWin win = TestWin::Start();
  platform::Desktop& desk = plat_->GetDesktop();
  unsigned long main = win.ids["main"];
  struct Case {
    int x, y;
    long left, top;
  };
  const Case cases[] = {
      {.x = 70000, .y = -70000, .left = 32767, .top = -32768},
      {.x = INT_MAX, .y = INT_MIN, .left = 32767, .top = -32768},
      {.x = INT_MIN, .y = INT_MAX, .left = -32768, .top = 32767},
      {.x = 40, .y = 50, .left = 40, .top = 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    ASSERT_TRUE(desk.SetWindowPos(main, c.x, c.y, INT_MIN, INT_MAX));
    const XRect want{c.left, c.top, c.left + 1, c.top + 32767};
    EXPECT_TRUE(Eventually([&] { return XwininfoRect(main, false) == want; }))
        << RunTool({"xwininfo", "-id", std::to_string(main)}).out;
  }
}

TEST_F(NoWmTest, MovingWithoutAWindowManagerFollowsThePointerOurselves) {
  RecordingListener l;
  auto w = MovableWindow(l);
  EXPECT_EQ(w->FrameExtents(), Rect{});
  ChildProcess drag({"xdotool", "mousemove", "--sync", "310", "310", "mousedown", "1", "sleep",
                     "0.3", "mousemove", "--sync", "400", "380", "sleep", "0.3", "mouseup", "1"});
  PumpUntil(
      plat_->Loop(), [&] { return drag.Wait(10ms).has_value(); }, 8s);
  EXPECT_TRUE(PumpUntil(plat_->Loop(), [&] { return !l.With("moved").empty(); }));
  EXPECT_EQ(l.With("moved").back(), "moved 390 370");
  EXPECT_EQ(XwininfoRect(w->Id(), false), (XRect{390, 370, 590, 430}));
}

// Taken late, when the pointer has moved on since the press, our own move still keeps the
// pressed point under the pointer.
TEST_F(NoWmTest, OurOwnMoveTakenLateCountsFromThePress) {
  RecordingListener l;
  auto w = MovableWindow(l);
  ASSERT_TRUE(kest::xtest::Xdotool({"mousemove", "--sync", "310", "310", "mousedown", "1",
                                    "mousemove", "--sync", "350", "330"}));
  ChildProcess drag({"xdotool", "sleep", "0.5", "mousemove", "--sync", "400", "380", "sleep", "0.3",
                     "mouseup", "1"});
  PumpUntil(
      plat_->Loop(), [&] { return drag.Wait(10ms).has_value(); }, 8s);
  EXPECT_TRUE(PumpUntil(plat_->Loop(), [&] { return !l.With("moved").empty(); }));
  EXPECT_EQ(XwininfoRect(w->Id(), false), (XRect{390, 370, 590, 430}));
}

// Nobody hands out the focus here: our form takes it when shown and when clicked, and keeps
// it while the pointer wanders off; another client may take it away.
TEST_F(NoWmTest, AFormTakesTheFocusWhenShownAndWhenClicked) {
  RecordingListener l;
  auto w = plat_->CreateNativeWindow({.frame = platform::FrameStyle::kSingle}, &l);
  l.window = w.get();
  l.buffer = gfx::Image(120, 80);
  w->SetClientRect(Rect::FromSize(400, 300, 120, 80));
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const Window theirs = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 50, 50, 0, 0, 0);
  XMapRaised(other, theirs);
  XSync(other, False);
  auto focus = [&] {
    XSync(plat_->Conn().dpy(), False);
    Window f = 0;
    int revert = 0;
    XGetInputFocus(other, &f, &revert);
    return f;
  };
  auto active = [&] {
    PumpUntil(
        plat_->Loop(), [] { return false; }, 200ms);
    return l.With("activate").empty() ? std::string() : l.With("activate").back();
  };
  const Window ours = static_cast<Window>(w->Id());
  Xdotool({"mousemove", "--sync", "20", "20"});  // over their window, away from ours
  struct Step {
    const char* what;
    std::function<void()> act;
    Window focused;
    const char* activation;
  };
  const Step steps[] = {
      {.what = "shown",
       .act = [&] { w->Show(platform::ShowAnimation::kNone, l.buffer); },
       .focused = ours,
       .activation = "activate 1"},
      {.what = "another client takes it",
       .act =
           [&] {
             XSetInputFocus(other, theirs, RevertToPointerRoot, CurrentTime);
             XSync(other, False);
           },
       .focused = theirs,
       .activation = "activate 0"},
      {.what = "clicked, the pointer then leaving",
       .act =
           [&] {
             Xdotool({"mousemove", "--sync", "450", "340", "click", "1", "mousemove", "--sync",
                      "20", "20"});
           },
       .focused = ours,
       .activation = "activate 1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_TRUE(PumpUntil(
        plat_->Loop(), [&] { return focus() == s.focused; }, 2s))
        << focus();
    EXPECT_EQ(active(), s.activation);
  }
  XDestroyWindow(other, theirs);
  XCloseDisplay(other);
}

TEST_F(NoWmTest, TheFrameIsNoneWithoutAskingUntilAWindowManagerAnnouncesIt) {
  RecordingListener l;
  auto w = plat_->CreateNativeWindow(
      {.frame = platform::FrameStyle::kDialog, .minimize_box = false}, &l);
  l.window = w.get();
  w->SetClientRect(Rect::FromSize(100, 100, 120, 80));
  platform::x11::Connection& conn = plat_->Conn();
  const platform::x11::Atoms& a = conn.atoms();
  // Nobody sets the property: asking for it again and again costs no request.
  const unsigned long before = NextRequest(conn.dpy());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(w->FrameExtents(), Rect{});
  EXPECT_EQ(NextRequest(conn.dpy()), before);
  w->Show(platform::ShowAnimation::kNone, l.buffer);
  EXPECT_EQ(w->FrameExtents(), Rect{});

  // A window manager that starts now announces the property and sets it on the window.
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const long supported[] = {static_cast<long>(a.net_frame_extents)};
  XChangeProperty(other, DefaultRootWindow(other), a.net_supported, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(supported), 1);
  const long extents[] = {2, 3, 20, 4};  // left, right, top, bottom
  XChangeProperty(other, static_cast<Window>(w->Id()), a.net_frame_extents, XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
  XSync(other, False);
  EXPECT_TRUE(PumpUntil(plat_->Loop(), [&] { return w->FrameExtents() == Rect{2, 20, 3, 4}; }));
  XDeleteProperty(other, DefaultRootWindow(other), a.net_supported);
  XCloseDisplay(other);
}

TEST_F(NoWmTest, AFrameSetLaterReachesTheListenerOnceForEachChange) {
  RecordingListener l;
  auto w = plat_->CreateNativeWindow({.frame = platform::FrameStyle::kSingle}, &l);
  l.window = w.get();
  w->SetClientRect(Rect::FromSize(100, 300, 120, 80));
  w->Show(platform::ShowAnimation::kNone, l.buffer);
  EXPECT_EQ(w->FrameExtents(), Rect{});
  platform::x11::Connection& conn = plat_->Conn();
  const platform::x11::Atoms& a = conn.atoms();
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  const long supported[] = {static_cast<long>(a.net_frame_extents)};
  XChangeProperty(other, DefaultRootWindow(other), a.net_supported, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(supported), 1);
  // left, right, top, bottom; the same again is no change.
  for (const std::array<long, 4>& e :
       {std::array<long, 4>{2, 3, 20, 4}, {2, 3, 20, 4}, {1, 1, 18, 5}}) {
    XChangeProperty(other, static_cast<Window>(w->Id()), a.net_frame_extents, XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(e.data()), 4);
    XSync(other, False);
    PumpUntil(
        plat_->Loop(), [] { return false; }, 200ms);
  }
  EXPECT_EQ(l.With("frame"), (std::vector<std::string>{"frame 2 20 3 4", "frame 1 18 1 5"}));
  EXPECT_EQ(w->FrameExtents(), (Rect{1, 18, 1, 5}));
  XDeleteProperty(other, DefaultRootWindow(other), a.net_supported);
  XCloseDisplay(other);
}

TEST_F(NoWmTest, SharedMemoryIsTakenUpAfterTheFirstPutAndKeepsThePicture) {
  platform::x11::Connection& conn = plat_->Conn();
  Display* d = conn.dpy();
  const Window win = XCreateSimpleWindow(d, conn.root(), 300, 300, 40, 30, 0, 0, 0);
  XMapRaised(d, win);
  XSync(d, False);
  Visual* v = DefaultVisual(d, DefaultScreen(d));
  {
    platform::x11::Presenter p(conn, win, platform::x11::ShmUse::kWhereAvailable);
    gfx::Image img(40, 30);
    img.Fill(gfx::MakeColor(255, 0, 0));
    p.Present(img, img.Bounds());
    EXPECT_FALSE(p.UsingShm()) << "the first picture waited for the shared memory";
    EXPECT_EQ(RootPixel(d, 320, 320) & 0xFFFFFF, v->red_mask);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) img.SetPixel(x, y, gfx::MakeColor(0, 0, 255));
    }
    p.Present(img, {0, 0, 8, 8});
    EXPECT_TRUE(p.UsingShm()) << "a local Xvfb offers shared memory";
    // Put whole from the shared image: what the plain one held came along.
    p.Repaint({0, 0, 40, 30});
    EXPECT_EQ(RootPixel(d, 302, 302) & 0xFFFFFF, v->blue_mask);
    EXPECT_EQ(RootPixel(d, 320, 320) & 0xFFFFFF, v->red_mask);
  }
  XDestroyWindow(d, win);
  XSync(d, False);
}

TEST_F(NoWmTest, CloseCommandsStillArriveAndGreyedOnesDoNot) {
  RecordingListener l;
  auto w = plat_->CreateNativeWindow(
      {.frame = platform::FrameStyle::kDialog, .minimize_box = false}, &l);
  l.window = w.get();
  w->SetClientRect(Rect::FromSize(600, 100, 100, 100));
  w->Show(platform::ShowAnimation::kNone, l.buffer);
  Xdotool({"mousemove", "--sync", "650", "150", "key", "alt+F4"});
  ASSERT_TRUE(PumpUntil(plat_->Loop(), [&] { return !l.With("close").empty(); }));
  EXPECT_EQ(l.With("syscmd"), (std::vector<std::string>{"syscmd 61536"}));
  l.events.clear();
  w->EnableMenuItem(platform::syscmd::kClose, false);
  Xdotool({"key", "alt+F4"});
  PumpUntil(
      plat_->Loop(), [] { return false; }, 300ms);
  // Nothing from the keys, and DefaultSysCommand refuses too.
  w->DefaultSysCommand(platform::syscmd::kClose);
  EXPECT_TRUE(l.With("syscmd").empty());
  EXPECT_TRUE(l.With("close").empty());
}

// Unframed windows: WM_STATE and the frame extents set by hand, a window reparented by hand.
TEST_F(NoWmTest, StepsHeldStillAskOnceAndFollowEveryChange) {
  steps::CheckStepsFollowChanges(*plat_, /*managed=*/false);
}

TEST_F(NoWmTest, TheBatchedReadsAnswerAsTheOneByOneReadsOverEveryScene) {
  steps::CheckReadersAgree(*plat_, /*managed=*/false);
}

TEST_F(NoWmTest, TheRootStaysWatchedAfterAScreenDrawingHasEnded) {
  steps::CheckRootStaysWatchedAfterADrawingEnds(*plat_, /*managed=*/false);
}

// The test plays the window manager, on a connection of its own, and takes a window out of
// the maximised state in the steps openbox takes: the state goes, the client moves inside the
// restored frame at its old size, the synthetic notification of the restored geometry is
// sent, and only a moment later is the client resized. The caller reads the frame widths
// from the client's size right after the wait, so the wait must last until that resize.
TEST_F(NoWmTest, LeavingTheMaximisedStateWaitsForTheClientsRestoredSize) {
  struct Case {
    const char* name;
    bool watched;  // our connection takes the window's notifications already
  };
  const Case cases[] = {
      {.name = "a window not watched yet", .watched = false},
      {.name = "a window the picking code watches", .watched = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Display* wm = XOpenDisplay(server_->Display().c_str());
    ASSERT_NE(wm, nullptr);
    const Window root = DefaultRootWindow(wm);
    Atom state = XInternAtom(wm, "_NET_WM_STATE", False);
    Atom zoomed[] = {XInternAtom(wm, "_NET_WM_STATE_MAXIMIZED_VERT", False),
                     XInternAtom(wm, "_NET_WM_STATE_MAXIMIZED_HORZ", False)};
    XChangeProperty(wm, root, XInternAtom(wm, "_NET_SUPPORTED", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&state), 1);
    const Window client = XCreateSimpleWindow(wm, root, 0, 20, 1024, 749, 0, 0, 0);
    XChangeProperty(wm, client, state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(zoomed), 2);
    XSelectInput(wm, root, SubstructureNotifyMask);
    XSync(wm, False);

    std::thread manager([&] {
      const auto deadline = std::chrono::steady_clock::now() + 5s;
      for (;;) {
        while (XPending(wm)) {
          XEvent ev;
          XNextEvent(wm, &ev);
          if (ev.type != ClientMessage || ev.xclient.message_type != state ||
              static_cast<Atom>(ev.xclient.data.l[1]) != zoomed[0]) {
            continue;
          }
          XDeleteProperty(wm, client, state);
          XMoveWindow(wm, client, 1, 20);
          XEvent told{};
          told.xconfigure = {.type = ConfigureNotify,
                             .send_event = True,
                             .display = wm,
                             .event = client,
                             .window = client,
                             .x = 301,
                             .y = 320,
                             .width = 300,
                             .height = 200};
          XSendEvent(wm, client, False, StructureNotifyMask, &told);
          XSync(wm, False);
          std::this_thread::sleep_for(200ms);
          XResizeWindow(wm, client, 300, 200);
          XSync(wm, False);
          return;
        }
        if (std::chrono::steady_clock::now() > deadline) return;
        pollfd fd{ConnectionNumber(wm), POLLIN, 0};
        poll(&fd, 1, 20);
      }
    });
    platform::x11::Connection& conn = plat_->Conn();
    if (c.watched) XSelectInput(conn.dpy(), client, StructureNotifyMask | PropertyChangeMask);
    EXPECT_TRUE(platform::x11::LeaveMaximized(conn, plat_->Events(), client, 5000));
    Window r = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    ASSERT_TRUE(XGetGeometry(conn.dpy(), client, &r, &x, &y, &width, &height, &border, &depth));
    EXPECT_EQ(width, 300u);
    EXPECT_EQ(height, 200u);
    manager.join();
    XDestroyWindow(wm, client);
    XDeleteProperty(wm, root, XInternAtom(wm, "_NET_SUPPORTED", False));
    XCloseDisplay(wm);
  }
}

}  // namespace
}  // namespace kest::xtest
