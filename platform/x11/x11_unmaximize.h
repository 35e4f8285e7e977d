#pragma once
// Taking another program's window out of the maximised and fullscreen states before it is
// given a size: window managers ignore or undo a size set on a window in those states.
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

class Connection;
class Dispatcher;

// Asks the window manager to remove both maximised states and fullscreen from `w`, then
// waits, at most `deadline_ms`, until its _NET_WM_STATE lists none of them and the server
// has given the client a size other than its zoomed one (a client restored to that very
// size waits out the deadline). Returns at once when none holds (or without a window manager
// that could change it). True when none holds afterwards.
bool LeaveMaximized(Connection& conn, const Dispatcher& dispatch, XWindow w, int deadline_ms = 500);

}  // namespace platform::x11
