#pragma once
// Which X server we talk to, and so where our drawings on the screen can show. XWayland, the
// X server of a Wayland session, composites every window itself: nothing drawn on its root
// window ever reaches the screen, and the windows of native Wayland programs are not X
// windows at all. The server tells which it is (an extension of that name on newer servers,
// outputs named XWAYLAND0, XWAYLAND1, ... on older ones); the environment does not, since an
// Xvfb or Xephyr started from a terminal of a Wayland session inherits WAYLAND_DISPLAY.
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

// What the server says of itself, as far as it tells the kind of session.
struct ServerFacts {
  bool xwayland_extension = false;
  std::vector<std::string> output_names;  // RandR's, in its order
};

// "XWAYLAND" and a number, as XWayland names the outputs it makes of the compositor's.
bool IsXWaylandOutputName(std::string_view name);
DesktopReach ReachOf(const ServerFacts& facts);

// How a standing inverting drawing shows: inverted pixels on the root, or click-through
// windows of ours where the root is not what the screen shows (a compositing manager, an
// XWayland server). Windows need the SHAPE extension; without it the root is all there is.
enum class DrawingPath { kRoot, kOverlay };
DrawingPath ChooseDrawingPath(DesktopReach reach, bool compositing, bool have_shape);

// Asks the server (two or three round trips, made once at the start).
ServerFacts ReadServerFacts(XDisplay* dpy, XWindow root);

}  // namespace platform::x11
