#include "platform/win32/win32_unmaximize.h"

#include <windows.h>

#include <algorithm>

namespace platform::win32 {

bool LeaveMaximized(WindowId w, int deadline_ms) {
  const auto hwnd = reinterpret_cast<HWND>(w);
  if (!IsZoomed(hwnd)) return true;
  if (GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
    return !IsZoomed(hwnd);
  }
  RECT zoomed{};
  GetWindowRect(hwnd, &zoomed);
  // Posted: a target that does not answer never holds us longer than the deadline.
  ShowWindowAsync(hwnd, SW_SHOWNOACTIVATE);
  const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(deadline_ms);
  for (;;) {
    if (!IsWindow(hwnd)) return false;
    RECT now{};
    if (!IsZoomed(hwnd) && GetWindowRect(hwnd, &now) && !EqualRect(&now, &zoomed)) return true;
    const ULONGLONG tick = GetTickCount64();
    if (tick >= deadline) return !IsZoomed(hwnd);
    MsgWaitForMultipleObjects(0, nullptr, FALSE,
                              static_cast<DWORD>(std::min<ULONGLONG>(deadline - tick, 10)),
                              QS_SENDMESSAGE);
    // Handles what other threads sent to our windows; posted messages stay queued.
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

}  // namespace platform::win32
