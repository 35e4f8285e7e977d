// System commands: they reach the listener first (OnSysCommand); the toolkit gives them back
// through DefaultSysCommand, which lets DefWindowProc carry out the few we allow, with the
// message's original lParam.
#include <windows.h>

#include <optional>

#include "platform/win32/win32_window.h"

namespace platform::win32 {
namespace {

// Commands of the system's own range (SC_SIZE to SC_CONTEXTHELP): the screen saver, monitor
// power, the task list and the like, which the system carries out for every window.
bool IsSystemsCommand(unsigned command) {
  const unsigned c = command & 0xFFF0;
  return c >= SC_SIZE && c <= SC_CONTEXTHELP;
}

}  // namespace

std::optional<LRESULT> Win32Window::HandleSysCommand(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg != WM_SYSCOMMAND) return std::nullopt;
  // Nested system commands (a command handler that runs another) restore the outer one's
  // context when they return.
  const bool outer_in = in_syscommand_;
  const unsigned outer_cmd = syscommand_;
  const LPARAM outer_lp = syscommand_lparam_;
  in_syscommand_ = true;
  syscommand_ = static_cast<unsigned>(wp);
  syscommand_lparam_ = lp;
  listener_->OnSysCommand(static_cast<unsigned>(wp));
  in_syscommand_ = outer_in;
  syscommand_ = outer_cmd;
  syscommand_lparam_ = outer_lp;
  return 0;
}

void Win32Window::DefaultSysCommand(unsigned command) {
  if (!hwnd_) return;
  // The message that is being handled keeps its lParam (the pointer position, the key
  // of the keyboard menu); a command that comes from the program itself has none.
  LPARAM lp = in_syscommand_ && command == syscommand_ ? syscommand_lparam_ : 0;
  switch (command & 0xFFF0) {
    case SC_MOVE:
      if ((command & 0xF) != 0) {
        // Dragging by the pointer: without a pressed button the move loop would wait for
        // one that never comes.
        const int physical = GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
        if (GetKeyState(VK_LBUTTON) >= 0 && GetAsyncKeyState(physical) >= 0) return;
        ReleaseCapture();
        POINT p{};
        GetCursorPos(&p);
        lp = MAKELPARAM(p.x, p.y);
      }
      break;
    case SC_MINIMIZE:
      if (OwnedByApp()) {
        app_.Minimize();
        return;
      }
      break;
    case SC_RESTORE:
      if (app_.Minimized()) {
        app_.Restore();
        return;
      }
      break;
    case SC_CLOSE:
      if (CloseGreyed()) return;
      break;
    case SC_KEYMENU:
    case SC_MOUSEMENU:
      // These open the window menu itself.
      break;
    case SC_SIZE:
    case SC_MAXIMIZE:
      // The layouts have a fixed size; the system would carry these out without a box.
      return;
    default:
      // The screen saver, monitor power and the rest are the system's own: a form in
      // front must not keep the screen saver from starting.
      if (!IsSystemsCommand(command)) return;
      break;
  }
  DefWindowProcW(hwnd_, WM_SYSCOMMAND, command, lp);
}

bool Win32Window::CloseGreyed() const {
  if (disabled_.count(SC_CLOSE) != 0) return true;
  HMENU menu = SystemMenu();
  if (menu == nullptr) return false;
  const UINT state = GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
  return state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)) != 0;
}

}  // namespace platform::win32
