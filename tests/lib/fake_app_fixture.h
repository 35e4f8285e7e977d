#pragma once
// The base of the fixtures that run our forms on the fake desktop: the fake platform, an
// application on it, a clock that only moves when told, and what a long run counts to see
// that nothing it makes grows. ProgramFixture below starts a program's main form the way
// the program starts it; a fixture derives from it and adds the actions of its user:
//
//   class BrennikForm : public kest_test::ProgramFixture<brennik::TForm1> {
//    protected:
//     BrennikForm() : ProgramFixture(brennik::RegisterProgramClasses, "Kalvoro") {}
//   };
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/control.h"
#include "toolkit/forms/forms.h"

namespace kest_test {

// What the application keeps alive for a form.
struct AppCensus {
  int timers = 0;
  int components = 0;  // owned by the form
  std::size_t our_windows = 0;
  int forms = 0;
  friend bool operator==(const AppCensus&, const AppCensus&) = default;
};

// What stands on the screen, and through what.
struct ScreenCensus {
  int screen_canvases = 0;
  std::size_t standing = 0;
  friend bool operator==(const ScreenCensus&, const ScreenCensus&) = default;
};

class FakeAppFixture : public testing::Test {
 protected:
  FakeAppFixture() : app_(std::make_unique<tk::TApplication>(fake_)) {}

  // Lets the loop run for `ms`: timer steps, painting.
  void Advance(int ms) {
    fake_.Clock().AdvanceMs(static_cast<std::uint64_t>(ms));
    app_->ProcessMessages();
  }
  const gfx::Image& Screen() { return fake_.Desk().Screen(); }

  // The screen point (dx, dy) from the top-left of a control of `form`; its centre by
  // default.
  static gfx::Point PointOn(const tk::TCustomForm& form, const tk::TControl& c, int dx = -1,
                            int dy = -1) {
    const gfx::Point o = form.ClientOrigin();
    const gfx::Point at = c.OriginInForm();
    return {o.x + at.x + (dx < 0 ? c.Width() / 2 : dx),
            o.y + at.y + (dy < 0 ? c.Height() / 2 : dy)};
  }

  AppCensus CountApp(const tk::TComponent& form) {
    return {fake_.Clock().ActiveTimerCount(), form.ComponentCount(), fake_.Windows().size(),
            tk::Screen()->FormCount()};
  }
  ScreenCensus CountScreen() {
    return {fake_.Desk().OpenScreenCanvases(), fake_.Desk().StandingDrawingCount()};
  }

  platform::fake::FakePlatform fake_;
  std::unique_ptr<tk::TApplication> app_;
};

// A program's main form on `app`, made and shown as the program's start sequence does.
template <class Form>
Form* StartProgram(tk::TApplication& app, void (*register_classes)(tk::TApplication&),
                   std::string_view title) {
  register_classes(app);
  app.Initialize();
  app.SetTitle(title);
  Form* form = app.CreateForm<Form>();
  form->Show();
  app.ProcessMessages();
  return form;
}

// Where a program's main form stands once its start has shown it on a desktop of `monitors`.
template <class Form>
gfx::Rect MainFormShownOn(const std::vector<platform::Monitor>& monitors,
                          void (*register_classes)(tk::TApplication&), std::string_view title) {
  platform::fake::FakePlatform fake;
  fake.Desk().SetMonitors(monitors);
  tk::TApplication app(fake);
  return StartProgram<Form>(app, register_classes, title)->BoundsRect();
}

// A program's main form, made and shown as the program's start sequence does.
template <class Form>
class ProgramFixture : public FakeAppFixture {
 protected:
  ProgramFixture(void (*register_classes)(tk::TApplication&), std::string_view title)
      : form_(StartProgram<Form>(*app_, register_classes, title)) {}

  gfx::Point On(const tk::TControl& c, int dx = -1, int dy = -1) const {
    return PointOn(*form_, c, dx, dy);
  }

  // The window menu ends with the one "&Info" entry, also when the window was made for it.
  void ExpectTheInfoEntryOnceAtTheEnd() const {
    const auto entries = form_->MenuEntries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().command, 0xF200u);
    EXPECT_EQ(entries.back().text, "&Info");
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [](const platform::MenuEntry& e) { return e.command == 0xF200u; }),
              1)
        << "the entry is appended once, also when the window is made for it";
  }

  // Ends the program: what FormDestroy does becomes visible.
  void EndProgram() {
    form_ = nullptr;
    app_.reset();
  }

  Form* form_ = nullptr;
};

}  // namespace kest_test
