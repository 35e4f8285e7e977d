// Fails the build on a system whose Xlib spells its ids otherwise than x11_ids.h.
#include "platform/x11/x11_ids.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/Xfixes.h>

#include <type_traits>

namespace platform::x11 {

static_assert(std::is_same_v<XDisplay, ::Display>);
static_assert(std::is_same_v<XEvent, ::XEvent>);
static_assert(std::is_same_v<XWindow, ::Window>);
static_assert(std::is_same_v<XKeySym, ::KeySym>);
static_assert(std::is_same_v<XAtom, ::Atom>);
static_assert(std::is_same_v<XInputMethod, ::XIM>);
static_assert(std::is_same_v<XTime, ::Time>);
static_assert(std::is_same_v<XGc, ::GC>);
static_assert(std::is_same_v<XInputContext, ::XIC>);
static_assert(std::is_same_v<XCursor, ::Cursor>);
static_assert(std::is_same_v<XImagePtr, ::XImage*>);
static_assert(std::is_same_v<XDamage, ::Damage>);
static_assert(std::is_same_v<XServerRegion, ::XserverRegion>);
static_assert(kNoKeySym == NoSymbol);
static_assert(kCurrentTime == CurrentTime);

}  // namespace platform::x11
