#pragma once
// measure's form on the fake desktop, started the way the program starts it. The clock only
// moves when a test says so, so a click or a key press is handled before any timer step.
#include <gtest/gtest.h>

#include <optional>

#include "gfx/draw.h"
#include "measure/Measure1.h"
#include "measure/program_classes.h"
#include "platform/fake/fake_platform.h"
#include "tests/lib/fake_app_fixture.h"

namespace measure_test {

struct Band {
  gfx::Point start;
  gfx::Point end;
};

class MeasureForm : public kest_test::ProgramFixture<measure::TForm1> {
 public:
  MeasureForm() : ProgramFixture(measure::RegisterProgramClasses, "Pellomar") {
    initial_ = fake_.Desk().Screen();
  }

  // The state table's rows act on the fixture from outside.
  using FakeAppFixture::fake_;
  using ProgramFixture::form_;
  using ProgramFixture::Screen;

  platform::WindowId FormWindow() { return form_->Handle()->Id(); }

  // A click on a round button; the pointer then goes to `then`, before any timer step.
  void Click(const tk::TControl& c, gfx::Point then) {
    fake_.MoveMouse(On(c));
    fake_.Click();
    fake_.MoveMouse(then);
  }
  void MoveTo(gfx::Point p) { fake_.MoveMouse(p); }
  void Enter() { fake_.PressKey(platform::key::kReturn); }
  void LineFeed() { fake_.PressKey(platform::key::kReturn, platform::kCtrlKey); }
  // Timer steps (one every 10 ms) and painting.
  void Tick(int ms = 30) { Advance(ms); }

  // The screen as it must look with measure's band (or none) over the screen at start.
  gfx::Image Expected(const std::optional<Band>& band) const {
    gfx::Image img = initial_;
    if (band) {
      const gfx::Pen pen{gfx::kBlack, 1, gfx::PenStyle::kDashDot, gfx::PenMode::kNot};
      gfx::ApplySpans(
          img,
          gfx::RectangleFrameSpans(pen, band->start.x, band->start.y, band->end.x, band->end.y),
          gfx::kBlack, gfx::PenMode::kNot);
    }
    return img;
  }

  gfx::Image initial_;
};

}  // namespace measure_test
