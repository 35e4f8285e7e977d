#pragma once
// Taking another program's window out of the maximised state before it is given a size: a
// maximised window keeps (or takes back) its zoomed size, and its invisible borders are those
// of the zoomed frame until it has left that state.
#include "platform/types.h"

namespace platform::win32 {

// Restores `w` without activating it when it is maximised, and waits, `deadline_ms` at most,
// until its own thread has carried that out: the window no longer maximised and its rectangle
// changed (a window restored to its very zoomed rectangle waits out the deadline). A window
// of this thread is restored at once. Messages sent to our windows meanwhile are handled, so a
// target that asks something of us on its way does not wait for the deadline. True when the
// window is not maximised afterwards.
bool LeaveMaximized(WindowId w, int deadline_ms = 500);

}  // namespace platform::win32
