#include "platform/x11/x11_root_events.h"

#include <X11/Xlib.h>

#include <algorithm>

namespace platform::x11 {

void RootEvents::Want(const void* owner, long mask) {
  std::erase_if(wants_, [&](const auto& w) { return w.first == owner; });
  if (mask != 0) wants_.emplace_back(owner, mask);
  long all = 0;
  for (const auto& w : wants_) all |= w.second;
  if (all == selected_) return;
  selected_ = all;
  XSelectInput(dpy_, root_, all);
}

}  // namespace platform::x11
