#pragma once
// The classic 3-D scheme the forms were designed in: what a backend whose window system has
// no colours of its own shows, and what the toolkit resolves to when no platform runs.
#include "gfx/color.h"
#include "platform/system_color.h"

namespace platform {

gfx::Color ClassicColor(SystemColor c);

}  // namespace platform
