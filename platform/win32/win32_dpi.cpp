#include "platform/win32/win32_dpi.h"

#include <windows.h>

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

}  // namespace platform::win32
