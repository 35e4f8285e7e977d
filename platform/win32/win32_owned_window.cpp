#include "platform/win32/win32_owned_window.h"

#include <windows.h>

namespace platform::win32 {

void DestroyOwnedWindow(void* hwnd) {
  DestroyWindow(static_cast<HWND>(hwnd));
}

}  // namespace platform::win32
