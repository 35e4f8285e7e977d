#pragma once
// The Info dialog on the fake desktop, created the way the programs create it: a main form
// first, then the dialog, hidden, from its own stored layout. The dialog is modal, so what a
// test does while it is open is scripted on the fake clock before the opening:
//
//   WhileOpen([&] { EXPECT_TRUE(info_->Visible()); ClickOn(*info_->OK); });
//   Open();  // returns once the dialog has closed
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "components/info/InfoDlg.h"
#include "platform/fake/fake_platform.h"
#include "tests/lib/fake_app_fixture.h"
#include "toolkit/controls/standard_classes.h"
#include "toolkit/forms/application.h"

namespace info_test {

using platform::MouseButton;

class InfoDialog : public kest_test::FakeAppFixture {
 protected:
  // Past the first opening's half-second clock measurement, the growing show and the start
  // timer's first tick: the action then runs inside the marquee's loop, as a user's input
  // does. (Run from an action that came earlier, the marquee would start inside it and never
  // let it finish.)
  static constexpr int kOpenedMs = 700;

  InfoDialog() : InfoDialog(96) {}
  // Every window of ours on a display of `dpi`.
  explicit InfoDialog(unsigned dpi) {
    fake_.SetDpi(dpi);
    tk::InstallStandardControls(*app_);
    info::RegisterInfoClasses(app_->Classes());
    app_->Initialize();
    app_->SetTitle("Kalvoro");
    main_ = app_->CreateForm<tk::TForm>();
    main_->SetBounds(100, 100, 200, 150);
    main_->SetCaption("Kalvoro");
    main_->Show();
    info_ = app_->CreateForm<info::TInfo>();
    gfx::Image picture(32, 32), mask(32, 32);
    picture.Fill(0x0000FF);
    mask.Fill(gfx::kBlack);
    icon_.SetImage(std::move(picture), std::move(mask));
    // A test that forgot to close the dialog fails instead of running for ever.
    fake_.Clock().SetStallLimitMs(fake_.Clock().NowMs() + 10 * 60 * 1000);
    app_->ProcessMessages();
  }
  ~InfoDialog() override { app_.reset(); }

  // Runs `action` once the dialog has been open for `after_ms`.
  void WhileOpen(std::function<void()> action, int after_ms = kOpenedMs) {
    fake_.Clock().After(static_cast<std::uint64_t>(after_ms), std::move(action));
  }
  void Open(std::string_view name = "Kalvoro", std::string_view year = "2002") {
    info::ShowInfo(name, year, icon_);
  }

  // The screen point of (dx, dy) in a control of the dialog; its centre by default.
  gfx::Point On(const tk::TControl& c, int dx = -1, int dy = -1) const {
    return PointOn(*info_, c, dx, dy);
  }
  void ClickOn(const tk::TControl& c, MouseButton b = MouseButton::kLeft) {
    fake_.MoveMouse(On(c));
    fake_.Click(b);
  }
  // Lets the loop run for a while (inside a scripted action: the dialog's own loop runs on).
  void Run(int ms = 5) { Advance(ms); }

  tk::TForm* main_ = nullptr;
  info::TInfo* info_ = nullptr;
  tk::TIcon icon_;
};

}  // namespace info_test
