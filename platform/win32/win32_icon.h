#pragma once
// Window icons made from our images.
#include "gfx/image.h"
#include "platform/win32/win32_handle_count.h"

namespace platform::win32 {

// An HICON, destroyed at the end; counted as HandleKind::kIcon while it is held.
void DestroyIconHandle(void* icon);
using Icon = CountedHandle<HandleKind::kIcon, &DestroyIconHandle>;

// An opaque icon of `width` x `height` showing `image` scaled to that size (nearest pixel).
// Empty when the image is empty or the system refuses.
Icon MakeIcon(const gfx::Image& image, int width, int height);

}  // namespace platform::win32
