#pragma once
// A form on the fake desktop with the standard controls installed, and helpers to put the
// pointer on a control and to read what the form painted.
#include <gtest/gtest.h>

#include "platform/fake/fake_platform.h"
#include "toolkit/controls/standard_classes.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"
#include "toolkit/graphics/color_resolve.h"

namespace tk::testing_support {

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() : app_(fake_) {
    InstallStandardControls(app_);
    form_ = app_.CreateForm<TForm>();
    form_->SetBorderStyle(bsSingle);
    form_->SetBounds(100, 100, 10, 10);
    form_->SetClientWidth(320);
    form_->SetClientHeight(200);
    form_->Show();
    app_.ProcessMessages();
  }

  // Paints what is dirty.
  void Flush() { app_.ProcessMessages(); }
  gfx::Color At(int x, int y) const { return form_->BackBuffer().Pixel(x, y); }
  // The pixels of a control as the form shows them.
  gfx::Image Snapshot(const TControl& c) const {
    const gfx::Point o = c.OriginInForm();
    gfx::Image img(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y) {
      for (int x = 0; x < c.Width(); ++x) img.SetPixel(x, y, At(o.x + x, o.y + y));
    }
    return img;
  }
  gfx::Point Screen(const TControl& c, int x, int y) const { return c.ClientToScreen({x, y}); }
  void ClickAt(const TControl& c, int x, int y, platform::ShiftState mods = 0) {
    fake_.MoveMouse(Screen(c, x, y), mods);
    fake_.Click(platform::MouseButton::kLeft, mods);
    Flush();
  }
  static gfx::Color Rgb(TColor c) { return ColorToRGB(c); }

  platform::fake::FakePlatform fake_;
  TApplication app_;
  TForm* form_ = nullptr;
};

}  // namespace tk::testing_support
