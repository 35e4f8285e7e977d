#pragma once
// The X ids and the display our headers trade in, spelled without Xlib: its headers define None,
// Bool, Status and friends as macros, which break whatever includes them after (gtest among them).
// Xlib's XID is an unsigned long; x11_ids_check.cpp holds these names to Xlib's own.
struct _XDisplay;  // Xlib's own name for what it calls Display
union _XEvent;     // and for XEvent
struct _XIM;       // and for what an XIM points to
struct _XGC;       // a GC
struct _XImage;    // an XImage
struct _XIC;       // what an XIC points to

namespace platform::x11 {

using XDisplay = ::_XDisplay;   // ::Display
using XEvent = ::_XEvent;       // ::XEvent, the same name and type
using XInputMethod = ::_XIM*;   // ::XIM
using XGc = ::_XGC*;            // ::GC
using XImagePtr = ::_XImage*;   // ::XImage*
using XInputContext = ::_XIC*;  // ::XIC

using XWindow = unsigned long;        // ::Window
using XKeySym = unsigned long;        // ::KeySym
using XAtom = unsigned long;          // ::Atom
using XTime = unsigned long;          // ::Time
using XCursor = unsigned long;        // ::Cursor
using XDamage = unsigned long;        // ::Damage of the DAMAGE extension
using XServerRegion = unsigned long;  // ::XserverRegion of XFixes

inline constexpr XKeySym kNoKeySym = 0;   // NoSymbol
inline constexpr XTime kCurrentTime = 0;  // CurrentTime

}  // namespace platform::x11
