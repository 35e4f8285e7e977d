#pragma once
// What a pressed key means to the toolkit: the Windows virtual-key number and the typed
// character. Pure functions of keysyms, so they are tested without an X server.
#include "platform/x11/x11_ids.h"

namespace platform::x11 {

// `base` is the key's keysym without modifiers (level 0), `effective` the keysym with the
// modifiers applied (XLookupString). 0 when the key has no virtual-key number.
int VirtualKey(XKeySym base, XKeySym effective);

// The character a keysym types, or 0 (function keys, dead keys, modifiers).
char32_t KeysymToChar(XKeySym ks);

// The character the toolkit receives for a key press, or 0 for none. `typed` is what the
// keysym or the input method gave. Enter gives 13, Ctrl+Enter 10 (as on Windows); Ctrl
// with a letter gives its control code; nothing is typed while Alt is held (Alt+letter is an
// accelerator, not text).
char32_t CharForKey(XKeySym effective, char32_t typed, bool ctrl, bool alt);

}  // namespace platform::x11
