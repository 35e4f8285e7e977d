// A long run of picking on the fake desktop: ten thousand picking steps over windows that
// appear and vanish, some of them under the pointer and in the middle of a drag. Meant to run
// under the sanitizers too, which report what leaks or is used after it went; here the
// screen must be clean after every drag and nothing the program keeps may grow.
#include <random>
#include <vector>

#include "brennik_fixture.h"

namespace brennik_test {
namespace {

class PickingSoak : public BrennikForm {
 protected:
  struct Census {
    kest_test::AppCensus app;
    kest_test::ScreenCensus screen;
    std::size_t desktop_windows = 0;
    std::size_t resizes = 0;
    friend bool operator==(const Census&, const Census&) = default;
  };
  Census Count() {
    return {CountApp(*form_), CountScreen(), Desk().StackingOrder().size(),
            Desk().SetWindowPosCalls().size()};
  }

  // A window somewhere on the screen, sometimes with a child, an owned dialog or a twin,
  // sometimes hidden.
  void AddSomeWindow() {
    // Partly off the screen too, as windows dragged aside or on another monitor.
    std::uniform_int_distribution<int> x(-200, 1000), y(-150, 700), w(1, 400), h(1, 300),
        kind(0, 9);
    const int left = x(random_), top = y(random_);
    const gfx::Rect r{left, top, left + w(random_), top + h(random_)};
    const int k = kind(random_);
    const WindowId id = Desk().AddWindow(
        {.rect = r, .caption = "Fenster " + std::to_string(++made_), .visible = k != 0});
    windows_.push_back(id);
    if (k == 1) {
      // A twin with the same rectangle: picked, but its outline is the one standing.
      windows_.push_back(Desk().AddWindow({.rect = r, .caption = "Zwilling"}));
    } else if (k == 2) {
      Desk().AddWindow({.rect = {r.left, r.top, r.left + (r.Width() + 1) / 2, r.bottom},
                        .caption = "Kind",
                        .parent = id});
    } else if (k == 3) {
      windows_.push_back(Desk().AddWindow(
          {.rect = {r.left + 10, r.top + 10, r.left + 120, r.top + 90}, .owner = id}));
    }
  }
  void RemoveSomeWindow() {
    if (windows_.empty()) return;
    std::uniform_int_distribution<std::size_t> pick(0, windows_.size() - 1);
    const std::size_t i = pick(random_);
    // Removing an owner leaves its dialogs; they go their own way later.
    if (Desk().Exists(windows_[i])) Desk().RemoveWindow(windows_[i]);
    windows_.erase(windows_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  // The window under the pointer goes away, as a program that quits under it.
  void RemoveWindowUnderPointer() {
    const WindowId w = Desk().WindowFromPoint(Desk().CursorPos());
    if (w == platform::kNoWindow || w == form_->Handle()->Id()) return;
    for (WindowId& mine : windows_) {
      if (mine == w) {
        Desk().RemoveWindow(w);
        return;
      }
    }
  }
  gfx::Point SomePoint() {
    std::uniform_int_distribution<int> x(-5, 1030), y(-5, 770);
    return {x(random_), y(random_)};
  }

  std::minstd_rand random_{20261225};
  std::vector<WindowId> windows_;
  int made_ = 0;
};

TEST_F(PickingSoak, TenThousandStepsOverComingAndGoingWindowsLeaveNothingBehind) {
  int steps = 0;
  const tk::TNotifyEvent step = form_->WinTimer->OnTimer;
  form_->WinTimer->OnTimer = tk::TNotifyEvent([&, step](tk::TObject* sender) {
    ++steps;
    step(sender);
  });
  // Windows that come up over our form would take the presses on its button.
  Desk().SetTopmost(form_->Handle()->Id(), true);
  // Presses of successive drags on the button are not meant as double clicks.
  fake_.Clock().SetDoubleClickTime(1);
  // A warm-up pick, so that what is made once per run is there before counting.
  Pick({500, 500});
  const Census before = Count();
  const gfx::Image clean = Screen();
  for (int i = 0; i < 20; ++i) AddSomeWindow();

  std::uniform_int_distribution<int> action(0, 15), drag_length(1, 200);
  int drags = 0;
  while (steps < 10000) {
    ++drags;
    PressWindowButton();
    const int until = steps + drag_length(random_);
    for (int waited = 0; steps < until; ++waited) {
      ASSERT_LT(waited, 100000) << "the picking timer has stopped stepping";
      switch (action(random_)) {
        case 0:
        case 1:
          AddSomeWindow();
          break;
        case 2:
          RemoveSomeWindow();
          break;
        case 3:
          RemoveWindowUnderPointer();
          break;
        case 4:
          Desk().SetCursorPos(SomePoint());  // between steps, without a move message
          break;
        default:
          fake_.MoveMouse(SomePoint());
      }
      Run(1);
      // One rectangle stands at most, and only while the form says it does.
      ASSERT_EQ(fake_.Desk().StandingDrawingCount(), form_->GetOutlineShown() ? 1u : 0u)
          << "step " << steps;
      // The whole screen now and then: comparing it at every step would be most of the run.
      if (form_->GetOutlineShown() && steps % 97 == 0) {
        ASSERT_EQ(Screen(), WithOutline(clean, form_->GetOutlineRect())) << "step " << steps;
      }
    }
    ReleaseButton();
    ASSERT_FALSE(form_->GetOutlineShown());
    ASSERT_EQ(Screen(), clean) << "after drag " << drags;
    ASSERT_FALSE(form_->WinTimer->Running());
    // Every now and then the desktop empties and fills again.
    if (drags % 50 == 0) {
      while (!windows_.empty()) RemoveSomeWindow();
      for (int i = 0; i < 20; ++i) AddSomeWindow();
    }
  }
  while (!windows_.empty()) RemoveSomeWindow();
  EXPECT_EQ(Count(), before);
  EndProgram();
  EXPECT_EQ(Screen(), clean);
  EXPECT_EQ(Desk().OpenScreenCanvases(), 0);
}

}  // namespace
}  // namespace brennik_test
