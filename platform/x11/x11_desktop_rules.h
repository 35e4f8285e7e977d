#pragma once
// What other programs' properties and trees are taken to mean, for every reader of them: the
// desktop's picking reads, the frame widths of our own windows, and the tests' reader that
// checks the desktop's.
#include <algorithm>

#include "platform/x11/x11_connection.h"
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

// A window the window manager treats as top-level: a child of the root (no window manager,
// or an override-redirect window), or marked with WM_STATE (asked only when it matters,
// `has_wm_state()` may cost a round trip).
template <typename HasWmState>
bool IsTopLevel(XWindow parent, XWindow root, HasWmState&& has_wm_state) {
  return parent == root || has_wm_state();
}

// Whether the WM_TRANSIENT_FOR of `w` names another window as its owner: neither none, nor
// the window itself, nor the root (the old way to say "owned by the whole group"). Where it
// names none, the window is the end of its chain of owners.
inline bool NamesOwner(XWindow w, XWindow transient_for, XWindow root) {
  return transient_for != 0 && transient_for != w && transient_for != root;
}

// _NET_FRAME_EXTENTS (left, right, top, bottom) as far as it is believed: a window manager's
// negative or enormous widths would put the frame anywhere on the screen, or beyond.
inline Extents BelievedExtents(const long (&v)[4]) {
  auto clamp = [](long x) { return static_cast<int>(std::clamp(x, 0L, 10000L)); };
  return {clamp(v[0]), clamp(v[1]), clamp(v[2]), clamp(v[3])};
}

}  // namespace platform::x11
