#pragma once
// measure's form on the fake desktop, started the way the program starts it. The clock only
// moves when a test says so, so a click or a key press is handled before any timer step.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "gfx/draw.h"
#include "measure/Measure1.h"
#include "measure/program_classes.h"
#include "platform/fake/fake_platform.h"
#include "toolkit/forms/application.h"

namespace measure_test {

struct Band {
  gfx::Point start;
  gfx::Point end;
};

class MeasureForm : public testing::Test {
 public:
  MeasureForm() : app(std::make_unique<tk::TApplication>(fake)) {
    measure::RegisterProgramClasses(*app);
    app->Initialize();
    app->SetTitle("Pellomar");
    form = app->CreateForm<measure::TForm1>();
    form->Show();
    app->ProcessMessages();
    initial = fake.Desk().Screen();
  }

  platform::WindowId FormWindow() { return form->Handle()->Id(); }
  const gfx::Image& Screen() { return fake.Desk().Screen(); }

  gfx::Point Centre(const tk::TControl& c) const {
    const gfx::Point o = form->ClientOrigin();
    return {o.x + c.Left() + c.Width() / 2, o.y + c.Top() + c.Height() / 2};
  }
  // A click on a round button; the pointer then goes to `then`, before any timer step.
  void Click(const tk::TControl& c, gfx::Point then) {
    fake.MoveMouse(Centre(c));
    fake.Click();
    fake.MoveMouse(then);
  }
  void MoveTo(gfx::Point p) { fake.MoveMouse(p); }
  void Enter() { fake.PressKey(platform::key::kReturn); }
  void LineFeed() { fake.PressKey(platform::key::kReturn, platform::kCtrlKey); }
  // Timer steps (one every 10 ms) and painting.
  void Tick(int ms = 30) {
    fake.Clock().AdvanceMs(static_cast<unsigned>(ms));
    app->ProcessMessages();
  }

  // The screen as it must look with measure's band (or none) over the screen at start.
  gfx::Image Expected(const std::optional<Band>& band) const {
    gfx::Image img = initial;
    if (band) {
      const gfx::Pen pen{gfx::kBlack, 1, gfx::PenStyle::kDashDot, gfx::PenMode::kNot};
      gfx::ApplySpans(
          img,
          gfx::RectangleFrameSpans(pen, band->start.x, band->start.y, band->end.x, band->end.y),
          gfx::kBlack, gfx::PenMode::kNot);
    }
    return img;
  }

  void EndProgram() {
    form = nullptr;
    app.reset();
  }

  platform::fake::FakePlatform fake;
  std::unique_ptr<tk::TApplication> app;
  measure::TForm1* form = nullptr;
  gfx::Image initial;
};

}  // namespace measure_test
