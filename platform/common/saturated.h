#pragma once
// Sums of figures that come from outside (sizes typed by the user, a frame's widths) are made
// in 64 bits and brought back into an int here, so that none wraps round to the other side.
#include <algorithm>
#include <climits>
#include <cstdint>

namespace platform {

constexpr int SaturatedInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

}  // namespace platform
