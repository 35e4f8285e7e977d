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

// A one-pixel inverting band in a dash-dot style, whatever the exact pattern: every changed
// pixel lies on the one-pixel outline of Rectangle(r) and is the inverse of `before`; every
// side shows gaps; and the dashes along the top side come in more than one length (long
// dashes and dots, not a plain dash). For window systems whose own pen patterns differ from
// the ones gfx computes.
Verdict DashDotBandInverted(const gfx::Image& before, const gfx::Image& during, const gfx::Rect& r,
                            const std::vector<gfx::Rect>& excluded);

// The two captures are identical outside `excluded`.
Verdict Unchanged(const gfx::Image& before, const gfx::Image& after,
                  const std::vector<gfx::Rect>& excluded);

// The smallest rectangle of `area` holding every pixel that is not `background`; empty when
// there is none.
gfx::Rect InkBounds(const gfx::Image& img, const gfx::Rect& area, gfx::Color background);

// The text in `area` of the capture is, pixel for pixel, the text `rendered` holds (drawn on
// `background` by the same text engine): their inked rectangles have the same size and the
// same pixels. `ink` receives the capture's inked rectangle.
Verdict TextMatches(const gfx::Image& capture, const gfx::Rect& area, const gfx::Image& rendered,
                    gfx::Color background, gfx::Rect* ink = nullptr);

// For text over a background that is not one colour: the pixels that `rendered` covers
// fully (exactly `ink_colour`) show that colour in the capture, with the rendering's
// top-left at `at` give or take `slack` pixels each way.
Verdict TextCoreFound(const gfx::Image& capture, gfx::Point at, const gfx::Image& rendered,
                      gfx::Color ink_colour, int slack = 3);

}  // namespace screen_check
