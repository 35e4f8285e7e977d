#include "gfx/internal/pen_pattern.h"

namespace gfx::internal {

// The usual lengths of cosmetic pens on a screen.
PenPattern::PenPattern(PenStyle style) {
  switch (style) {
    case PenStyle::kDash:
      runs_ = {18, 6};
      count_ = 2;
      break;
    case PenStyle::kDot:
      runs_ = {3, 3};
      count_ = 2;
      break;
    case PenStyle::kDashDot:
      runs_ = {9, 6, 3, 6};
      count_ = 4;
      break;
    case PenStyle::kDashDotDot:
      runs_ = {9, 3, 3, 3, 3, 3};
      count_ = 6;
      break;
    case PenStyle::kSolid:
    case PenStyle::kClear:
      count_ = 0;
      break;
  }
  for (int i = 0; i < count_; ++i) period_ += runs_[i];
}

bool PenPattern::On(std::int64_t index) const {
  if (count_ == 0) return true;
  std::int64_t pos = index % period_;
  if (pos < 0) pos += period_;
  for (int i = 0; i < count_; ++i) {
    if (pos < runs_[i]) return i % 2 == 0;
    pos -= runs_[i];
  }
  return false;
}

}  // namespace gfx::internal
