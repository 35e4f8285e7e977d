#pragma once
// The classic 3-D scheme the forms were designed in: what a backend whose window system has
// no colours of its own shows, and what the toolkit resolves to when no platform runs.
#include "gfx/color.h"
#include "platform/system_color.h"

namespace platform {

// The scheme's colour of a system colour index (black for an index it does not know).
gfx::Color ClassicColor(int index);
inline gfx::Color ClassicColor(SystemColor c) {
  return ClassicColor(static_cast<int>(c));
}

}  // namespace platform
