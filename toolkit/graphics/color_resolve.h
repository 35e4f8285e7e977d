#pragma once
// Turning a TColor into the pixel value that is drawn.
#include "gfx/color.h"
#include "toolkit/model/colors.h"

namespace tk {

// Plain colours as they are; system colours (0x80000000 | index) as the running
// application's platform gives them, or from the classic 3-D scheme when no application
// exists (a tool that builds forms without a window system).
gfx::Color ColorToRGB(TColor c);

}  // namespace tk
