#pragma once
// Frames at a monitor's DPI. The layouts are fixed at 96 dpi and stay so on every monitor;
// only the frame around them follows the DPI of the monitor the window is on, so a layout
// is never cut off. The DPI functions of Windows 10 are looked up at run time: the programs
// also run on Windows 7.
#include "platform/types.h"

namespace platform::win32 {

// The window rectangle that gives `hwnd` (an HWND) the client rectangle `client` with the
// frame metrics of `dpi`; a `dpi` of 0 takes the window's own DPI where the system knows
// it, else the system's metrics.
Rect OuterForClient(void* hwnd, const Rect& client, unsigned dpi);

}  // namespace platform::win32
