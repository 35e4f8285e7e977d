#include "platform/win32/win32_owned_window.h"

#include <windows.h>

#include "platform/win32/win32_handle_count.h"

namespace platform::win32 {

OwnedWindow::OwnedWindow(void* hwnd) : hwnd_(hwnd) {
  if (hwnd_ != nullptr) CountHandle(HandleKind::kWindow, +1);
}

void OwnedWindow::Reset() {
  if (hwnd_ == nullptr) return;
  DestroyWindow(static_cast<HWND>(hwnd_));
  CountHandle(HandleKind::kWindow, -1);
  hwnd_ = nullptr;
}

}  // namespace platform::win32
