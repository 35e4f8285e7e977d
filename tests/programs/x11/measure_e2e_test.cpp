// measure on Xvfb, with openbox and without a window manager: TopLeft, Enter at one point,
// the pointer to another, and the dash-dot band stands inverted between them while the
// labels show the two distances; a second Enter leaves the screen as it was. The keys are
// typed with the pointer away from the form: without a window manager the focus would follow
// the pointer there, had the form not taken it when clicked.
#include <string>

#include "program_e2e.h"
#include "screen_diff.h"

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::RunTool;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

struct Desktop {
  const char* name;
  WindowManager wm;
};

class MeasureOnX11 : public ::testing::TestWithParam<Desktop> {};

TEST_P(MeasureOnX11, TheBandStandsBetweenTheTwoPointsAndGoesWithTheSecondEnter) {
  XServer server(GetParam().wm);
  ChildProcess measure({KEST_MEASURE});
  const unsigned long form = WaitForWindow("Trelquist");
  ASSERT_NE(form, 0u) << "measure's window did not come up";
  if (GetParam().wm == WindowManager::kNone) {
    // Nothing frames it: shown is shown, once its pixels stand still.
    ASSERT_TRUE(kest::xtest::WaitViewable(form));
    ASSERT_TRUE(kest::xtest::ScreenArea().WaitSteady(100ms));
  } else {
    ASSERT_TRUE(WaitSettled(form));
  }
  const gfx::Rect client = ClientRect(form);
  const gfx::Rect form_outer = OuterRect(form);
  auto at = [&](int x, int y) { return gfx::Point{client.left + x, client.top + y}; };
  const ScratchDir dir;
  const gfx::Point start{100, 120}, end{300, 260};

  const gfx::Image before = CaptureScreen(dir + "measure-before.bmp");
  User user;
  user.ClickAt(at(8 + 12, 8 + 12));  // TopLeft
  user.MoveTo(start);
  user.Keys({"Return"});
  user.MoveTo(end);
  const gfx::Pen pen{gfx::kBlack, 1, gfx::PenStyle::kDashDot, gfx::PenMode::kNot};
  // Bottom (centred along the frame's lower edge) shows the width, Right (right edge at 256)
  // the height. The areas looked at leave out the BottomRight button and the frame.
  const Rendered width = RenderLabel(KEST_LABEL_RENDER, "200", dir + "label-200.bmp");
  const Rendered height = RenderLabel(KEST_LABEL_RENDER, "140", dir + "label-140.bmp");
  const gfx::Rect bottom_area{client.left + 24, client.top + 144, client.left + 240,
                              client.top + 157};
  const gfx::Rect right_area{client.left + 180, client.top + 72, client.left + 257,
                             client.top + 85};
  auto band = [&](const gfx::Image& shot) {
    return screen_check::FrameInverted(before, shot, pen, {start.x, start.y, end.x, end.y},
                                       {form_outer});
  };
  auto bottom = [&](const gfx::Image& shot) {
    return screen_check::TextMatches(shot, bottom_area, width.image, width.background);
  };
  gfx::Rect ink;
  auto right = [&](const gfx::Image& shot) {
    return screen_check::TextMatches(shot, right_area, height.image, height.background, &ink);
  };
  const gfx::Image during = CaptureWhen(dir + "measure-during.bmp", [&](const gfx::Image& shot) {
    return band(shot).ok && bottom(shot).ok && right(shot).ok;
  });
  EXPECT_TRUE(band(during).ok) << band(during).detail << " (captures in " << dir << ")";
  EXPECT_TRUE(bottom(during).ok) << bottom(during).detail;
  EXPECT_TRUE(right(during).ok) << right(during).detail;
  EXPECT_LE(ink.right, client.left + 256);
  EXPECT_GE(ink.right, client.left + 253);

  user.Keys({"Return"});
  auto restored = [&](const gfx::Image& shot) {
    return screen_check::Unchanged(before, shot, {form_outer});
  };
  const gfx::Image after = CaptureWhen(dir + "measure-after.bmp",
                                       [&](const gfx::Image& shot) { return restored(shot).ok; });
  EXPECT_TRUE(restored(after).ok) << restored(after).detail << " (captures in " << dir << ")";

  user.Keys({"alt+F4"});
  const auto status = measure.Wait(5000ms);
  ASSERT_TRUE(status.has_value()) << "measure did not end on Alt+F4";
  EXPECT_EQ(*status, 0);
}

const Desktop kDesktops[] = {
    {.name = "Openbox", .wm = WindowManager::kOpenbox},
    {.name = "NoWindowManager", .wm = WindowManager::kNone},
};
INSTANTIATE_TEST_SUITE_P(Desktops, MeasureOnX11, ::testing::ValuesIn(kDesktops),
                         [](const ::testing::TestParamInfo<Desktop>& p) {
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace programs_e2e
