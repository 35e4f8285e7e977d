// The window's input (pointer, keys, characters, cursor) and its life (activation, moves,
// capture, close requests, the end of the session), turned into listener calls.
#include <windows.h>
#include <windowsx.h>

#include <optional>

#include "platform/win32/win32_window.h"

namespace platform::win32 {
namespace {

const wchar_t* CursorId(Cursor c) {
  switch (c) {
    case Cursor::kArrow:
      return IDC_ARROW;
    case Cursor::kHandPoint:
      return IDC_HAND;
    case Cursor::kIBeam:
      return IDC_IBEAM;
    case Cursor::kSizeAll:
      return IDC_SIZEALL;
    case Cursor::kWait:
      return IDC_WAIT;
  }
  return IDC_ARROW;
}

ShiftState MouseShift(WPARAM wp) {
  ShiftState s = 0;
  if (wp & MK_SHIFT) s |= kShiftKey;
  if (wp & MK_CONTROL) s |= kCtrlKey;
  if (wp & MK_LBUTTON) s |= kLeftDown;
  if (wp & MK_RBUTTON) s |= kRightDown;
  if (wp & MK_MBUTTON) s |= kMiddleDown;
  // The mouse messages carry no Alt flag.
  if (GetKeyState(VK_MENU) < 0) s |= kAltKey;
  return s;
}

ShiftState KeyShift() {
  ShiftState s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= kShiftKey;
  if (GetKeyState(VK_CONTROL) < 0) s |= kCtrlKey;
  if (GetKeyState(VK_MENU) < 0) s |= kAltKey;
  if (GetKeyState(VK_LBUTTON) < 0) s |= kLeftDown;
  if (GetKeyState(VK_RBUTTON) < 0) s |= kRightDown;
  if (GetKeyState(VK_MBUTTON) < 0) s |= kMiddleDown;
  return s;
}

Point MousePoint(LPARAM lp) {
  return {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
}

}  // namespace

std::optional<LRESULT> Win32Window::HandleInput(UINT msg, WPARAM wp, LPARAM lp) {
  WindowListener& l = *listener_;
  switch (msg) {
    case WM_MOUSEACTIVATE:
      if (frame_ == FrameStyle::kPopup) return MA_NOACTIVATE;
      return std::nullopt;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK: {
      const bool dbl =
          msg == WM_LBUTTONDBLCLK || msg == WM_RBUTTONDBLCLK || msg == WM_MBUTTONDBLCLK;
      l.OnMouseDown(ButtonOf(msg), MouseShift(wp) | (dbl ? kDoubleClick : 0u), MousePoint(lp));
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      l.OnMouseUp(ButtonOf(msg), MouseShift(wp), MousePoint(lp));
      return 0;
    case WM_MOUSEMOVE:
      if (!tracking_leave_) {
        TRACKMOUSEEVENT tme{};
        tme.cbSize = sizeof(tme);
        tme.dwFlags = TME_LEAVE;
        tme.hwndTrack = hwnd_;
        tracking_leave_ = TrackMouseEvent(&tme) != 0;
      }
      l.OnMouseMove(MouseShift(wp), MousePoint(lp));
      return 0;
    case WM_MOUSELEAVE:
      tracking_leave_ = false;
      l.OnMouseLeave();
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        ApplyCursor();
        return TRUE;
      }
      return std::nullopt;
    case WM_KEYDOWN:
      l.OnKeyDown(static_cast<int>(wp), KeyShift());
      return 0;
    case WM_SYSKEYDOWN:
      l.OnKeyDown(static_cast<int>(wp), KeyShift());
      return std::nullopt;  // Alt+F4 and the keyboard menu are the system's
    case WM_CHAR:
      for (char32_t c : chars_.Feed(static_cast<wchar_t>(wp))) l.OnChar(c);
      return 0;
    case WM_SYSCHAR:
      // Alt+Space opens the window menu; other Alt+letters would only make the system
      // look for a menu bar we do not have, and beep.
      if (wp == L' ') return std::nullopt;
      return 0;
    default:
      return std::nullopt;
  }
}

std::optional<LRESULT> Win32Window::HandleLifecycle(UINT msg, WPARAM wp, LPARAM lp) {
  WindowListener& l = *listener_;
  switch (msg) {
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_ENDSESSION:
      // The process may be ended once this returns; the program's loops see the request
      // as soon as this handler has returned to them, and end within a frame.
      if (wp) l.OnEndSession();
      return 0;
    case WM_CLOSE:
      // Never DefWindowProc: it would destroy the window under the toolkit's feet.
      if (!CloseGreyed()) l.OnCloseRequest();
      return 0;
    case WM_ACTIVATE:
      ReportActive(LOWORD(wp) != WA_INACTIVE);
      return std::nullopt;
    case WM_ACTIVATEAPP:
      // Another program became active: the window that was active learns it here even
      // where the system sends it no WM_ACTIVATE.
      if (!wp) ReportActive(false);
      return std::nullopt;
    case WM_MOVE:
      l.OnMoved({GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
      return 0;
    case WM_CAPTURECHANGED:
      // The system took the capture away (Alt+Tab, the Windows key, a lock screen, an
      // elevation prompt); a release of our own gives it up before this comes.
      if (!releasing_capture_ && reinterpret_cast<HWND>(lp) != hwnd_) l.OnCaptureLost();
      return 0;
    default:
      return std::nullopt;
  }
}

MouseButton Win32Window::ButtonOf(UINT msg) {
  switch (msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      return MouseButton::kRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
      return MouseButton::kMiddle;
    default:
      return MouseButton::kLeft;
  }
}

void Win32Window::ReportActive(bool active) {
  if (active == active_) return;
  active_ = active;
  listener_->OnActivate(active);
}

void Win32Window::SetCapture(bool capture) {
  if (!hwnd_) return;
  if (capture) {
    ::SetCapture(hwnd_);
  } else if (GetCapture() == hwnd_) {
    // Our own release is no loss of the capture.
    releasing_capture_ = true;
    ReleaseCapture();
    releasing_capture_ = false;
  }
}

void Win32Window::SetCursor(Cursor c) {
  cursor_ = c;
  if (!hwnd_) return;
  POINT p{};
  GetCursorPos(&p);
  if (GetCapture() == hwnd_ || ::WindowFromPoint(p) == hwnd_) ApplyCursor();
}

void Win32Window::ApplyCursor() const {
  ::SetCursor(LoadCursorW(nullptr, CursorId(cursor_)));
}

}  // namespace platform::win32
