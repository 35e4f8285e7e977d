#include "platform/x11/x11_cursors.h"

#include <X11/Xlib.h>

namespace platform::x11 {

XCursor FontCursors::Get(unsigned shape) {
  auto [it, made] = made_.try_emplace(shape, 0);
  if (made) it->second = XCreateFontCursor(dpy_, shape);
  return it->second;
}

FontCursors::~FontCursors() {
  for (const auto& entry : made_) XFreeCursor(dpy_, entry.second);
}

}  // namespace platform::x11
