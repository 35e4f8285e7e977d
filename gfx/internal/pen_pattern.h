#pragma once
// The on/off patterns of styled one-pixel pens, counted in pixels along the path.
#include <array>
#include <cstdint>

#include "gfx/draw.h"

namespace gfx::internal {

class PenPattern {
 public:
  explicit PenPattern(PenStyle style);

  // Whether the pixel `index` steps from the start of the path is drawn.
  bool On(std::int64_t index) const;

 private:
  std::array<int, 6> runs_{};  // on, off, on, off, ... lengths; empty means solid
  int count_ = 0;
  int period_ = 0;
};

}  // namespace gfx::internal
