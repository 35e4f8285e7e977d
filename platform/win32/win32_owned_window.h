#pragma once
// A window of ours that no other object stands for (an overlay strip): destroyed at the end,
// counted as HandleKind::kWindow while it lives.
#include "platform/win32/win32_handle_count.h"

namespace platform::win32 {

void DestroyOwnedWindow(void* hwnd);
using OwnedWindow = CountedHandle<HandleKind::kWindow, &DestroyOwnedWindow>;

}  // namespace platform::win32
