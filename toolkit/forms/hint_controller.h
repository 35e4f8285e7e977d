#pragma once
// Hints: after the pointer has rested on a control with ShowHint (its own, or its parent's
// through ParentShowHint) for HintPause, its Hint shows in a small popup window below the
// pointer for HintHidePause. Moving onto another control, pressing a button or leaving the
// window hides it; the same control shows it again only after the pointer left it.
#include <memory>
#include <optional>
#include <string>

#include "gfx/geometry.h"
#include "platform/event_loop.h"

namespace tk {

class TApplication;
class TControl;
class HintWindow;

class HintController {
 public:
  explicit HintController(TApplication& app);
  ~HintController();
  HintController(const HintController&) = delete;
  HintController& operator=(const HintController&) = delete;

  // The control under the pointer now (null: none) and where the pointer is on the screen.
  void PointerOver(TControl* c, gfx::Point screen);
  // A press or a key: the hint goes and stays away until the pointer moves to another
  // control.
  void Cancel();
  void ControlGone(TControl* c);

  bool Showing() const;
  const std::string& Text() const { return text_; }
  TControl* Control() const { return control_; }

 private:
  void StopTimers();
  void Show();
  void Hide();

  TApplication& app_;
  TControl* control_ = nullptr;
  gfx::Point pointer_;
  bool done_for_control_ = false;
  std::optional<platform::TimerId> pause_timer_;
  std::optional<platform::TimerId> hide_timer_;
  std::unique_ptr<HintWindow> window_;
  std::string text_;
};

}  // namespace tk
