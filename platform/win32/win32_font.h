#pragma once
// The LOGFONT a font of ours is made from. Only the backend's own files include this.
#include <windows.h>

#include "platform/text_engine.h"

namespace platform::win32 {

// Heights beyond this are clamped; nothing on a screen needs more.
inline constexpr int kMaxFontHeight = 2048;

// `font` turned by `escapement` tenths of a degree, for `rendering`.
LOGFONTW LogFontFor(const FontSpec& font, int escapement, TextRendering rendering);

}  // namespace platform::win32
