// The outline and the band while other programs paint under them: the picked window killed in
// the middle of the drag, and a window that paints itself again every 50 ms (with a polygon
// whose reported damage is far larger than what it fills). Whatever happened under them, once
// the drawing is erased the screen outside our own form is what it would be without it, and
// the program ends leaving no process behind.
#include <signal.h>

#include <map>
#include <sstream>
#include <string>

#include "program_e2e.h"
#include "screen_diff.h"

namespace programs_e2e {
namespace {

using kest::xtest::ChildProcess;
using kest::xtest::WindowManager;
using kest::xtest::XServer;

// The screen once it has stopped changing (openbox redraws frames as the focus settles; the
// repainting window shows the same pixels at every paint).
gfx::Image SteadyScreen(const ScratchDir& dir, const std::string& name) {
  EXPECT_TRUE(kest::xtest::ScreenArea().WaitSteady()) << "the screen kept changing";
  return CaptureScreen(dir + name);
}

// Gives `window` the focus, so the frames of the other windows show as they will while the
// user works with it (the callers wait for the screen to stand still after it).
void Activate(unsigned long window) {
  kest::xtest::Xdotool({"windowactivate", "--sync", std::to_string(window)});
}

void ExpectEnds(ChildProcess& program, const char* what) {
  const auto status = program.Wait(5000ms);
  ASSERT_TRUE(status.has_value()) << what << " did not end";
  EXPECT_EQ(*status, 0) << what;
}

// Brennik with its Window button pressed and dragged onto the control of testwin's main
// window, the outline standing on that window's outer rectangle.
class BrennikDrag {
 public:
  BrennikDrag() : brennik_({KEST_BRENNIK}) {
    form_ = WaitForWindow("Kalvoro");
    if (form_ == 0) throw std::runtime_error("Brennik's window did not come up");
    if (!WaitSettled(form_)) throw std::runtime_error("Brennik's window did not settle");
    client_ = ClientRect(form_);
    form_outer_ = OuterRect(form_);
  }
  void PressButton() {
    user_.MoveTo({client_.left + 48 + 20, client_.top + 88 + 20});  // the Window button's face
    kest::xtest::ScreenArea form_look(ToXRect(form_outer_));
    user_.Press();
    EXPECT_TRUE(form_look.WaitChanged()) << "the form does not show the press";
  }
  // Cancel ends the program.
  void Cancel() {
    user_.ClickAt({client_.left + 104 + 12, client_.top + 96 + 12});
    ExpectEnds(brennik_, "Brennik");
  }
  void Activate() { programs_e2e::Activate(form_); }
  User& user() { return user_; }
  const gfx::Rect& FormOuter() const { return form_outer_; }
  static constexpr gfx::Pen kPen{gfx::kBlack, 5, gfx::PenStyle::kDash, gfx::PenMode::kNot};

 private:
  ChildProcess brennik_;
  unsigned long form_ = 0;
  gfx::Rect client_, form_outer_;
  User user_;
};

TEST(StandingDrawingsOnX11, KillingThePickedWindowMidDragLeavesNothingOfTheOutline) {
  XServer server(WindowManager::kOpenbox);
  BrennikDrag drag;
  const ScratchDir dir;
  // The screen as it will be once the target is gone.
  const gfx::Image without_target = SteadyScreen(dir, "without-target.bmp");

  ChildProcess testwin({KEST_TESTWIN, "--caption", "Zielfenster", "--x", "60", "--y", "80"});
  ASSERT_TRUE(testwin.WaitFor("ready", 10000ms));
  auto ids = TestwinWindows(testwin);
  ASSERT_TRUE(ids.count("main") && ids.count("control"));
  const gfx::Rect target = OuterRect(ids["main"]);
  drag.Activate();
  const gfx::Image with_target = SteadyScreen(dir, "with-target.bmp");

  drag.PressButton();
  drag.user().MoveTo(CentreOf(ClientRect(ids["control"])));
  auto framed = [&](const gfx::Image& shot) {
    return screen_check::FrameInverted(with_target, shot, BrennikDrag::kPen, target,
                                       {drag.FormOuter()});
  };
  const gfx::Image during =
      CaptureWhen(dir + "during.bmp", [&](const gfx::Image& shot) { return framed(shot).ok; });
  ASSERT_TRUE(framed(during).ok) << framed(during).detail << " (captures in " << dir << ")";

  testwin.Kill(SIGKILL);
  testwin.Wait(5000ms);
  EXPECT_TRUE(kest::xtest::WaitGone(ids["main"])) << "the killed window stays";
  drag.user().MoveTo({700, 600});  // the bare desktop
  // The window manager has taken the frame away, the program has looked under the pointer.
  EXPECT_TRUE(kest::xtest::ScreenArea().WaitSteady()) << "the screen kept changing";
  drag.user().Release();
  auto restored = [&](const gfx::Image& shot) {
    return screen_check::Unchanged(without_target, shot, {drag.FormOuter()});
  };
  const gfx::Image after =
      CaptureWhen(dir + "after.bmp", [&](const gfx::Image& shot) { return restored(shot).ok; });
  EXPECT_TRUE(restored(after).ok) << restored(after).detail << " (captures in " << dir << ")";
  drag.Cancel();
}

TEST(StandingDrawingsOnX11, AWindowRepaintingUnderTheOutlineIsLeftAsItPaintsItself) {
  XServer server(WindowManager::kOpenbox);
  BrennikDrag drag;
  const ScratchDir dir;
  ChildProcess testwin(
      {KEST_TESTWIN, "--caption", "Uhr", "--x", "60", "--y", "80", "--repaint-ms", "50"});
  ASSERT_TRUE(testwin.WaitFor("ready", 10000ms));
  auto ids = TestwinWindows(testwin);
  ASSERT_TRUE(ids.count("main") && ids.count("control"));
  const gfx::Rect target = OuterRect(ids["main"]);
  drag.Activate();
  const gfx::Image before = SteadyScreen(dir, "before.bmp");

  drag.PressButton();
  drag.user().MoveTo(CentreOf(ClientRect(ids["control"])));
  // The outline is whole again between the window's paints.
  auto framed = [&](const gfx::Image& shot) {
    return screen_check::FrameInverted(before, shot, BrennikDrag::kPen, target, {drag.FormOuter()});
  };
  const gfx::Image during =
      CaptureWhen(dir + "during.bmp", [&](const gfx::Image& shot) { return framed(shot).ok; });
  EXPECT_TRUE(framed(during).ok) << framed(during).detail << " (captures in " << dir << ")";
  // A dozen paints under the standing outline, which must not break it.
  kest::waits::AllowTimeForWhatMustNotHappen(600ms);
  const gfx::Image later =
      CaptureWhen(dir + "later.bmp", [&](const gfx::Image& shot) { return framed(shot).ok; });
  EXPECT_TRUE(framed(later).ok) << framed(later).detail << " (captures in " << dir << ")";

  drag.user().MoveTo({700, 600});
  drag.user().Release();
  auto restored = [&](const gfx::Image& shot) {
    return screen_check::Unchanged(before, shot, {drag.FormOuter()});
  };
  const gfx::Image after =
      CaptureWhen(dir + "after.bmp", [&](const gfx::Image& shot) { return restored(shot).ok; });
  EXPECT_TRUE(restored(after).ok) << restored(after).detail << " (captures in " << dir << ")";
  drag.Cancel();
  testwin.WriteLine("quit");
  ExpectEnds(testwin, "testwin");
}

TEST(StandingDrawingsOnX11, AWindowRepaintingUnderTheBandIsLeftAsItPaintsItself) {
  XServer server(WindowManager::kOpenbox);
  ChildProcess measure({KEST_MEASURE});
  const unsigned long form = WaitForWindow("Trelquist");
  ASSERT_NE(form, 0u) << "measure's window did not come up";
  ASSERT_TRUE(WaitSettled(form));
  const gfx::Rect client = ClientRect(form);
  const gfx::Rect form_outer = OuterRect(form);
  const ScratchDir dir;
  // Below and left of measure's form, the band's top and left sides across the window's
  // client area.
  ChildProcess testwin(
      {KEST_TESTWIN, "--caption", "Uhr", "--x", "20", "--y", "470", "--repaint-ms", "50"});
  ASSERT_TRUE(testwin.WaitFor("ready", 10000ms));
  auto ids = TestwinWindows(testwin);
  ASSERT_TRUE(ids.count("main"));
  const gfx::Rect inside = ClientRect(ids["main"]);
  const gfx::Point start{inside.left + 120, inside.top + 10};
  const gfx::Point end{inside.right + 20, inside.bottom + 20};
  ASSERT_TRUE(form_outer.Intersect({start.x, start.y, end.x + 1, end.y + 1}).Empty())
      << "measure's form lies where the band was to go";
  Activate(form);
  const gfx::Image before = SteadyScreen(dir, "before.bmp");

  User user;
  user.ClickAt({client.left + 8 + 12, client.top + 8 + 12});  // TopLeft
  user.MoveTo(start);
  user.Keys({"Return"});
  user.MoveTo(end);
  const gfx::Pen pen{gfx::kBlack, 1, gfx::PenStyle::kDashDot, gfx::PenMode::kNot};
  auto band = [&](const gfx::Image& shot) {
    return screen_check::FrameInverted(before, shot, pen, {start.x, start.y, end.x, end.y},
                                       {form_outer});
  };
  const gfx::Image during =
      CaptureWhen(dir + "during.bmp", [&](const gfx::Image& shot) { return band(shot).ok; });
  EXPECT_TRUE(band(during).ok) << band(during).detail << " (captures in " << dir << ")";
  // A dozen paints under the standing band, which must not break it.
  kest::waits::AllowTimeForWhatMustNotHappen(600ms);
  const gfx::Image later =
      CaptureWhen(dir + "later.bmp", [&](const gfx::Image& shot) { return band(shot).ok; });
  EXPECT_TRUE(band(later).ok) << band(later).detail << " (captures in " << dir << ")";

  user.Keys({"Return"});
  auto restored = [&](const gfx::Image& shot) {
    return screen_check::Unchanged(before, shot, {form_outer});
  };
  const gfx::Image after =
      CaptureWhen(dir + "after.bmp", [&](const gfx::Image& shot) { return restored(shot).ok; });
  EXPECT_TRUE(restored(after).ok) << restored(after).detail << " (captures in " << dir << ")";
  user.Keys({"alt+F4"});
  ExpectEnds(measure, "measure");
  testwin.WriteLine("quit");
  ExpectEnds(testwin, "testwin");
}

}  // namespace
}  // namespace programs_e2e
