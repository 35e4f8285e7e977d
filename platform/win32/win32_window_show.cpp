// Showing, hiding, minimising and raising a window of ours.
#include <windows.h>

#include <optional>

#include "platform/win32/win32_window.h"

namespace platform::win32 {

namespace {

// About as long as the system's own menus take.
constexpr DWORD kMenuAnimationMs = 150;

// The menu animation the user chose in the system's settings, if any.
std::optional<DWORD> SystemMenuAnimation() {
  BOOL animate = FALSE, fade = FALSE;
  if (!SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animate, 0)) return std::nullopt;
  SystemParametersInfoW(SPI_GETMENUFADE, 0, &fade, 0);
  return MenuAnimationFlags(animate != FALSE, fade != FALSE);
}

}  // namespace

std::optional<DWORD> MenuAnimationFlags(bool animate, bool fade) {
  if (!animate) return std::nullopt;
  // Sliding, a menu comes down and rightwards from the point it was opened at.
  return fade ? DWORD{AW_BLEND} : DWORD{AW_SLIDE | AW_HOR_POSITIVE | AW_VER_POSITIVE};
}

void Win32Window::Show(ShowAnimation animation, const gfx::Image& picture) {
  if (!hwnd_) return;
  // The picture is taken in before the window shows: its first paint has it ready.
  TakeIn(picture, picture.Bounds());
  if (frame_ == FrameStyle::kPopup) {
    SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    std::optional<DWORD> flags;
    if (animation == ShowAnimation::kMenu && !IsWindowVisible(hwnd_)) flags = SystemMenuAnimation();
    // The animation asks for our picture through WM_PRINTCLIENT; it returns when done.
    if (!flags || !AnimateWindow(hwnd_, kMenuAnimationMs, *flags)) {
      SetWindowPos(hwnd_, HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    UpdateWindow(hwnd_);
    return;
  }
  if (OwnedByApp()) app_.ShowEntry();
  if (app_.Minimized()) app_.Restore();
  bool shown = false;
  if (animation == ShowAnimation::kGrowFromCentre && !IsWindowVisible(hwnd_)) {
    // The animation asks for our picture through WM_PRINTCLIENT; it returns when done.
    shown = AnimateWindow(hwnd_, 200, AW_CENTER | AW_ACTIVATE) != 0;
  }
  if (!shown) ShowWindow(hwnd_, SW_SHOW);
  UpdateWindow(hwnd_);
}

void Win32Window::Hide() {
  if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
}

void Win32Window::Minimize() {
  if (!hwnd_) return;
  if (OwnedByApp()) {
    app_.Minimize();
  } else {
    ShowWindow(hwnd_, SW_MINIMIZE);
  }
}

void Win32Window::BringToFront() {
  if (!hwnd_) return;
  if (frame_ == FrameStyle::kPopup) {
    SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return;
  }
  SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(hwnd_);
}

void Win32Window::SetEnabled(bool enabled) {
  if (hwnd_) EnableWindow(hwnd_, enabled ? TRUE : FALSE);
}

}  // namespace platform::win32
