#pragma once
// Brennik's form on the fake desktop, started the way the program starts it, with a user who
// moves the pointer, presses buttons and types, and a clock that only moves when told.
#include <gtest/gtest.h>

#include "brennik/Brennik1.h"
#include "brennik/program_classes.h"
#include "gfx/draw.h"
#include "platform/fake/fake_platform.h"
#include "tests/lib/fake_app_fixture.h"

namespace brennik_test {

using platform::MouseButton;
using platform::WindowId;

class BrennikForm : public kest_test::ProgramFixture<brennik::TForm1> {
 protected:
  BrennikForm() : ProgramFixture(brennik::RegisterProgramClasses, "Kalvoro") {}

  platform::fake::FakeDesktop& Desk() { return fake_.Desk(); }

  // Lets the loop run for a while: timer steps, painting.
  void Run(int ms = 5) { Advance(ms); }

  // The user presses on the Window button, drags to each point in turn (resting there for a
  // few timer steps) and, unless told otherwise, releases there.
  void PressWindowButton(MouseButton b = MouseButton::kLeft) {
    fake_.MoveMouse(On(*form_->Window));
    fake_.Press(b);
    Run();
  }
  void DragTo(gfx::Point p) {
    fake_.MoveMouse(p);
    Run();
  }
  void ReleaseButton(MouseButton b = MouseButton::kLeft) {
    fake_.Release(b);
    Run();
  }
  void Pick(gfx::Point p) {
    PressWindowButton();
    DragTo(p);
    ReleaseButton();
  }
  void ClickOn(const tk::TControl& c) {
    fake_.MoveMouse(On(c));
    fake_.Click();
    Run();
  }

  // The screen as it must look with Brennik's frame on `r` over `before`.
  static gfx::Image WithOutline(gfx::Image before, const gfx::Rect& r) {
    const gfx::Pen pen{gfx::kBlack, 5, gfx::PenStyle::kDash, gfx::PenMode::kNot};
    gfx::ApplySpans(before, gfx::RectangleFrameSpans(pen, r.left, r.top, r.right, r.bottom),
                    gfx::kBlack, gfx::PenMode::kNot);
    return before;
  }
};

}  // namespace brennik_test
