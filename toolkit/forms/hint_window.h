#pragma once
// The popup window a hint shows in: pale background, a thin frame, the text.
#include <memory>
#include <string>

#include "gfx/image.h"
#include "platform/native_window.h"
#include "platform/platform.h"

namespace tk {

class HintWindow final : public platform::WindowListener {
 public:
  explicit HintWindow(platform::Platform& platform);
  ~HintWindow() override;
  HintWindow(const HintWindow&) = delete;
  HintWindow& operator=(const HintWindow&) = delete;

  // Shows `text` with the window's top-left at `screen`, kept on the work area of the
  // monitor that holds `pointer`.
  // In the hint font and spacing at `dpi`, the scale of the form the hint is for.
  void ShowAt(const std::string& text, gfx::Point screen, gfx::Point pointer, unsigned dpi = 96);
  void Hide();
  bool Visible() const;

  void OnExpose(const gfx::Rect& r) override;
  void OnMouseDown(platform::MouseButton, platform::ShiftState, gfx::Point) override {}
  void OnMouseMove(platform::ShiftState, gfx::Point) override {}
  void OnMouseUp(platform::MouseButton, platform::ShiftState, gfx::Point) override {}
  void OnMouseLeave() override {}
  void OnKeyDown(int, platform::ShiftState) override {}
  void OnChar(char32_t) override {}
  void OnSysCommand(unsigned) override {}
  void OnCloseRequest() override {}
  void OnMoved(gfx::Point) override {}
  void OnActivate(bool) override {}
  void OnWindowMenuRequest(gfx::Point) override {}

 private:
  platform::Platform& platform_;
  std::unique_ptr<platform::NativeWindow> window_;
  gfx::Image buffer_;
};

}  // namespace tk
