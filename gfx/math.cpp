#include "gfx/math.h"

#include <cmath>
#include <limits>

namespace gfx {
namespace {

// Whole numbers beyond the int range saturate; NaN gives 0.
int ToIntSaturated(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(v);
}

}  // namespace

double RoundHalfEven(double v) {
  return std::nearbyint(v);
}
int RoundToIntSlow(double v) {
  return ToIntSaturated(RoundHalfEven(v));
}
int CeilToIntSlow(double v) {
  return ToIntSaturated(std::ceil(v));
}
int FloorToIntSlow(double v) {
  return ToIntSaturated(std::floor(v));
}

}  // namespace gfx
