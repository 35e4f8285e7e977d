#include <gtest/gtest.h>  // before X11: its None macro breaks gtest

#include "platform/x11/x11_input.h"

#include <X11/X.h>

namespace platform::x11 {
namespace {

TEST(ShiftFromState, ModifiersAndButtons) {
  EXPECT_EQ(ShiftFromState(0), 0u);
  EXPECT_EQ(ShiftFromState(ShiftMask | ControlMask | Mod1Mask), kShiftKey | kCtrlKey | kAltKey);
  EXPECT_EQ(ShiftFromState(Button1Mask | Button2Mask | Button3Mask),
            kLeftDown | kMiddleDown | kRightDown);
  // Num Lock (Mod2), AltGr (Mod5) and Caps Lock are no shift state of the toolkit.
  EXPECT_EQ(ShiftFromState(Mod2Mask | Mod5Mask | LockMask), 0u);
}

TEST(ButtonFromX, MiddleIsTwoAndTheWheelIsNoButton) {
  EXPECT_EQ(ButtonFromX(Button1), MouseButton::kLeft);
  EXPECT_EQ(ButtonFromX(Button2), MouseButton::kMiddle);
  EXPECT_EQ(ButtonFromX(Button3), MouseButton::kRight);
  EXPECT_FALSE(ButtonFromX(Button4).has_value());
  EXPECT_FALSE(ButtonFromX(8).has_value());
}

struct PressCase {
  MouseButton button;
  Point at;
  std::uint64_t time;
  bool dbl;
};

TEST(ClickTracker, WindowsRulesForADoubleClick) {
  const PressCase sequence[] = {
      {MouseButton::kLeft, {10, 10}, 1000, false},
      {MouseButton::kLeft, {12, 8}, 1500, true},    // 500 ms and 2 px: still a double click
      {MouseButton::kLeft, {12, 8}, 1600, false},   // the press after a double click is new
      {MouseButton::kLeft, {12, 8}, 2101, false},   // 501 ms: too slow, and starts anew
      {MouseButton::kRight, {12, 8}, 2200, false},  // another button
      {MouseButton::kRight, {15, 8}, 2300, false},  // 3 px away
      {MouseButton::kRight, {15, 8}, 2400, true},
      {MouseButton::kMiddle, {0, 0}, 5000, false},
      {MouseButton::kMiddle, {0, 0}, 4000, false},  // the server clock wrapped: no double
  };
  ClickTracker t;
  for (const PressCase& c : sequence) {
    EXPECT_EQ(t.Press(c.button, c.at, c.time, 500), c.dbl) << c.time;
  }
}

}  // namespace
}  // namespace platform::x11
