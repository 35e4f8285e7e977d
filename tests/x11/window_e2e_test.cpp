// Our own windows on Xvfb with openbox: the sample program (platform interface only) driven
// with xdotool, and windows made in the test process where the test must see inside.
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

struct Sample {
  std::unique_ptr<ChildProcess> process;
  unsigned long id = 0;

  Sample() = default;
  Sample(Sample&&) = default;
  ~Sample() {
    if (!process) return;
    process.reset();
    // The next sample's window gets the same id from the server; wait until openbox has let
    // go of this one, or it tidies the new window's properties away as the old one's.
    Eventually([&] {
      char hex[32];
      std::snprintf(hex, sizeof hex, "%#lx", id);
      return RunTool({"xprop", "-root", "_NET_CLIENT_LIST"}).out.find(hex) == std::string::npos;
    });
  }

  static Sample Start(std::vector<std::string> args) {
    Sample s;
    std::vector<std::string> argv = {BinaryDir() + "/x11_platform_sample"};
    argv.insert(argv.end(), args.begin(), args.end());
    s.process = std::make_unique<ChildProcess>(argv);
    auto ready = s.process->WaitFor("ready", 10s);
    if (!ready) {
      ADD_FAILURE() << "platform_sample did not come up";
      return s;
    }
    s.id = std::stoul(ready->substr(6), nullptr, 16);
    return s;
  }
  // Makes it the active window, so keys reach it.
  void Focus() {
    Xdotool({"windowactivate", "--sync", std::to_string(id)});
    process->WaitFor("activate 1", 2s);
  }
  // The entry lines of the window menu as the sample lists them.
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    for (const std::string& l : Ask("entries", "end")) {
      if (l.rfind("entry", 0) == 0) out.push_back(l);
    }
    return out;
  }
  std::vector<std::string> Ask(const std::string& cmd, const std::string& until) {
    process->WriteLine(cmd);
    std::vector<std::string> lines;
    auto last = process->WaitFor(until, 5s, &lines);
    if (last) lines.push_back(*last);
    return lines;
  }
  bool Alive() { return !Ask("ping", "pong").empty() && Ask("ping", "pong").back() == "pong"; }
};

bool Contains(const std::vector<std::string>& lines, const std::string& what) {
  return std::find(lines.begin(), lines.end(), what) != lines.end();
}

// What a window manager sends for its close button.
void SendDeleteWindow(unsigned long window) {
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = window;
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, window, False, NoEventMask, &ev);
  XSync(dpy, False);
  XCloseDisplay(dpy);
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer(WindowManager::kOpenbox); }
  static void TearDownTestSuite() { delete server_; }
  static XServer* server_;
};
XServer* WindowTest::server_ = nullptr;

TEST_F(WindowTest, ShiftF10AndTheMenuKeyAskForTheWindowMenuAtTheClientOrigin) {
  Sample s = Sample::Start({"--style", "dialog", "--x", "300", "--y", "250"});
  s.Focus();
  auto client = XwininfoRect(s.id, false);
  ASSERT_TRUE(client.has_value());
  std::string want = "menu " + std::to_string(client->left) + " " + std::to_string(client->top);
  EXPECT_EQ(want, "menu 300 250");
  ASSERT_TRUE(Xdotool({"key", "shift+F10"}));
  EXPECT_EQ(s.process->WaitFor("menu", 3s), want);
  ASSERT_TRUE(Xdotool({"key", "Menu"}));
  EXPECT_EQ(s.process->WaitFor("menu", 3s), want);
  // F10 alone and other keys ask for nothing.
  ASSERT_TRUE(Xdotool({"key", "F10", "x"}));
  std::vector<std::string> lines;
  s.process->WaitFor("char 120", 3s, &lines);
  for (const std::string& l : lines) EXPECT_NE(l.rfind("menu", 0), 0u) << l;
}

TEST_F(WindowTest, TheWindowManagersCloseIsACloseCommand) {
  for (bool by_key : {false, true}) {
    Sample s = Sample::Start({"--style", "single"});
    if (by_key) {
      s.Focus();
      ASSERT_TRUE(Xdotool({"key", "alt+F4"}));  // openbox takes it and sends WM_DELETE_WINDOW
    } else {
      SendDeleteWindow(s.id);
    }
    std::vector<std::string> lines;
    ASSERT_TRUE(s.process->WaitFor("close", 5s, &lines)) << by_key;
    EXPECT_TRUE(Contains(lines, "syscmd 0xF060")) << by_key;
    EXPECT_EQ(s.process->Wait(5s), 0);
  }
}

TEST_F(WindowTest, AGreyedCloseOrADisabledWindowDoesNothing) {
  for (const char* how : {"grey-close", "enable 0"}) {
    Sample s = Sample::Start({"--style", "dialog"});
    s.Focus();
    s.Ask(how, std::string(how) == "grey-close" ? "greyed" : "enabled");
    SendDeleteWindow(s.id);
    Xdotool({"key", "alt+F4"});
    std::vector<std::string> lines = s.process->Drain(700ms);
    EXPECT_FALSE(Contains(lines, "syscmd 0xF060")) << how;
    EXPECT_FALSE(Contains(lines, "close")) << how;
    EXPECT_TRUE(s.Alive()) << how;
  }
}

TEST_F(WindowTest, MenuEntriesFitTheFrame) {
  Sample dialog = Sample::Start({"--style", "dialog"});
  EXPECT_EQ(dialog.Entries(), (std::vector<std::string>{"entry 0xF010 1 &Verschieben",
                                                        "entry 0xF060 1 &Schlie\xC3\x9F"
                                                        "en\tAlt+F4",
                                                        "entry 0xF200 1 &Info"}));
  Sample single = Sample::Start({"--style", "single"});
  single.Ask("grey-close", "greyed");
  EXPECT_EQ(single.Entries(),
            (std::vector<std::string>{"entry 0xF010 1 &Verschieben", "entry 0xF020 1 Mi&nimieren",
                                      "entry 0xF060 0 &Schlie\xC3\x9F"
                                      "en\tAlt+F4",
                                      "entry 0xF200 1 &Info"}));
}

TEST_F(WindowTest, TypedCharactersOfTheGermanLayout) {
  Sample s = Sample::Start({});
  s.Focus();
  for (const char* k : {"Return", "ctrl+Return", "adiaeresis", "ssharp", "A", "BackSpace"}) {
    ASSERT_TRUE(Xdotool({"key", k}));
  }
  std::vector<std::string> lines;
  ASSERT_TRUE(s.process->WaitFor("char 8", 5s, &lines));
  std::vector<std::string> chars;
  for (const std::string& l : lines) {
    if (l.rfind("char", 0) == 0) chars.push_back(l);
  }
  EXPECT_EQ(chars,
            (std::vector<std::string>{"char 13", "char 10", "char 228", "char 223", "char 65"}));
  EXPECT_TRUE(Contains(lines, "key 222 0x0"));  // VK_OEM_7 for ä
  EXPECT_TRUE(Contains(lines, "key 13 0x4"));   // Enter with Ctrl
}

TEST_F(WindowTest, ClientPlacementFrameAndPropertiesFollowTheStyle) {
  Sample s = Sample::Start({"--style", "dialog", "--on-top", "--x", "333", "--y", "244", "--w",
                            "137", "--h", "131", "--caption", "Kalvoro"});
  auto client = XwininfoRect(s.id, false);
  ASSERT_TRUE(client.has_value());
  EXPECT_EQ(*client, (XRect{333, 244, 333 + 137, 244 + 131}));  // exactly where it was put
  // The frame the sample was told matches what the window manager reports and draws.
  auto frame = s.Ask("frame", "frame");
  auto outer = XwininfoRect(s.id, true);
  ASSERT_TRUE(outer.has_value());
  std::ostringstream want;
  want << "frame " << 333 - outer->left << " " << 244 - outer->top << " "
       << outer->right - (333 + 137) << " " << outer->bottom - (244 + 131);
  EXPECT_EQ(frame.back(), want.str());
  EXPECT_NE(Xprop(s.id, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE"), std::string::npos)
      << Xprop(s.id, "_NET_WM_STATE");
  EXPECT_NE(Xprop(s.id, "_NET_WM_NAME").find("\"Kalvoro\""), std::string::npos);
  EXPECT_NE(Xprop(s.id, "_NET_WM_ICON_NAME").find("\"Kalvoro\""), std::string::npos);
  EXPECT_NE(Xprop(s.id, "WM_CLASS").find("\"Kalvoro\""), std::string::npos);
  // Fixed size: the window manager offers no resizing.
  std::string actions = Xprop(s.id, "_NET_WM_ALLOWED_ACTIONS");
  EXPECT_EQ(actions.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << actions;
  EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
}

TEST_F(WindowTest, ARedPixelOfTheBufferIsRedOnTheScreen) {
  // 0x0000FF is red in our colours; a red-blue swap would show blue.
  Sample s = Sample::Start({"--color", "0000FF", "--x", "150", "--y", "160"});
  EXPECT_EQ(ScreenPixel(170, 180), "#FF0000");
  Sample blue = Sample::Start({"--color", "FF0000", "--x", "450", "--y", "160"});
  EXPECT_EQ(ScreenPixel(470, 180), "#0000FF");
  Sample mixed = Sample::Start({"--color", "336699", "--x", "650", "--y", "160"});
  EXPECT_EQ(ScreenPixel(670, 180), "#996633");
}

// In-process windows, for what the test must see from inside.
class OwnWindowTest : public WindowTest {
 protected:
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

TEST_F(OwnWindowTest, PresentGivesTheVisualsRedWithAndWithoutSharedMemory) {
  for (auto shm : {platform::x11::ShmUse::kWhereAvailable, platform::x11::ShmUse::kNever}) {
    windows_.clear();
    plat_ = std::make_unique<platform::x11::X11Platform>(platform::x11::X11Options{nullptr, shm});
    RecordingListener l;
    platform::NativeWindow& w = Make(l, {FrameStyle::kNone, false, false},
                                     Rect::FromSize(50, 400, 64, 48), gfx::MakeColor(255, 0, 0));
    w.Show(platform::ShowAnimation::kNone);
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

TEST_F(OwnWindowTest, GrowFromCentreShowsTheWholeWindowWhenShowReturns) {
  RecordingListener l;
  platform::NativeWindow& w = Make(l, {FrameStyle::kNone, false, false},
                                   Rect::FromSize(230, 140, 564, 467), gfx::MakeColor(0, 0, 255));
  auto start = std::chrono::steady_clock::now();
  w.Show(platform::ShowAnimation::kGrowFromCentre);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, 190ms);  // the animation runs its 200 ms before Show returns
  EXPECT_TRUE(w.Visible());
  // The toolkit was asked for the content before anything showed.
  EXPECT_EQ(l.events.front(), "expose");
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

TEST_F(OwnWindowTest, FrameExtentsAreKnownBeforeTheFirstShow) {
  RecordingListener l;
  platform::NativeWindow& w =
      Make(l, {FrameStyle::kSingle, false, true}, Rect::FromSize(100, 100, 280, 177));
  Rect before = w.FrameExtents();
  EXPECT_GT(before.top, before.bottom);  // a title bar above
  w.Show(platform::ShowAnimation::kNone);
  auto outer = XwininfoRect(w.Id(), true);
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(before,
            (Rect{static_cast<int>(100 - outer->left), static_cast<int>(100 - outer->top),
                  static_cast<int>(outer->right - 380), static_cast<int>(outer->bottom - 277)}));
  // Frameless and popup windows have none.
  RecordingListener n, p;
  EXPECT_EQ(Make(n, {FrameStyle::kNone, false, false}, Rect::FromSize(0, 0, 10, 10)).FrameExtents(),
            (Rect{}));
  EXPECT_EQ(
      Make(p, {FrameStyle::kPopup, false, false}, Rect::FromSize(0, 0, 10, 10)).FrameExtents(),
      (Rect{}));
}

TEST_F(OwnWindowTest, AModalDialogStaysAboveItsStayOnTopOwner) {
  RecordingListener lo, ld;
  platform::NativeWindow& owner =
      Make(lo, {FrameStyle::kDialog, true, false}, Rect::FromSize(300, 300, 200, 150));
  owner.Show(platform::ShowAnimation::kNone);
  platform::NativeWindow& dialog =
      Make(ld, {FrameStyle::kNone, false, false}, Rect::FromSize(250, 250, 300, 250));
  dialog.SetOwner(&owner);
  dialog.Show(platform::ShowAnimation::kNone);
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
  dialog.Show(platform::ShowAnimation::kNone);
  EXPECT_TRUE(Eventually([&] {
    return Xprop(dialog.Id(), "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
  }));
}

TEST_F(OwnWindowTest, ActivationMovesBetweenOurWindowsWithoutTheApplicationLosingIt) {
  RecordingListener la, lb;
  platform::NativeWindow& a =
      Make(la, {FrameStyle::kSingle, false, true}, Rect::FromSize(100, 100, 150, 100));
  platform::NativeWindow& b =
      Make(lb, {FrameStyle::kSingle, false, true}, Rect::FromSize(400, 100, 150, 100));
  a.Show(platform::ShowAnimation::kNone);
  b.Show(platform::ShowAnimation::kNone);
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
  platform::NativeWindow& w =
      Make(l, {FrameStyle::kNone, false, false}, Rect::FromSize(200, 200, 300, 80));
  // As the Info dialog's strip does: on a left press, let go of the pointer and send move + 2.
  l.on_down = [&](platform::MouseButton b) {
    if (b != platform::MouseButton::kLeft) return;
    w.SetCapture(false);
    w.DefaultSysCommand(platform::syscmd::kMove + 2);
  };
  w.Show(platform::ShowAnimation::kNone);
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

TEST_F(OwnWindowTest, ButtonsDoubleClicksAndReleasesOutside) {
  RecordingListener l;
  platform::NativeWindow& w =
      Make(l, {FrameStyle::kSingle, false, true}, Rect::FromSize(100, 100, 200, 100));
  w.Show(platform::ShowAnimation::kNone);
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
  platform::NativeWindow& w =
      Make(l, {FrameStyle::kPopup, false, false}, Rect::FromSize(100, 100, 50, 50));
  w.Show(platform::ShowAnimation::kNone);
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

TEST_F(OwnWindowTest, TheIconGoesToTheWindowManagerAsArgb) {
  RecordingListener l;
  platform::NativeWindow& w =
      Make(l, {FrameStyle::kSingle, false, true}, Rect::FromSize(100, 100, 50, 50));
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
  platform::NativeWindow& w = Make(l, {FrameStyle::kNone, false, false},
                                   Rect::FromSize(400, 300, 120, 90), gfx::MakeColor(255, 0, 0));
  w.Show(platform::ShowAnimation::kNone);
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
      Make(l, {FrameStyle::kSingle, false, true}, Rect::FromSize(200, 200, 100, 80));
  w.Show(platform::ShowAnimation::kNone);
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
