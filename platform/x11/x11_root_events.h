#pragma once
// What this connection takes on the root window, asked for by several parts of the backend.
//
// The root's event mask is one value per client: a part that selected its own mask and later
// put back what it found would drop the events another part asked for in between. So each
// part names what it wants, and the root gets the union.
#include <utility>
#include <vector>

#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class RootEvents {
 public:
  RootEvents(XDisplay* dpy, XWindow root) : dpy_(dpy), root_(root) {}
  RootEvents(const RootEvents&) = delete;
  RootEvents& operator=(const RootEvents&) = delete;

  // `owner` now wants `mask` on the root (0: nothing any more).
  void Want(const void* owner, long mask);
  long Selected() const { return selected_; }

 private:
  XDisplay* dpy_;
  XWindow root_;
  std::vector<std::pair<const void*, long>> wants_;
  long selected_ = 0;
};

}  // namespace platform::x11
