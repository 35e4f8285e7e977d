// THemisphereButton on a form of the in-memory platform: painting into the form's buffer
// and the pointer as the user gives it (capture, double clicks, right button).
#include <gtest/gtest.h>

#include "hemibtn_fixtures.h"
#include "platform/fake/fake_platform.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/forms.h"

namespace hemi {
namespace {

using Events = std::vector<std::string>;

class OnForm : public testing::Test {
 protected:
  OnForm() {
    form_ = new tk::TForm(&app_);
    form_->SetBounds(100, 100, 200, 150);
    form_->SetClientWidth(120);
    form_->SetClientHeight(80);
    button_ = new THemisphereButton(form_);
    button_->SetParent(form_);
    button_->SetBounds(30, 20, 25, 25);
    form_->Show();
    app_.ProcessMessages();
  }

  // The screen point of a client point of the button.
  platform::Point Screen(int x, int y) const { return button_->ClientToScreen({x, y}); }

  // Whether the form's buffer shows `image` on the button's black mask pixels.
  bool BufferShows(const tk::TBitmap& image) const {
    const gfx::Image& buffer = form_->BackBuffer();
    const gfx::Image& mask = button_->ImageMask().Image();
    for (int y = 0; y < mask.Height(); ++y) {
      for (int x = 0; x < mask.Width(); ++x) {
        if (mask.Pixel(x, y) != gfx::kBlack) continue;
        if (buffer.Pixel(30 + x, 20 + y) != image.Image().Pixel(x, y)) return false;
      }
    }
    return true;
  }

  platform::fake::FakePlatform fake_;
  tk::TApplication app_{fake_};
  tk::TForm* form_ = nullptr;
  THemisphereButton* button_ = nullptr;
};

TEST_F(OnForm, PaintShowsTheRaisedImageOverTheForm) {
  EXPECT_TRUE(BufferShows(button_->ImageOut()));
  // Outside the round shape the form's own background is left alone.
  EXPECT_EQ(form_->BackBuffer().Pixel(30, 20), form_->BackBuffer().Pixel(29, 19));
}

TEST_F(OnForm, DownAssignmentPaintsAtOnce) {
  button_->SetDown(true);  // no message processing in between
  EXPECT_TRUE(BufferShows(button_->ImageIn()));
  button_->SetDown(false);
  EXPECT_TRUE(BufferShows(button_->ImageOut()));
}

TEST_F(OnForm, PressShowsThePressedLookAndClickFires) {
  test::EventLog log(*button_);
  fake_.MoveMouse(Screen(12, 12));
  fake_.Press(platform::MouseButton::kLeft);
  EXPECT_TRUE(button_->Down());
  EXPECT_TRUE(BufferShows(button_->ImageIn()));
  fake_.Release(platform::MouseButton::kLeft);
  app_.ProcessMessages();
  EXPECT_FALSE(button_->Down());
  EXPECT_TRUE(BufferShows(button_->ImageOut()));
  EXPECT_EQ(log.events, (Events{"move", "down", "click", "up"}));
}

TEST_F(OnForm, DoubleClickWithThePlatformsTiming) {
  test::EventLog log(*button_);
  fake_.MoveMouse(Screen(12, 12));
  fake_.Click();
  fake_.Click();
  EXPECT_EQ(log.events, (Events{"move", "down", "click", "up", "down", "dblclick", "click", "up"}));
  EXPECT_FALSE(button_->Down());
}

// The pointer is captured after a left press: the release far off the form still reaches
// the button, ends the tracking and clicks nothing.
TEST_F(OnForm, ReleaseOffTheFormIsCaptured) {
  test::EventLog log(*button_);
  fake_.MoveMouse(Screen(12, 12));
  fake_.Press(platform::MouseButton::kLeft);
  fake_.MoveMouse({600, 500});
  EXPECT_FALSE(button_->Down());
  fake_.Release(platform::MouseButton::kLeft);
  EXPECT_FALSE(button_->Tracking());
  EXPECT_EQ(log.events, (Events{"move", "down", "move", "up"}));
}

TEST_F(OnForm, RightButtonOnTheFace) {
  test::EventLog log(*button_);
  fake_.MoveMouse(Screen(12, 12));
  fake_.Click(platform::MouseButton::kRight);
  EXPECT_FALSE(button_->Down());
  EXPECT_EQ(log.events, (Events{"move", "down", "up"}));
}

TEST_F(OnForm, CornerPressDoesNothingButReportTheRelease) {
  test::EventLog log(*button_);
  fake_.MoveMouse(Screen(0, 0));
  fake_.Click();
  EXPECT_FALSE(button_->Down());
  EXPECT_EQ(log.events, (Events{"move", "up"}));
}

}  // namespace
}  // namespace hemi
