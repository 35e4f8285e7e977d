#pragma once
// What the desktop window manager says about windows: whether it composes the screen, where
// a window's visible frame lies inside its rectangle, and whether a window is cloaked (on
// another virtual desktop, or an app frame the system keeps but does not show).
//
// The desktop and the screen canvas ask through this interface, so tests can give chosen
// answers: Wine implements none of it.
#include <memory>
#include <optional>

#include "platform/types.h"

namespace platform::win32 {

class DwmQueries {
 public:
  virtual ~DwmQueries() = default;
  // DwmIsCompositionEnabled: always true from Windows 8 on, false where dwmapi is missing.
  virtual bool CompositionEnabled() = 0;
  // DWMWA_EXTENDED_FRAME_BOUNDS in screen pixels; nothing where the system has none.
  virtual std::optional<Rect> ExtendedFrameBounds(WindowId w) = 0;
  // DWMWA_CLOAKED is non-zero.
  virtual bool Cloaked(WindowId w) = 0;
};

// The system's dwmapi.dll, from the system folder only; where it is missing every answer is
// "no composition, no frame bounds, not cloaked".
std::unique_ptr<DwmQueries> MakeSystemDwm();

// The visible frame of a window whose rectangle is `outer`, from the frame bounds the
// window manager reports: usable only when not empty and inside `outer` (the scaled figures
// of a window the system stretches for its DPI are neither).
std::optional<Rect> VisibleFrame(const Rect& outer, const std::optional<Rect>& bounds);

// The rectangle to give a window whose rectangle is `outer` and whose visible frame is
// `visible`, so that its visible frame becomes `wanted`: the invisible borders go back
// around it.
Rect OuterForVisible(const Rect& wanted, const Rect& outer, const Rect& visible);

}  // namespace platform::win32
