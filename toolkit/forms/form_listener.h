#pragma once
// What a form's native window reports, turned into the form's own handling. Every call
// counts as a running handler (released forms wait for it) and nothing it throws reaches
// the window system.
#include "platform/native_window.h"

namespace tk {

class TCustomForm;

class FormWindowListener final : public platform::WindowListener {
 public:
  explicit FormWindowListener(TCustomForm& form) : form_(form) {}

  void OnExpose(const gfx::Rect& r) override;
  void OnMouseDown(platform::MouseButton b, platform::ShiftState s, gfx::Point p) override;
  void OnMouseMove(platform::ShiftState s, gfx::Point p) override;
  void OnMouseUp(platform::MouseButton b, platform::ShiftState s, gfx::Point p) override;
  void OnMouseLeave() override;
  void OnCaptureLost() override;
  void OnKeyDown(int key, platform::ShiftState s) override;
  void OnChar(char32_t c) override;
  void OnSysCommand(unsigned command) override;
  void OnCloseRequest() override;
  void OnMoved(gfx::Point client) override;
  void OnFrameExtents(const gfx::Rect& extents) override;
  void OnActivate(bool active) override;
  void OnWindowMenuRequest(gfx::Point screen) override;
  void OnEndSession() override;
  void OnDestroyed() override;
  void OnDpiChanged(unsigned dpi, const gfx::Rect& suggested) override;
  std::optional<gfx::Size> ClientSizeAtDpi(unsigned dpi) override;

 private:
  TCustomForm& form_;
};

}  // namespace tk
