#pragma once
// Brennik's form on the fake desktop, started the way the program starts it, with a user who
// moves the pointer, presses buttons and types, and a clock that only moves when told.
#include <gtest/gtest.h>

#include <memory>

#include "brennik/Brennik1.h"
#include "brennik/program_classes.h"
#include "gfx/draw.h"
#include "platform/fake/fake_platform.h"
#include "toolkit/forms/application.h"

namespace brennik_test {

using platform::MouseButton;
using platform::WindowId;

class BrennikForm : public testing::Test {
 protected:
  BrennikForm() : app_(std::make_unique<tk::TApplication>(fake_)) {
    brennik::RegisterProgramClasses(*app_);
    app_->Initialize();
    app_->SetTitle("Kalvoro");
    form_ = app_->CreateForm<brennik::TForm1>();
    form_->Show();
    app_->ProcessMessages();
  }

  platform::fake::FakeDesktop& Desk() { return fake_.Desk(); }
  const gfx::Image& Screen() { return fake_.Desk().Screen(); }

  // The screen point `dx`, `dy` from the top-left of a control of the form; by default its
  // centre.
  gfx::Point On(const tk::TControl& c, int dx = -1, int dy = -1) const {
    const gfx::Point o = form_->ClientOrigin();
    return {o.x + c.Left() + (dx < 0 ? c.Width() / 2 : dx),
            o.y + c.Top() + (dy < 0 ? c.Height() / 2 : dy)};
  }

  // Lets the loop run for a while: timer steps, painting.
  void Run(int ms = 5) {
    fake_.Clock().AdvanceMs(static_cast<unsigned>(ms));
    app_->ProcessMessages();
  }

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

  // Ends the program: what FormDestroy does becomes visible.
  void EndProgram() {
    form_ = nullptr;
    app_.reset();
  }

  platform::fake::FakePlatform fake_;
  std::unique_ptr<tk::TApplication> app_;
  brennik::TForm1* form_ = nullptr;
};

}  // namespace brennik_test
