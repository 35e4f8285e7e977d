// The monitor list as the X server tells it: RandR 1.5 monitors (set here with xrandr, the
// primary one marked), the Xinerama heads of Xephyr's joined screens, the whole root when
// neither is there, and the work area the window manager's property leaves on each; and a
// drawing across the seam of joined screens.

#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/x11/x11_platform.h"
#include "tests/lib/monitor_layouts.h"
#include "x_test_env.h"

namespace kest::xtest {
namespace {

using platform::Monitor;
using platform::Rect;

bool Xrandr(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"xrandr"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunTool(argv).status == 0;
}

bool SetRootCardinals(const std::string& property, const std::string& values) {
  return RunTool({"xprop", "-root", "-f", property, "32c", "-set", property, values}).status == 0;
}

Monitor Whole(Rect area, bool primary = false) {
  return {.area = area, .work_area = area, .primary = primary};
}

// Two 1280 x 1024 monitors side by side on one Xvfb screen, as RandR 1.5 describes them.
class RandrMonitorsTest : public ::testing::Test {
 protected:
  RandrMonitorsTest() : server_(WindowManager::kNone, 2560, 1024) {}
  void SetUp() override {
    // The server's own monitor of its one output gives way to the first, which claims it.
    ASSERT_TRUE(Xrandr({"--setmonitor", "left", "1280/340x1024/270+0+0", "screen"}));
    ASSERT_TRUE(Xrandr({"--setmonitor", "*right", "1280/340x1024/270+1280+0", "none"}));
    platform_ = std::make_unique<platform::x11::X11Platform>();
  }
  platform::Desktop& desk() { return platform_->GetDesktop(); }

  XServer server_;
  std::unique_ptr<platform::x11::X11Platform> platform_;
};

TEST_F(RandrMonitorsTest, ThePrimaryMonitorComesFirstAndCentringUsesIt) {
  const Rect left{0, 0, 1280, 1024}, right{1280, 0, 2560, 1024};
  EXPECT_EQ(desk().Monitors(), (std::vector<Monitor>{Whole(right, true), Whole(left)}));
  EXPECT_EQ(desk().PrimaryMonitor(), right);
  EXPECT_EQ(desk().WorkAreaAt({10, 10}), left);
  EXPECT_EQ(desk().WorkAreaAt({1280, 1023}), right);
  // Off every monitor: the nearest one.
  EXPECT_EQ(desk().WorkAreaAt({-50, 500}), left);
  EXPECT_EQ(desk().WorkAreaAt({4000, 2000}), right);
}

TEST_F(RandrMonitorsTest, TheWindowManagersWorkAreaIsCutToEachMonitor) {
  // A task bar 40 pixels high along the bottom of the whole desktop, on the second of two
  // virtual desktops; the first one's area leaves the left monitor's top 30 rows out.
  ASSERT_TRUE(SetRootCardinals("_NET_WORKAREA", "0,30,2560,994,0,0,2560,984"));
  ASSERT_TRUE(SetRootCardinals("_NET_CURRENT_DESKTOP", "1"));
  EXPECT_EQ(desk().WorkAreaAt({100, 100}), (Rect{0, 0, 1280, 984}));
  EXPECT_EQ(desk().WorkAreaAt({2000, 100}), (Rect{1280, 0, 2560, 984}));
  ASSERT_TRUE(SetRootCardinals("_NET_CURRENT_DESKTOP", "0"));
  EXPECT_EQ(desk().WorkAreaAt({100, 100}), (Rect{0, 30, 1280, 1024}));
  // A work area on the primary monitor alone says nothing of the other one.
  ASSERT_TRUE(SetRootCardinals("_NET_WORKAREA", "1280,0,1280,1000"));
  EXPECT_EQ(
      desk().Monitors(),
      (std::vector<Monitor>{
          {.area = {1280, 0, 2560, 1024}, .work_area = {1280, 0, 2560, 1000}, .primary = true},
          Whole({0, 0, 1280, 1024})}));
}

// The server's own monitor of its one output follows the output's mode: a new mode is a
// change of the screen, which RandR reports.
TEST(RandrScreenChange, ANewModeIsSeenAtTheNextAskEvenBeforeTheLoopTookItsReport) {
  XServer server(WindowManager::kNone, 2560, 1024);
  platform::x11::X11Platform platform;
  platform::Desktop& desk = platform.GetDesktop();
  ASSERT_EQ(desk.Monitors(), (std::vector<Monitor>{Whole({0, 0, 2560, 1024}, true)}));
  ASSERT_TRUE(Xrandr({"--newmode", "small", "60", "1280", "1300", "1400", "1500", "1024", "1030",
                      "1040", "1050"}));
  ASSERT_TRUE(Xrandr({"--addmode", "screen", "small"}));
  ASSERT_TRUE(Xrandr({"--output", "screen", "--mode", "small"}));
  const std::vector<Monitor> now{Whole({0, 0, 1280, 1024}, true)};
  EXPECT_TRUE(Eventually([&] { return desk.Monitors() == now; }));
  platform.Loop().ProcessPending();
  EXPECT_EQ(desk.Monitors(), now);
  EXPECT_EQ(desk.ScreenSize(), (platform::Size{1280, 1024}));
}

TEST(XineramaMonitors, XephyrsTwoScreensAreTwoMonitorsTheFirstOnePrimary) {
  XServer server(WindowManager::kNone, XineramaHeads{});
  platform::x11::X11Platform platform;
  EXPECT_EQ(platform.GetDesktop().Monitors(),
            (std::vector<Monitor>{Whole({0, 0, 1280, 1024}, true), Whole({1280, 0, 2560, 1024})}));
  EXPECT_EQ(platform.GetDesktop().ScreenSize(), (platform::Size{2560, 1024}));
}

TEST(RootMonitor, WithoutRandrOrXineramaTheRootIsTheOneMonitor) {
  XServer server(WindowManager::kNone, 1600, 900, {"-extension", "RANDR"});
  platform::x11::X11Platform platform;
  EXPECT_EQ(platform.GetDesktop().Monitors(),
            (std::vector<Monitor>{Whole({0, 0, 1600, 900}, true)}));
}

// A server joining screens keeps a drawing on the root off its second screen while a damage
// object watches the root, and its RandR tells the first screen's size as the screen's: a
// drawing across the seam still inverts both sides, and its erasing puts both back.
TEST(XineramaMonitors, AnOutlineAcrossTheSeamStandsOnBothScreensAndGoesFromBoth) {
  XServer server(WindowManager::kNone, XineramaHeads{});
  platform::x11::X11Platform platform;
  Display* dpy = platform.Conn().dpy();
  auto pixel = [&](int x, int y) {
    XImage* image = XGetImage(dpy, DefaultRootWindow(dpy), x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long p = image ? XGetPixel(image, 0, 0) : 0xDEAD;
    if (image) XDestroyImage(image);
    return p & 0xFFFFFF;
  };
  const std::vector<platform::Point> sides{{1250, 100}, {1300, 100}, {1399, 120}};
  std::vector<unsigned long> before;
  for (const platform::Point& p : sides) before.push_back(pixel(p.x, p.y));
  // Reading the monitors makes this server report its first screen as the whole, ahead of
  // the reply; the loop takes that report before the drawing.
  ASSERT_EQ(platform.GetDesktop().Monitors().size(), 2u);
  platform.Loop().ProcessPending();
  EXPECT_EQ(platform.GetDesktop().ScreenSize(), (platform::Size{2560, 1024}));
  auto canvas = platform.GetDesktop().OpenScreenCanvas();
  canvas->Rectangle(NotPen(1, gfx::PenStyle::kSolid), 1200, 100, 1400, 150);
  XSync(dpy, False);
  for (std::size_t i = 0; i < sides.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << sides[i].x << "," << sides[i].y);
    EXPECT_EQ(pixel(sides[i].x, sides[i].y), ~before[i] & 0xFFFFFF);
  }
  canvas.reset();
  XSync(dpy, False);
  for (std::size_t i = 0; i < sides.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << sides[i].x << "," << sides[i].y);
    EXPECT_EQ(pixel(sides[i].x, sides[i].y), before[i]);
  }
}

}  // namespace
}  // namespace kest::xtest
