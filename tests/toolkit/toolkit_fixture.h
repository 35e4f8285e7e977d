#pragma once
// The toolkit on the fake platform: an application, a helper to make shown forms, and
// small controls that record what reaches them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/fake/fake_platform.h"
#include "toolkit/forms/application.h"
#include "toolkit/forms/control.h"
#include "toolkit/forms/forms.h"

namespace tk::test {

// One line per event, in order: "down L 3,4 dbl", "up R 1,2", "click", "enter", ...
class Probe : public TGraphicControl {
 public:
  explicit Probe(TComponent* owner, std::vector<std::string>* log = nullptr, std::string name = "")
      : TGraphicControl(owner), log_(log), tag_(std::move(name)) {}

  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    Add("down " + Btn(b) + " " + std::to_string(x) + "," + std::to_string(y) +
        ((s & ssDouble) ? " dbl" : ""));
    TGraphicControl::MouseDown(b, s, x, y);
  }
  void MouseMove(TShiftState s, int x, int y) override {
    if (log_moves) Add("move " + std::to_string(x) + "," + std::to_string(y));
    TGraphicControl::MouseMove(s, x, y);
  }
  void MouseUp(TMouseButton b, TShiftState s, int x, int y) override {
    Add("up " + Btn(b) + " " + std::to_string(x) + "," + std::to_string(y));
    TGraphicControl::MouseUp(b, s, x, y);
  }
  void Click() override {
    Add("click");
    TGraphicControl::Click();
  }
  void DblClick() override {
    Add("dblclick");
    TGraphicControl::DblClick();
  }
  void MouseEnter() override { Add("enter"); }
  void MouseLeave() override { Add("leave"); }
  void Paint() override {
    ++paints;
    under_at_paint = Canvas().Pixel(0, 0);
    if (fill != gfx::kOutsideRead) {
      Canvas().Brush().SetColor(static_cast<TColor>(fill));
      Canvas().FillRect(ClientRect());
    }
    if (on_paint) on_paint(*this);
  }
  void SetStyle(unsigned s) { SetControlStyle(s); }

  bool log_moves = false;
  int paints = 0;
  gfx::Color under_at_paint = 0;
  gfx::Color fill = gfx::kOutsideRead;  // no fill
  std::function<void(Probe&)> on_paint;

 private:
  static std::string Btn(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }
  void Add(const std::string& s) {
    if (log_) log_->push_back(tag_.empty() ? s : tag_ + ": " + s);
  }
  std::vector<std::string>* log_;
  std::string tag_;
};

// A focusable control that records typed characters.
class FocusBox : public TWinControl {
 public:
  explicit FocusBox(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }
  void KeyPress(char32_t& key) override {
    typed.push_back(key);
    TWinControl::KeyPress(key);
  }
  std::u32string typed;
};

// A label-like control: Alt+its letter moves the focus to its FocusControl.
class AccelLabel : public TGraphicControl {
 public:
  AccelLabel(TComponent* owner, char32_t accel, TWinControl* target)
      : TGraphicControl(owner), accel_(accel), target_(target) {}
  bool DialogChar(char32_t c) override {
    if (c != accel_ || !target_ || !target_->CanFocus()) return false;
    target_->SetFocus();
    return true;
  }

 private:
  char32_t accel_;
  TWinControl* target_;
};

class ToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app = std::make_unique<TApplication>(fake);
    app->OnException =
        TExceptionEvent([this](TObject*, const std::exception& e) { errors.push_back(e.what()); });
  }
  void TearDown() override {
    app.reset();
    EXPECT_TRUE(errors.empty()) << "a handler threw: " << errors.front();
  }

  // A borderless form (no frame: client and screen coordinates differ by its place only),
  // shown at (left, top) in a plain colour.
  TForm* ShownForm(int left = 100, int top = 100, int w = 200, int h = 150,
                   TColor color = clWhite) {
    TForm* f = app->CreateForm<TForm>();
    f->SetBorderStyle(bsNone);
    f->SetColor(color);
    f->SetBounds(left, top, w, h);
    f->Show();
    app->ProcessMessages();
    return f;
  }
  platform::fake::FakeNativeWindow* Win(TCustomForm* f) { return fake.Window(f->Handle()->Id()); }
  // The pointer to client point (x, y) of `c`.
  void MoveTo(TControl* c, int x, int y) { fake.MoveMouse(c->ClientToScreen({x, y})); }

  platform::fake::FakePlatform fake;
  std::unique_ptr<TApplication> app;
  std::vector<std::string> errors;
};

}  // namespace tk::test
