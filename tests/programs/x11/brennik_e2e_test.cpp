// Brennik on Xvfb with openbox, driven as a person would: press on the Window button, drag
// onto a child control of another program's window, see the inverted frame on that window's
// outer rectangle, release, type a size, OK.
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

#include "program_e2e.h"
#include "screen_diff.h"

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::Eventually;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

TEST(BrennikOnX11, PicksOutlinesAndResizesAnotherProgramsWindow) {
  XServer server(WindowManager::kOpenbox);
  ChildProcess testwin({KEST_TESTWIN, "--caption", "Zielfenster", "--x", "60", "--y", "80"});
  ASSERT_TRUE(testwin.WaitFor("ready", 10000ms));
  auto ids = TestwinWindows(testwin);
  ASSERT_TRUE(ids.count("main") && ids.count("control"));

  ChildProcess brennik({KEST_BRENNIK});
  const unsigned long form = WaitForWindow("Kalvoro");
  ASSERT_NE(form, 0u) << "Brennik's window did not come up";
  ASSERT_TRUE(WaitSettled(form));
  const gfx::Rect client = ClientRect(form);
  const gfx::Rect form_outer = OuterRect(form);
  const gfx::Rect target = OuterRect(ids["main"]);
  const gfx::Point control = CentreOf(ClientRect(ids["control"]));
  auto at = [&](int x, int y) { return gfx::Point{client.left + x, client.top + y}; };
  const ScratchDir dir;

  const gfx::Image before = CaptureScreen(dir + "brennik-before.bmp");
  User user;
  user.MoveTo(at(48 + 20, 88 + 20));  // the Window button's face
  kest::xtest::ScreenArea form_look(ToXRect(form_outer));
  user.Press();
  EXPECT_TRUE(form_look.WaitChanged()) << "the form does not show the press";
  user.MoveTo(control);
  const gfx::Pen pen{gfx::kBlack, 5, gfx::PenStyle::kDash, gfx::PenMode::kNot};
  // The form repaints itself (the pressed button, the fields), so it is left out.
  auto framed = [&](const gfx::Image& shot) {
    return screen_check::FrameInverted(before, shot, pen, target, {form_outer});
  };
  const gfx::Image during = CaptureWhen(dir + "brennik-during.bmp",
                                        [&](const gfx::Image& shot) { return framed(shot).ok; });
  EXPECT_TRUE(framed(during).ok) << framed(during).detail << " (captures in " << dir << ")";

  user.Release();
  auto restored = [&](const gfx::Image& shot) {
    return screen_check::Unchanged(before, shot, {form_outer});
  };
  const gfx::Image after = CaptureWhen(dir + "brennik-after.bmp",
                                       [&](const gfx::Image& shot) { return restored(shot).ok; });
  EXPECT_TRUE(restored(after).ok) << restored(after).detail << " (captures in " << dir << ")";

  // A new size, typed into the two fields, then OK.
  user.ClickAt(at(48 + 30, 32 + 11));
  user.Keys({"ctrl+a"});
  user.Type("400");
  user.Keys({"Tab", "ctrl+a"});
  user.Type("250");
  user.ClickAt(at(8 + 12, 96 + 12));
  const bool resized = Eventually(
      [&] {
        const gfx::Rect now = OuterRect(ids["main"]);
        return now == gfx::Rect{target.left, target.top, target.left + 400, target.top + 250};
      },
      5000ms);
  const gfx::Rect now = OuterRect(ids["main"]);
  EXPECT_TRUE(resized) << "outer rectangle " << now.left << "," << now.top << "," << now.right
                       << "," << now.bottom << " after OK, wanted 400 x 250 at " << target.left
                       << "," << target.top;

  // Cancel ends the program.
  user.ClickAt(at(104 + 12, 96 + 12));
  const auto status = brennik.Wait(5000ms);
  ASSERT_TRUE(status.has_value()) << "Brennik did not end on Cancel";
  EXPECT_EQ(*status, 0);
}

// The dialog frame with only a close button is marked as a dialog, for window managers that
// choose the buttons by the type; the marks a taskbar and a pager read stay as they were.
TEST(BrennikOnX11, TheDialogFrameIsMarkedAsADialogAndStaysOnTopAndInTheTaskbar) {
  XServer server(WindowManager::kOpenbox);
  ChildProcess brennik({KEST_BRENNIK});
  const unsigned long form = WaitForWindow("Kalvoro");
  ASSERT_NE(form, 0u) << "Brennik's window did not come up";
  const std::string id = std::to_string(form);
  auto prop = [&](const std::string& where, const std::string& name) {
    return where == "root" ? kest::xtest::RunTool({"xprop", "-root", name}).out
                           : kest::xtest::RunTool({"xprop", "-id", id, name}).out;
  };
  // The dialog type first, the normal one after it for window managers without dialogs.
  EXPECT_NE(prop(id, "_NET_WM_WINDOW_TYPE")
                .find("_NET_WM_WINDOW_TYPE_DIALOG, _NET_WM_WINDOW_TYPE_NORMAL"),
            std::string::npos)
      << prop(id, "_NET_WM_WINDOW_TYPE");
  EXPECT_TRUE(Eventually([&] {
    return prop(id, "_NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos;
  })) << prop(id, "_NET_WM_STATE");
  EXPECT_EQ(prop(id, "_NET_WM_STATE").find("SKIP_TASKBAR"), std::string::npos)
      << prop(id, "_NET_WM_STATE");
  EXPECT_EQ(prop(id, "_NET_WM_STATE").find("SKIP_PAGER"), std::string::npos);
  EXPECT_EQ(prop(id, "WM_TRANSIENT_FOR").find("window id"), std::string::npos)
      << "a dialog of nobody: a taskbar lists it";
  char hex[32];
  std::snprintf(hex, sizeof hex, "%#lx", form);
  EXPECT_NE(prop("root", "_NET_CLIENT_LIST").find(hex), std::string::npos)
      << prop("root", "_NET_CLIENT_LIST");
  EXPECT_NE(prop(id, "_NET_WM_ICON_NAME").find("\"Kalvoro\""), std::string::npos)
      << prop(id, "_NET_WM_ICON_NAME");
}

}  // namespace
}  // namespace programs_e2e
