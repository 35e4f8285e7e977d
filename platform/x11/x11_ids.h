#pragma once
// The X ids and the display our headers trade in, spelled without Xlib: its headers define None,
// Bool, Status and friends as macros, which break whatever includes them after (gtest among them).
// Xlib's XID is an unsigned long; x11_ids_check.cpp holds these names to Xlib's own.
struct _XDisplay;  // Xlib's own name for what it calls Display
union _XEvent;     // and for XEvent

namespace platform::x11 {

using XDisplay = ::_XDisplay;  // ::Display
using XEvent = ::_XEvent;      // ::XEvent, the same name and type

using XWindow = unsigned long;  // ::Window
using XKeySym = unsigned long;  // ::KeySym
using XAtom = unsigned long;    // ::Atom

inline constexpr XKeySym kNoKeySym = 0;  // NoSymbol

}  // namespace platform::x11
