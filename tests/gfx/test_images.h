#pragma once
// Images with a different colour in every pixel, so that any wrong write shows.
#include "gfx/image.h"

namespace gfx::testing {

inline Image PatternImage(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      img.SetPixel(x, y, MakeColor(x * 37 + y * 11, y * 53 + 7, (x * y) * 3 + x));
    }
  }
  return img;
}

}  // namespace gfx::testing
