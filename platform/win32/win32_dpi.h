#pragma once
// Our windows at a monitor's DPI. A layout is designed at 96 dpi; the toolkit scales it for
// the DPI a window tells, and the frame follows the same DPI, so a window's outer size is
// what the layout at that DPI needs. The DPI functions of Windows 10 are looked up at run
// time: the programs also run on Windows 7, where every window has the system's DPI.
#include "platform/types.h"

namespace platform::win32 {

// The system's DPI (the screen's LOGPIXELSX): every window's before per-monitor scaling.
unsigned SystemDpi();

// The DPI of the monitor `hwnd` (an HWND) is on, as the system scales it for a window that
// is aware of each monitor's DPI; the system's DPI where GetDpiForWindow is missing.
unsigned WindowDpi(void* hwnd);

// The window rectangle that gives `hwnd` (an HWND) the client rectangle `client` with the
// frame metrics of `dpi`; a `dpi` of 0 takes the window's own DPI where the system knows
// it, else the system's metrics.
Rect OuterForClient(void* hwnd, const Rect& client, unsigned dpi);

// The widths (left, top, right, bottom) of the frame `hwnd` has at `dpi`.
Rect FrameAtDpi(void* hwnd, unsigned dpi);

// The client rectangle inside the window rectangle `outer`, whose frame has the widths
// `frame`; empty, never inverted, where the frame leaves no room.
Rect ClientInside(const Rect& outer, const Rect& frame);

}  // namespace platform::win32
