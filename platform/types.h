#pragma once
// Vocabulary shared by every platform service. No OS header is included here or in any other
// header of this folder outside the backends' own .cpp files.
#include <cstdint>

#include "gfx/color.h"
#include "gfx/geometry.h"

namespace platform {

using gfx::Point;
using gfx::Rect;
using gfx::Size;

// A window of any program on the desktop; 0 is "no window".
using WindowId = std::uintptr_t;
inline constexpr WindowId kNoWindow = 0;

enum class MouseButton { kLeft, kRight, kMiddle };

// Modifier keys, pressed pointer buttons and the double-click flag.
enum ShiftFlag : unsigned {
  kShiftKey = 1u << 0,
  kAltKey = 1u << 1,
  kCtrlKey = 1u << 2,
  kLeftDown = 1u << 3,
  kRightDown = 1u << 4,
  kMiddleDown = 1u << 5,
  kDoubleClick = 1u << 6,
};
using ShiftState = unsigned;

// Key codes are the Windows virtual-key numbers on every backend.
namespace key {
inline constexpr int kBack = 0x08, kTab = 0x09, kReturn = 0x0D, kShift = 0x10, kControl = 0x11,
                     kMenu = 0x12, kEscape = 0x1B, kSpace = 0x20, kPrior = 0x21, kNext = 0x22,
                     kEnd = 0x23, kHome = 0x24, kLeft = 0x25, kUp = 0x26, kRight = 0x27,
                     kDown = 0x28, kInsert = 0x2D, kDelete = 0x2E, kApps = 0x5D, kF4 = 0x73,
                     kF10 = 0x79;
// Letters and digits are their upper-case ASCII codes ('A' = 0x41, '0' = 0x30).
}  // namespace key

enum class Cursor { kArrow, kHandPoint, kIBeam, kSizeAll, kWait };

// System-command numbers, as the window menu delivers them.
namespace syscmd {
inline constexpr unsigned kMove = 0xF010, kMinimize = 0xF020, kClose = 0xF060, kRestore = 0xF120,
                          kKeyMenu = 0xF100;
}  // namespace syscmd

}  // namespace platform
