// The desktop service against windows of another program (testwin), on Xvfb with openbox.

#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>

#include "e2e_support.h"
#include "step_scenes.h"
#include "tests/lib/owner_chains.h"

namespace kest::xtest {
namespace {

using platform::Point;
using platform::Rect;
using platform::Size;
using platform::WindowId;

// A caption beyond Latin-1: umlauts, Greek, the en dash, CJK and an emoji.
const std::string kCaption =
    "Gr\xC3\xBC\xC3\x9F"
    "e \xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 \xE2\x80\x93 \xE6\xB8\xAC\xE8\xA9\xA6 "
    "\xF0\x9F\x98\x80";

Rect ToRect(const XRect& r) {
  return {static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
          static_cast<int>(r.bottom)};
}

class DesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer(WindowManager::kOpenbox); }
  static void TearDownTestSuite() { delete server_; }
  void SetUp() override {
    platform_ = std::make_unique<platform::x11::X11Platform>();
    win_ = TestWin::Start({"--caption", kCaption});
    ASSERT_EQ(win_.ids.size(), 3u);
  }
  platform::Desktop& desk() { return platform_->GetDesktop(); }
  // The top of the owner chain, as the picking code climbs.
  WindowId Climb(WindowId w) { return desk().ClimbToTop(w); }
  Point Centre(unsigned long id) {
    auto r = XwininfoRect(id, false);
    EXPECT_TRUE(r.has_value());
    return r ? Point{static_cast<int>((r->left + r->right) / 2),
                     static_cast<int>((r->top + r->bottom) / 2)}
             : Point{};
  }
  // How much the window manager's frame adds to the window's width and height.
  Size FrameSize(unsigned long id) {
    auto outer = XwininfoRect(id, true), client = XwininfoRect(id, false);
    EXPECT_TRUE(outer && client);
    if (!outer || !client) return {};
    return {static_cast<int>((outer->right - outer->left) - (client->right - client->left)),
            static_cast<int>((outer->bottom - outer->top) - (client->bottom - client->top))};
  }

  static XServer* server_;
  std::unique_ptr<platform::x11::X11Platform> platform_;
  TestWin win_;
};
XServer* DesktopTest::server_ = nullptr;

TEST_F(DesktopTest, FromAChildControlToItsTopLevelWindow) {
  WindowId control = win_.ids["control"], main = win_.ids["main"];
  WindowId hit = desk().WindowFromPoint(Centre(control));
  EXPECT_EQ(hit, control);  // the deepest window at the point
  EXPECT_EQ(desk().Parent(control), main);
  EXPECT_EQ(desk().Parent(main), platform::kNoWindow);
  EXPECT_EQ(Climb(hit), main);

  auto outer = XwininfoRect(main, true);
  ASSERT_TRUE(outer.has_value());
  EXPECT_EQ(desk().WindowRect(main), ToRect(*outer));
  // openbox frames a normal window: the outer rectangle is not the client's.
  auto client = XwininfoRect(main, false);
  EXPECT_NE(ToRect(*outer), ToRect(*client));
  EXPECT_EQ(desk().WindowCaption(main, 254), kCaption);
  // A child control's own rectangle, in screen pixels.
  auto control_rect = XwininfoRect(control, false);
  EXPECT_EQ(desk().WindowRect(control), ToRect(*control_rect));
}

TEST_F(DesktopTest, FromAnOwnedDialogToItsOwner) {
  WindowId dialog = win_.ids["dialog"], main = win_.ids["main"];
  EXPECT_EQ(desk().WindowFromPoint(Centre(dialog)), dialog);
  EXPECT_EQ(desk().Parent(dialog), main);  // the owner (WM_TRANSIENT_FOR)
  EXPECT_EQ(Climb(dialog), main);
  EXPECT_EQ(desk().WindowCaption(dialog, 254), "testwin dialog");
}

// The climb's contract (platform/desktop.h), on the chains the fake desktop's test scripts.
TEST_F(DesktopTest, TheClimbStopsAtTheLastMappedOwner) {
  namespace oc = kest::owner_chains;
  TestWin chains = TestWin::Start({"--chains", "1", "--x", "40", "--y", "620"});
  for (const oc::Climb& c : oc::kClimbs) {
    SCOPED_TRACE(c.why);
    ASSERT_TRUE(chains.ids.count(c.from) && chains.ids.count(c.top));
    const WindowId from = chains.ids[c.from];
    EXPECT_EQ(Climb(from), chains.ids[c.top]);
    // Picked at a point, and by the pointer in steps as Brennik takes them (the second and
    // third rest on what the first read).
    const Point centre = Centre(from);
    EXPECT_EQ(Climb(desk().WindowFromPoint(centre)), chains.ids[c.top]);
    ASSERT_TRUE(Xdotool({"mousemove", std::to_string(centre.x), std::to_string(centre.y)}));
    for (int step = 0; step < 3; ++step) {
      const steps::Found found = steps::Step(desk());
      EXPECT_EQ(found.picked, chains.ids[c.top]) << "step " << step;
      EXPECT_EQ(found.rect, ToRect(*XwininfoRect(chains.ids[c.top], true))) << "step " << step;
    }
  }
}

// The backend's reads against the plain reads of the same answers, one request at a time,
// over every window of the chains (hidden owners, the root as owner, a chain through an
// unmapped window) and testwin's.
TEST_F(DesktopTest, TheBatchedReadsAnswerAsTheOneByOneReads) {
  TestWin chains = TestWin::Start({"--chains", "1", "--x", "40", "--y", "620"});
  platform::x11::Connection oracle_conn(nullptr);
  platform::x11::Dispatcher oracle_dispatch(oracle_conn);
  platform::x11::Overlays oracle_overlays;
  OneByOneDesktop oracle(oracle_conn, oracle_dispatch, oracle_overlays);
  Display* dpy = platform_->Conn().dpy();
  for (const auto& [name, id] : chains.ids) {
    SCOPED_TRACE(name);
    const auto r = XwininfoRect(id, true);
    if (!r) continue;
    const Point centre = Centre(id);
    steps::ExpectReadersAgree(dpy, oracle, desk(), Rect::FromSize(centre.x, centre.y, 1, 1), 1);
    steps::ExpectReadersAgree(dpy, oracle, desk(), Rect::FromSize(r->left, r->top, 2, 2), 1);
  }
  for (const char* name : {"main", "control", "dialog"}) {
    SCOPED_TRACE(name);
    const Point centre = Centre(win_.ids[name]);
    steps::ExpectReadersAgree(dpy, oracle, desk(), Rect::FromSize(centre.x, centre.y, 1, 1), 1);
  }
}

// The scenes of the steps below, each point of them asked of both readers.
TEST_F(DesktopTest, TheBatchedReadsAnswerAsTheOneByOneReadsOverEveryScene) {
  steps::CheckReadersAgree(*platform_, /*managed=*/true);
}

TEST_F(DesktopTest, OverTheFrameDecorationTheClientIsMeant) {
  WindowId main = win_.ids["main"];
  auto outer = XwininfoRect(main, true);
  auto client = XwininfoRect(main, false);
  ASSERT_TRUE(outer && client);
  Point title{static_cast<int>((outer->left + outer->right) / 2),
              static_cast<int>((outer->top + client->top) / 2)};
  EXPECT_EQ(desk().WindowFromPoint(title), main);
  Point border{static_cast<int>(outer->left), static_cast<int>((client->top + client->bottom) / 2)};
  EXPECT_EQ(desk().WindowFromPoint(border), main);
}

TEST_F(DesktopTest, CaptionsAreCutOnCharacterBoundaries) {
  WindowId main = win_.ids["main"];
  EXPECT_EQ(desk().WindowCaption(main, 3), "Gr\xC3\xBC");
  EXPECT_EQ(desk().WindowCaption(main, 0), "");
  // A caption stored the old way, as a Latin-1 STRING, arrives as UTF-8.
  TestWin old = TestWin::Start({"--caption",
                                "Gr\xC3\xB6\xC3\x9F"
                                "e",
                                "--latin1", "1", "--x", "400", "--y", "400"});
  EXPECT_EQ(desk().WindowCaption(old.ids["main"], 254),
            "Gr\xC3\xB6\xC3\x9F"
            "e");
  EXPECT_EQ(desk().WindowCaption(old.ids["control"], 254), "");
}

TEST_F(DesktopTest, SettingASizeKeepsThePositionAndGivesExactlyThatOuterSize) {
  WindowId main = win_.ids["main"];
  auto before = desk().WindowRect(main);
  ASSERT_TRUE(before.has_value());
  const Size frame = FrameSize(main);
  ASSERT_TRUE(desk().SetWindowPos(main, before->left, before->top, 400, 260));
  // testwin sees its new client size: the outer size minus openbox's frame.
  auto line = win_.process->WaitFor("configured main", 5s);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "configured main " + std::to_string(400 - frame.width) + " " +
                       std::to_string(260 - frame.height));
  XRect want{before->left, before->top, before->left + 400, before->top + 260};
  EXPECT_TRUE(Eventually([&] { return XwininfoRect(main, true) == want; }))
      << "xwininfo -frame does not show 400 x 260 at the old place";
  EXPECT_EQ(desk().WindowRect(main), ToRect(want));
  // It also came to the front and is the active window.
  char hex[32];
  std::snprintf(hex, sizeof hex, "%#lx", main);
  EXPECT_TRUE(Eventually([&] {
    return RunTool({"xprop", "-root", "_NET_ACTIVE_WINDOW"}).out.find(hex) != std::string::npos;
  }));
}

TEST_F(DesktopTest, SizesTheServerCannotTakeBecomeTheSmallest) {
  WindowId main = win_.ids["main"];
  auto before = desk().WindowRect(main);
  ASSERT_TRUE(before.has_value());
  ASSERT_TRUE(desk().SetWindowPos(main, before->left, before->top, -50, 0));
  auto line = win_.process->WaitFor("configured main", 5s);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, "configured main 1 1");
  EXPECT_TRUE(Eventually([&] {
    auto now = XwininfoRect(main, true);
    return now && now->left == before->left && now->top == before->top;
  })) << "the window left its place";
}

TEST_F(DesktopTest, SizesBeyondWhatTheServerHoldsAreClamped) {
  WindowId main = win_.ids["main"];
  auto before = desk().WindowRect(main);
  ASSERT_TRUE(before.has_value());
  struct Case {
    int width, height;
    int clamped_width, clamped_height;  // testwin's client: this minus the frame
  };
  // openbox keeps a tenth of every window on the monitor and pushes a window that grew past
  // the monitor's right or bottom edge back onto it: a window this large does not stay where
  // it was under openbox, whatever the request says.
  const Case cases[] = {
      {.width = 40000, .height = 300, .clamped_width = 32767, .clamped_height = 300},
      {.width = 400, .height = 99999, .clamped_width = 400, .clamped_height = 32767},
  };
  // The frame's size follows openbox's title font: read, not assumed.
  const Size frame = FrameSize(main);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ASSERT_TRUE(desk().SetWindowPos(main, before->left, before->top, c.width, c.height));
    const std::string want = "configured main " + std::to_string(c.clamped_width - frame.width) +
                             " " + std::to_string(c.clamped_height - frame.height);
    EXPECT_TRUE(win_.process->WaitFor(want, 5s).has_value()) << "testwin never saw " << want;
  }
  // Back to a size the monitor holds, at the old place.
  ASSERT_TRUE(desk().SetWindowPos(main, before->left, before->top, 300, 200));
  XRect back{before->left, before->top, before->left + 300, before->top + 200};
  EXPECT_TRUE(Eventually([&] { return XwininfoRect(main, true) == back; }));
}

TEST_F(DesktopTest, AMaximisedWindowTakesTheGivenSizeAtTheGivenPlace) {
  TestWin zoomed = TestWin::Start({"--maximized", "1", "--x", "300", "--y", "300"});
  const WindowId w = zoomed.ids["main"];
  auto state = [&] { return RunTool({"xprop", "-id", std::to_string(w), "_NET_WM_STATE"}).out; };
  ASSERT_TRUE(Eventually([&] { return state().find("MAXIMIZED_VERT") != std::string::npos; }))
      << "openbox did not map the window maximised: " << state();
  auto at = desk().WindowRect(w);
  ASSERT_TRUE(at.has_value());
  ASSERT_TRUE(desk().SetWindowPos(w, at->left, at->top, 420, 260));
  EXPECT_EQ(state().find("MAXIMIZED"), std::string::npos) << state();
  XRect want{at->left, at->top, at->left + 420, at->top + 260};
  EXPECT_TRUE(Eventually([&] { return XwininfoRect(w, true) == want; }))
      << "xwininfo -frame does not show 420 x 260 at " << at->left << "," << at->top;
  // And it stays so: nothing jumps back to the maximised size.
  kest::waits::AllowTimeForWhatMustNotHappen(500ms);
  EXPECT_EQ(XwininfoRect(w, true), want);
}

TEST_F(DesktopTest, AVanishedWindowIsNoWindow) {
  WindowId dialog = win_.ids["dialog"];
  Point inside = Centre(dialog);
  win_.process->WriteLine("destroy dialog");
  ASSERT_TRUE(win_.process->WaitFor("destroyed dialog"));
  EXPECT_FALSE(desk().WindowRect(dialog).has_value());
  EXPECT_EQ(desk().Parent(dialog), platform::kNoWindow);
  EXPECT_EQ(desk().WindowCaption(dialog, 254), "");
  EXPECT_FALSE(desk().SetWindowPos(dialog, 10, 10, 100, 100));
  EXPECT_NE(desk().WindowFromPoint(inside), dialog);
  // Ids that never existed, and the root itself, are handled the same way.
  EXPECT_FALSE(desk().WindowRect(0x7FFFFFF).has_value());
  EXPECT_EQ(desk().Parent(0), platform::kNoWindow);
  EXPECT_FALSE(desk().SetWindowPos(0, 0, 0, 10, 10));
}

TEST_F(DesktopTest, OurOwnFormsAreFoundButNotOurPopups) {
  WindowId main = win_.ids["main"];
  Point p = Centre(main);
  platform::x11::X11Platform& plat = *platform_;
  RecordingListener form_listener, popup_listener;
  auto popup = plat.CreateNativeWindow(
      {.frame = platform::FrameStyle::kPopup, .stay_on_top = true, .minimize_box = false},
      &popup_listener);
  popup->SetClientRect(Rect::FromSize(p.x - 20, p.y - 20, 40, 40));
  popup->Show(platform::ShowAnimation::kNone, popup_listener.buffer);
  EXPECT_NE(desk().WindowFromPoint(p), popup->Id());
  EXPECT_EQ(Climb(desk().WindowFromPoint(p)), main);

  auto form = plat.CreateNativeWindow({.frame = platform::FrameStyle::kSingle}, &form_listener);
  form->SetCaption("our form");
  form->SetClientRect(Rect::FromSize(600, 450, 120, 80));
  form->Show(platform::ShowAnimation::kNone, form_listener.buffer);
  EXPECT_EQ(desk().WindowFromPoint({660, 490}), form->Id());
  EXPECT_EQ(desk().WindowCaption(form->Id(), 254), "our form");
}

// Windows framed by the window manager appear, vanish, restack, are taken from their frame
// and lose it while the pointer stands still.
TEST_F(DesktopTest, StepsHeldStillAskOnceAndFollowEveryChange) {
  steps::CheckStepsFollowChanges(*platform_, /*managed=*/true);
}

TEST_F(DesktopTest, CursorPositionAndScreen) {
  ASSERT_TRUE(Xdotool({"mousemove", "123", "234"}));
  Display* dpy = platform_->Conn().dpy();
  auto root_mask = [&] {
    XWindowAttributes wa{};
    XGetWindowAttributes(dpy, DefaultRootWindow(dpy), &wa);
    return wa.your_event_mask;
  };
  const long mask = root_mask();
  EXPECT_EQ(desk().CursorPos(), (Point{123, 234}));
  // Only asking where the pointer is takes no events of other windows (picking does).
  EXPECT_EQ(root_mask(), mask);
  EXPECT_EQ(desk().ScreenSize(), (platform::Size{1024, 768}));
  EXPECT_EQ(desk().PrimaryMonitor(), (Rect{0, 0, 1024, 768}));
}

}  // namespace
}  // namespace kest::xtest
