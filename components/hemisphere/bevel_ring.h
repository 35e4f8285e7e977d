#pragma once
// The grey shading of one bevel ring: a band along the ellipse inscribed in (x1, y1, x2, y2)
// (right and bottom exclusive), each pixel lit as a surface tilted 45 degrees outwards
// (raised) or inwards (lowered), light from the upper left. The band is drawn generously
// wider than `width`; the caller cuts it to shape.
#include "gfx/image.h"

namespace hemi {

enum class RingRelief { kLowered, kRaised };

void DrawBevelRing(gfx::Image& image, int x1, int y1, int x2, int y2, int width, RingRelief relief);

}  // namespace hemi
