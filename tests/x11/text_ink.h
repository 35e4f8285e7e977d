#pragma once
// Where text drawn on white left its ink: what the text engine's tests compare places with.
#include "gfx/image.h"

namespace platform::x11 {

inline gfx::Rect InkBounds(const gfx::Image& img) {
  gfx::Rect r;
  for (int y = 0; y < img.Height(); ++y) {
    for (int x = 0; x < img.Width(); ++x) {
      if (img.Pixel(x, y) != gfx::kWhite) r = r.Union(gfx::Rect{x, y, x + 1, y + 1});
    }
  }
  return r;
}

}  // namespace platform::x11
