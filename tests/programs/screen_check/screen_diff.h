#pragma once
// Comparisons of two captures of the same screen, for the end-to-end tests: "an inverting
// frame stands exactly here" and "nothing changed", each outside rectangles the test leaves
// out (our own form, which repaints itself while the user works with it).
#include <string>
#include <vector>

#include "gfx/draw.h"
#include "gfx/image.h"

namespace screen_check {

struct Verdict {
  bool ok = false;
  std::string detail;  // what differed first, and how many pixels
};

// Every pixel that `pen` covers when drawing Rectangle(r) (the pixel set gfx computes for
// every backend) is the inverse of `before` in `during`, and every other pixel is unchanged;
// pixels inside `excluded` are not looked at. At least one pixel must be inverted, so a
// frame drawn wholly off the screen or into the excluded areas does not pass.
Verdict FrameInverted(const gfx::Image& before, const gfx::Image& during, const gfx::Pen& pen,
                      const gfx::Rect& r, const std::vector<gfx::Rect>& excluded);

// The two captures are identical outside `excluded`.
Verdict Unchanged(const gfx::Image& before, const gfx::Image& after,
                  const std::vector<gfx::Rect>& excluded);

}  // namespace screen_check
