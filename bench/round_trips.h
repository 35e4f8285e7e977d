#pragma once
// Round trips to the X server that one connection makes: the times it waits for a reply that
// has not come in yet. Replies to requests sent together (pipelined) cost one.
#include <X11/Xlib.h>

namespace bench {

// Counts the round trips of `dpy` from now on (one connection at a time).
void CountRoundTrips(Display* dpy);
unsigned long RoundTrips();

}  // namespace bench
