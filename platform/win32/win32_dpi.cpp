#include "platform/win32/win32_dpi.h"

#include <windows.h>

#include <algorithm>

namespace platform::win32 {
namespace {

template <typename Fn>
Fn User32Function(const char* name) {
  // user32 is loaded with the program (it is imported), so nothing is loaded here.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                : nullptr;
}

}  // namespace

unsigned SystemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<unsigned>(dpi) : 96u;
}

unsigned WindowDpi(void* hwnd) {
  using DpiForWindowFn = UINT(WINAPI*)(HWND);
  if (auto dpi_for_window = User32Function<DpiForWindowFn>("GetDpiForWindow")) {
    // Zero for a handle that is no window.
    if (const UINT dpi = dpi_for_window(static_cast<HWND>(hwnd)); dpi != 0) return dpi;
  }
  return SystemDpi();
}

Rect OuterForClient(void* hwnd_ptr, const Rect& client, unsigned dpi) {
  HWND hwnd = static_cast<HWND>(hwnd_ptr);
  RECT r{client.left, client.top, client.right, client.bottom};
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const auto ex_style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  using ForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  using DpiForWindowFn = UINT(WINAPI*)(HWND);
  if (dpi == 0) {
    if (auto dpi_for_window = User32Function<DpiForWindowFn>("GetDpiForWindow")) {
      dpi = dpi_for_window(hwnd);
    }
  }
  auto for_dpi = User32Function<ForDpiFn>("AdjustWindowRectExForDpi");
  if (dpi == 0 || for_dpi == nullptr || !for_dpi(&r, style, FALSE, ex_style, dpi)) {
    r = RECT{client.left, client.top, client.right, client.bottom};
    AdjustWindowRectEx(&r, style, FALSE, ex_style);
  }
  return {r.left, r.top, r.right, r.bottom};
}

Rect FrameAtDpi(void* hwnd, unsigned dpi) {
  const Rect outer = OuterForClient(hwnd, {0, 0, 0, 0}, dpi);
  return {-outer.left, -outer.top, outer.right, outer.bottom};
}

Rect ClientInside(const Rect& outer, const Rect& frame) {
  const int left = outer.left + frame.left;
  const int top = outer.top + frame.top;
  return {left, top, std::max(left, outer.right - frame.right),
          std::max(top, outer.bottom - frame.bottom)};
}

}  // namespace platform::win32
