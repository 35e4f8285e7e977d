// A move of the window to a monitor of another DPI. The system first asks what outer size
// the window will want there (WM_GETDPISCALEDSIZE), then tells the change with the place it
// suggests (WM_DPICHANGED). Both answers come from the size the layout takes at the new
// DPI, so a window dragged across the seam keeps one size per side instead of the system's
// linear guess, which the layout would correct at once and so flip back and forth.
#include <windows.h>

#include <optional>

#include "platform/win32/win32_dpi.h"
#include "platform/win32/win32_window.h"

namespace platform::win32 {
namespace {

// From Windows 10 1703 on; the headers give it only to builds for that system.
constexpr UINT kGetDpiScaledSize = 0x02E4;  // WM_GETDPISCALEDSIZE

}  // namespace

std::optional<LRESULT> Win32Window::HandleDpi(UINT msg, WPARAM wp, LPARAM lp) {
  // The client size the window's layout takes at `dpi`; a listener that does not scale
  // keeps the size it has.
  auto client_size_at = [this](unsigned dpi) {
    RECT now{};
    GetClientRect(hwnd_, &now);
    return listener_->ClientSizeAtDpi(dpi).value_or(Size{now.right, now.bottom});
  };
  switch (msg) {
    case kGetDpiScaledSize: {
      const unsigned dpi = LOWORD(wp);
      const Size client = client_size_at(dpi);
      const Rect frame = FrameAtDpi(hwnd_, dpi);
      auto* size = reinterpret_cast<SIZE*>(lp);
      size->cx = client.width + frame.left + frame.right;
      size->cy = client.height + frame.top + frame.bottom;
      return TRUE;
    }
    case WM_DPICHANGED: {
      // Both halves of the DPI are the same on every system that scales.
      const unsigned dpi = LOWORD(wp);
      const auto* s = reinterpret_cast<const RECT*>(lp);
      const Rect suggested =
          ClientInside({s->left, s->top, s->right, s->bottom}, FrameAtDpi(hwnd_, dpi));
      // The place the system suggests, the size of the layout at the new DPI: the size the
      // system suggests when it asked us first, and the right one when a sender did not.
      const Size size = client_size_at(dpi);
      const Rect client = Rect::FromSize(suggested.left, suggested.top, size.width, size.height);
      const Rect frame_before = FrameExtents();
      dpi_ = dpi;
      PlaceClient(client, dpi);
      listener_->OnDpiChanged(dpi, client);
      // The frame of the new DPI is told after the layout has taken its new size, so the
      // window is placed once, not once for the frame and again for the layout.
      if (hwnd_ != nullptr && FrameExtents() != frame_before)
        listener_->OnFrameExtents(FrameExtents());
      return 0;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace platform::win32
