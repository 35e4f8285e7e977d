#pragma once
// Clipping helpers shared by the block copies and the span producers. All arithmetic is
// done in 64 bits so that coordinates anywhere in the int range cannot overflow.
#include <algorithm>
#include <cstdint>

#include "gfx/geometry.h"

namespace gfx::internal {

// The part of a w x h block copy that lies inside both images: offsets into destination
// and source and the size that remains. Empty when nothing is left.
struct BlitBox {
  int dx = 0;
  int dy = 0;
  int sx = 0;
  int sy = 0;
  int w = 0;
  int h = 0;
  bool Empty() const { return w <= 0 || h <= 0; }
};

inline BlitBox ClipBlit(int dst_w, int dst_h, std::int64_t dx, std::int64_t dy, std::int64_t w,
                        std::int64_t h, int src_w, int src_h, std::int64_t sx, std::int64_t sy) {
  if (w <= 0 || h <= 0) return {};
  // Move the top-left corner until it is inside both images, shrinking the block.
  const std::int64_t skip_x = std::max<std::int64_t>({0, -dx, -sx});
  const std::int64_t skip_y = std::max<std::int64_t>({0, -dy, -sy});
  dx += skip_x;
  sx += skip_x;
  w -= skip_x;
  dy += skip_y;
  sy += skip_y;
  h -= skip_y;
  w = std::min<std::int64_t>({w, dst_w - dx, src_w - sx});
  h = std::min<std::int64_t>({h, dst_h - dy, src_h - sy});
  if (w <= 0 || h <= 0) return {};
  return {static_cast<int>(dx), static_cast<int>(dy), static_cast<int>(sx),
          static_cast<int>(sy), static_cast<int>(w),  static_cast<int>(h)};
}

}  // namespace gfx::internal
