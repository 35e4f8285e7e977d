#include "platform/x11/x11_input.h"

#include <X11/X.h>

#include <cstdlib>

namespace platform::x11 {

ShiftState ShiftFromState(unsigned state) {
  ShiftState s = 0;
  if (state & ShiftMask) s |= kShiftKey;
  if (state & ControlMask) s |= kCtrlKey;
  if (state & Mod1Mask) s |= kAltKey;
  if (state & Button1Mask) s |= kLeftDown;
  if (state & Button2Mask) s |= kMiddleDown;
  if (state & Button3Mask) s |= kRightDown;
  return s;
}

std::optional<MouseButton> ButtonFromX(unsigned button) {
  switch (button) {
    case Button1:
      return MouseButton::kLeft;
    case Button2:
      return MouseButton::kMiddle;
    case Button3:
      return MouseButton::kRight;
    default:
      return std::nullopt;
  }
}

ShiftState ButtonFlag(MouseButton b) {
  switch (b) {
    case MouseButton::kLeft:
      return kLeftDown;
    case MouseButton::kMiddle:
      return kMiddleDown;
    case MouseButton::kRight:
      return kRightDown;
  }
  return 0;
}

bool ClickTracker::Press(MouseButton b, Point p, std::uint64_t time_ms, unsigned double_click_ms) {
  bool dbl = have_first_ && b == button_ && time_ms >= when_ &&
             time_ms - when_ <= double_click_ms && std::abs(p.x - where_.x) <= 2 &&
             std::abs(p.y - where_.y) <= 2;
  if (dbl) {
    have_first_ = false;
  } else {
    have_first_ = true;
    button_ = b;
    where_ = p;
    when_ = time_ms;
  }
  return dbl;
}

}  // namespace platform::x11
