// Both programs on Xephyr with two 1280 x 1024 screens joined by Xinerama (openbox managing
// them): the main forms and the Info dialog open wholly on the first monitor, centred on it;
// Brennik picks and sizes a window on the second one in place; measure's band across the
// seam leaves the screen as it was once it ends.
#include <cstdlib>
#include <string>

#include "program_e2e.h"
#include "screen_diff.h"

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::Eventually;
using kest::xtest::RunTool;
using kest::xtest::WindowManager;
using kest::xtest::XineramaHeads;
using kest::xtest::XServer;

constexpr gfx::Rect kFirst{0, 0, 1280, 1024};

std::string Show(const gfx::Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

// Wholly on the first monitor, and centred on it as far as the frame lets one tell: the form
// is centred by its outer size as the program knows it at the show, before the window manager
// has told the frame (a caption bar then shifts it down by up to its height).
void ExpectCentredOnTheFirstMonitor(const gfx::Rect& outer, const char* what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(outer.Intersect(kFirst), outer) << Show(outer);
  EXPECT_LE(std::abs(CentreOf(outer).x - CentreOf(kFirst).x), 2) << Show(outer);
  EXPECT_LE(std::abs(CentreOf(outer).y - CentreOf(kFirst).y), 20) << Show(outer);
}

class TwoMonitors : public ::testing::Test {
 protected:
  TwoMonitors() : server_(WindowManager::kOpenbox, XineramaHeads{}) {}

  unsigned long Start(ChildProcess& program, const std::string& title) {
    const unsigned long form = WaitForWindow(title);
    EXPECT_NE(form, 0u) << title << " did not come up";
    EXPECT_TRUE(form != 0 && WaitSettled(form));
    (void)program;
    return form;
  }

  XServer server_;
  User user_;
  const ScratchDir dir_;
};

TEST_F(TwoMonitors, BothFormsAndTheInfoDialogOpenCentredOnTheFirstMonitor) {
  ChildProcess brennik({KEST_BRENNIK});
  const unsigned long brennik_form = Start(brennik, "Kalvoro");
  ChildProcess measure({KEST_MEASURE});
  const unsigned long measure_form = Start(measure, "Trelquist");
  ASSERT_TRUE(brennik_form != 0 && measure_form != 0);
  ExpectCentredOnTheFirstMonitor(OuterRect(brennik_form), "Brennik");
  ExpectCentredOnTheFirstMonitor(OuterRect(measure_form), "measure");

  RunTool({"xdotool", "windowactivate", "--sync", std::to_string(measure_form)});
  EXPECT_NE(PopupOpenedBy([&] { user_.Keys({"shift+F10"}); }), 0u)
      << "the window menu did not open";
  user_.Keys({"i"});
  const unsigned long dialog = WaitForWindow("Info");
  ASSERT_TRUE(dialog != 0 && WaitInfoRunning(dialog)) << "the Info dialog did not come up";
  const gfx::Rect info = OuterRect(dialog);
  EXPECT_EQ(info.Intersect(kFirst), info) << Show(info);
  // Frameless: centred to the pixel.
  EXPECT_EQ(info.left, 640 - 564 / 2) << Show(info);
  EXPECT_EQ(info.top, 512 - 467 / 2) << Show(info);
  if (std::getenv("KEST_E2E_KEEP")) CaptureScreen(dir_ + "two-monitors.bmp");
}

TEST_F(TwoMonitors, BrennikOutlinesAndSizesAWindowOnTheSecondMonitorInPlace) {
  ChildProcess testwin({KEST_TESTWIN, "--caption", "Zielfenster", "--x", "1700", "--y", "300"});
  ASSERT_TRUE(testwin.WaitFor("ready", 10000ms));
  auto ids = TestwinWindows(testwin);
  ASSERT_TRUE(ids.count("main") && ids.count("control"));
  ChildProcess brennik({KEST_BRENNIK});
  const unsigned long form = Start(brennik, "Kalvoro");
  ASSERT_NE(form, 0u);
  const gfx::Rect client = ClientRect(form);
  const gfx::Rect form_outer = OuterRect(form);
  const gfx::Rect target = OuterRect(ids["main"]);
  ASSERT_GE(target.left, 1280) << "testwin is not on the second monitor: " << Show(target);
  auto at = [&](int x, int y) { return gfx::Point{client.left + x, client.top + y}; };

  const gfx::Image before = CaptureScreen(dir_ + "before.bmp");
  user_.MoveTo(at(48 + 20, 88 + 20));  // the Window button's face
  kest::xtest::ScreenArea form_look(ToXRect(form_outer));
  user_.Press();
  EXPECT_TRUE(form_look.WaitChanged()) << "the form does not show the press";
  user_.MoveTo(CentreOf(ClientRect(ids["control"])));
  const gfx::Pen pen{gfx::kBlack, 5, gfx::PenStyle::kDash, gfx::PenMode::kNot};
  auto framed = [&](const gfx::Image& shot) {
    return screen_check::FrameInverted(before, shot, pen, target, {form_outer});
  };
  const gfx::Image during =
      CaptureWhen(dir_ + "during.bmp", [&](const gfx::Image& shot) { return framed(shot).ok; });
  EXPECT_TRUE(framed(during).ok) << framed(during).detail << " (captures in " << dir_ << ")";
  user_.Release();
  auto restored = [&](const gfx::Image& shot) {
    return screen_check::Unchanged(before, shot, {form_outer});
  };
  const gfx::Image after =
      CaptureWhen(dir_ + "after.bmp", [&](const gfx::Image& shot) { return restored(shot).ok; });
  EXPECT_TRUE(restored(after).ok) << restored(after).detail << " (captures in " << dir_ << ")";

  user_.ClickAt(at(48 + 30, 32 + 11));
  user_.Keys({"ctrl+a"});
  user_.Type("400");
  user_.Keys({"Tab", "ctrl+a"});
  user_.Type("250");
  user_.ClickAt(at(8 + 12, 96 + 12));  // OK
  const gfx::Rect wanted{target.left, target.top, target.left + 400, target.top + 250};
  EXPECT_TRUE(Eventually([&] { return OuterRect(ids["main"]) == wanted; }, 5000ms))
      << "outer rectangle " << Show(OuterRect(ids["main"])) << " after OK, wanted " << Show(wanted);
}

TEST_F(TwoMonitors, MeasuresBandAcrossTheSeamLeavesTheScreenAsItWas) {
  ChildProcess measure({KEST_MEASURE});
  const unsigned long form = Start(measure, "Trelquist");
  ASSERT_NE(form, 0u);
  const gfx::Rect client = ClientRect(form);
  const gfx::Rect form_outer = OuterRect(form);
  const gfx::Point start{1100, 700}, end{1500, 900};

  const gfx::Image before = CaptureScreen(dir_ + "before.bmp");
  user_.ClickAt({client.left + 8 + 12, client.top + 8 + 12});  // TopLeft
  user_.MoveTo(start);
  user_.Keys({"Return"});
  user_.MoveTo(end);
  const gfx::Pen pen{gfx::kBlack, 1, gfx::PenStyle::kDashDot, gfx::PenMode::kNot};
  auto band = [&](const gfx::Image& shot) {
    return screen_check::FrameInverted(before, shot, pen, {start.x, start.y, end.x, end.y},
                                       {form_outer});
  };
  const gfx::Image during =
      CaptureWhen(dir_ + "during.bmp", [&](const gfx::Image& shot) { return band(shot).ok; });
  EXPECT_TRUE(band(during).ok) << band(during).detail << " (captures in " << dir_ << ")";
  user_.Keys({"Return"});
  auto restored = [&](const gfx::Image& shot) {
    return screen_check::Unchanged(before, shot, {form_outer});
  };
  const gfx::Image after =
      CaptureWhen(dir_ + "after.bmp", [&](const gfx::Image& shot) { return restored(shot).ok; });
  EXPECT_TRUE(restored(after).ok) << restored(after).detail << " (captures in " << dir_ << ")";
}

}  // namespace
}  // namespace programs_e2e
