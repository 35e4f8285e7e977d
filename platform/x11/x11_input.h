#pragma once
// Pointer input in the toolkit's terms, apart from X so it is tested without a server.
#include <cstdint>
#include <optional>

#include "platform/types.h"

namespace platform::x11 {

// Modifiers and buttons of an X state mask (the state before the event).
ShiftState ShiftFromState(unsigned state);
// X button 1, 2, 3 are left, middle, right; the wheel (4 to 7) and others are not buttons here.
std::optional<MouseButton> ButtonFromX(unsigned button);
ShiftState ButtonFlag(MouseButton b);

// Windows' double-click rule: a second press of the same button within the double-click
// time, no more than two pixels away from the first; the press after a double click starts
// afresh.
class ClickTracker {
 public:
  bool Press(MouseButton b, Point p, std::uint64_t time_ms, unsigned double_click_ms);

 private:
  bool have_first_ = false;
  MouseButton button_ = MouseButton::kLeft;
  Point where_{};
  std::uint64_t when_ = 0;
};

}  // namespace platform::x11
