#include "toolkit/controls/gauge_math.h"

namespace tk {

namespace {

// a * b as 128 bits (hi, lo) for b < 2^32, from 32-bit halves: there is no 128-bit type on
// the 32-bit target.
struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

U128 MulSmall(std::uint64_t a, std::uint32_t b) {
  const std::uint64_t lo_part = (a & 0xFFFFFFFFu) * b;
  const std::uint64_t hi_part = (a >> 32) * b;
  U128 r;
  r.lo = lo_part + (hi_part << 32);
  r.hi = (hi_part >> 32) + (r.lo < lo_part ? 1 : 0);
  return r;
}

bool LessEqual(const U128& a, const U128& b) {
  return a.hi < b.hi || (a.hi == b.hi && a.lo <= b.lo);
}

}  // namespace

int PercentOf(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return 0;
  if (part >= whole) return 100;
  // The largest p in 0..99 with p * whole <= part * 100.
  const U128 scaled = MulSmall(part, 100);
  int lo = 0;
  int hi = 99;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (LessEqual(MulSmall(whole, static_cast<std::uint32_t>(mid)), scaled)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

int FilledLength(int percent, int length) {
  if (length <= 0 || percent <= 0) return 0;
  if (percent >= 100) return length;
  return static_cast<int>(static_cast<std::int64_t>(length) * percent / 100);
}

GaugeFraction GaugeRange(std::int64_t min, std::int64_t max, std::int64_t progress) {
  if (max <= min) return {};
  if (progress < min) progress = min;
  if (progress > max) progress = max;
  // Differences of two int64 values always fit an unsigned 64-bit number.
  return {static_cast<std::uint64_t>(progress) - static_cast<std::uint64_t>(min),
          static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min)};
}

}  // namespace tk
